// The system's colours changed while the window is open (a high-contrast
// scheme picked, then the default one again): the display takes the new
// scheme's readable pair at once, and the window its new button face, and
// both come back pixel for pixel. Under Wine a program keeps the colours it
// started with whatever another program sets, so the colours are changed
// inside this process, where the calculator runs. What Wine cannot show:
// its SetSysColors repaints every window itself, which Windows leaves to
// each program's answer to WM_SYSCOLORCHANGE, so this shows the new colours
// taken up, not that the window repaints on that message by itself; and
// Wine has no high-contrast setting (SPI_GETHIGHCONTRAST is always off), so
// a scheme shows here by its colours alone. The colours are the session's, put back at the end: the
// test runs alone.
#include "tests/windows/ui/CalculatorSession.h"
#include "ui/platform/ReadableColours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vortela::wintest {
namespace {

// System colours set while it lives, put back after.
class SystemColours {
public:
    SystemColours(std::vector<INT> indices, std::vector<COLORREF> values)
        : indices_(std::move(indices)) {
        for (const INT index : indices_) {
            saved_.push_back(GetSysColor(index));
        }
        set_ = SetSysColors(static_cast<int>(indices_.size()), indices_.data(), values.data()) !=
               FALSE;
    }
    ~SystemColours() {
        SetSysColors(static_cast<int>(indices_.size()), indices_.data(), saved_.data());
    }
    SystemColours(const SystemColours&) = delete;
    SystemColours& operator=(const SystemColours&) = delete;
    bool set() const { return set_; }

private:
    std::vector<INT> indices_;
    std::vector<COLORREF> saved_;
    bool set_ = false;
};

// What the screen shows of a window, row by row.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> rgb;

    COLORREF at(int x, int y) const { return rgb[static_cast<std::size_t>(y * width + x)]; }
    friend bool operator==(const Pixels&, const Pixels&) = default;
};

Pixels onScreen(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    Pixels p{r.right - r.left, r.bottom - r.top, {}};
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, p.width, p.height);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, p.width, p.height, screen, r.left, r.top, SRCCOPY);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), p.width, -p.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<DWORD> bgra(static_cast<std::size_t>(p.width * p.height));
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(p.height), bgra.data(), &info, DIB_RGB_COLORS);
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    for (const DWORD v : bgra) {
        p.rgb.push_back(RGB((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff));
    }
    return p;
}

std::string differences(const Pixels& before, const Pixels& after) {
    if (before.width != after.width || before.height != after.height) {
        return "the size changed";
    }
    int count = 0;
    std::ostringstream first;
    for (int y = 0; y < before.height; ++y) {
        for (int x = 0; x < before.width; ++x) {
            if (before.at(x, y) != after.at(x, y) && count++ == 0) {
                first << std::hex << " the first at (" << std::dec << x << "," << y
                      << "): " << std::hex << before.at(x, y) << " then " << after.at(x, y);
            }
        }
    }
    return std::to_string(count) + " pixels differ;" + first.str();
}

platform::TRgb rgbOf(COLORREF c) {
    return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

// The contrast of the display's text with its background (its top-left
// pixel): that of the pixel that differs from it most.
double textContrast(const Pixels& display) {
    double best = 1;
    for (const COLORREF c : display.rgb) {
        best = std::max(best, platform::contrastRatio(rgbOf(display.at(0, 0)), rgbOf(c)));
    }
    return best;
}

TEST(ColourScheme, TheDisplayAndTheWindowFollowAChangeWhileOpen) {
    CalculatorSession calc;
    ASSERT_TRUE(calc.clickAll({CalcKey::btn7}, "7"));
    // The "7" painted: the text is there before its pixels are.
    Pixels before = onScreen(calc.display());
    ASSERT_TRUE(waitUntil([&] {
        Sleep(200);
        const Pixels again = onScreen(calc.display());
        return std::exchange(before, again) == again;
    }));
    ASSERT_EQ(before.at(0, 0), RGB(255, 255, 255));
    const COLORREF faceBefore = onScreen(calc.form()).at(2, 2);
    {
        // High contrast black: white window text, black windows and keys.
        SystemColours scheme({COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_BTNFACE, COLOR_BTNTEXT},
                             {RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255)});
        ASSERT_TRUE(scheme.set());
        // What the system sends every window after such a change.
        SendMessageA(calc.form(), WM_SYSCOLORCHANGE, 0, 0);
        EXPECT_TRUE(waitUntil([&] { return onScreen(calc.display()).at(0, 0) == RGB(0, 0, 0); }));
        EXPECT_GE(textContrast(onScreen(calc.display())), platform::minimumContrast);
        // A pixel of the window's own, beside the display.
        EXPECT_TRUE(waitUntil([&] { return onScreen(calc.form()).at(2, 2) != faceBefore; }));
    }
    SendMessageA(calc.form(), WM_SYSCOLORCHANGE, 0, 0);
    Pixels after;
    EXPECT_TRUE(waitUntil([&] { return (after = onScreen(calc.display())) == before; }))
        << differences(before, after);
    EXPECT_EQ(calc.close(), 0);
}

} // namespace
} // namespace vortela::wintest
