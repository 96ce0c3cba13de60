// The main window as the system sees it: place, size, frame, system menu,
// owner and title; the locale's decimal symbol; the ways the program ends.
#include "tests/windows/ui/CalculatorSession.h"
#include "ui/Unit1.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vortela::wintest {
namespace {

RECT clientRectOf(HWND child, HWND parent) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

TEST(Window, OpensAtItsDesignedPlaceAndSize) {
    CalculatorSession calc;
    const design::FormDesign& f = design::formDesign;
    RECT outer{};
    GetWindowRect(calc.form(), &outer);
    EXPECT_EQ(outer.left, f.left);
    EXPECT_EQ(outer.top, f.top);
    RECT client{};
    GetClientRect(calc.form(), &client);
    EXPECT_EQ(client.right, f.clientWidth);
    EXPECT_EQ(client.bottom, f.clientHeight);

    const design::LabelDesign& d = design::displayDesign;
    const RECT display = clientRectOf(calc.display(), calc.form());
    EXPECT_EQ(display.left, d.left);
    EXPECT_EQ(display.top, d.top);
    EXPECT_EQ(display.right - display.left, d.width);
    EXPECT_EQ(display.bottom - display.top, d.height);
    for (const design::KeyDesign& k : design::keyDesign) {
        SCOPED_TRACE(keyControlName(k.key));
        const RECT key = clientRectOf(calc.key(k.key), calc.form());
        EXPECT_EQ(key.left, k.left);
        EXPECT_EQ(key.top, k.top);
        EXPECT_EQ(key.right - key.left, k.width);
        EXPECT_EQ(key.bottom - key.top, k.height);
    }
}

// The design's font ("MS Sans Serif") is a raster font that Windows has and
// Wine brings in its own fonts; without them Wine hands the face name to
// whatever outline font the machine has, and the window's measures follow
// that font instead of the design's.
int CALLBACK noteFontType(const LOGFONTA*, const TEXTMETRICA*, DWORD type, LPARAM types) {
    reinterpret_cast<std::vector<DWORD>*>(types)->push_back(type);
    return 1;
}

TEST(Window, TheSystemHasTheRasterMsSansSerif) {
    LOGFONTA wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    const char* const face = design::fontOf(design::formDesign.font).name;
    lstrcpyA(wanted.lfFaceName, face);
    std::vector<DWORD> types;
    const HDC screen = GetDC(nullptr);
    EnumFontFamiliesExA(screen, &wanted, noteFontType, reinterpret_cast<LPARAM>(&types), 0);
    ReleaseDC(nullptr, screen);
    ASSERT_FALSE(types.empty()) << "no font named " << face;
    for (const DWORD type : types) {
        EXPECT_NE(type & RASTER_FONTTYPE, 0u) << face << " is an outline font: " << type;
    }
}

TEST(Window, HasTheDialogFrameWithCaptionAndCloseButtonOnly) {
    CalculatorSession calc;
    char caption[64] = {};
    GetWindowTextA(calc.form(), caption, sizeof caption);
    EXPECT_STREQ(caption, design::formDesign.caption);
    const auto style = static_cast<DWORD>(GetWindowLongPtrA(calc.form(), GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrA(calc.form(), GWL_EXSTYLE));
    EXPECT_EQ(style & WS_CAPTION, static_cast<DWORD>(WS_CAPTION));
    EXPECT_NE(style & WS_SYSMENU, 0u);
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0u);
    // No icon in the title bar.
    EXPECT_NE(exStyle & WS_EX_DLGMODALFRAME, 0u);
}

TEST(Window, SystemMenuHoldsMoveAndCloseOnly) {
    CalculatorSession calc;
    const HMENU menu = GetSystemMenu(calc.form(), FALSE);
    ASSERT_NE(menu, nullptr);
    // Wine adds an "About Wine" command of its own to every system menu.
    constexpr UINT aboutWine = SC_SCREENSAVE + 1;
    const bool underWine =
        GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
    std::vector<UINT> commands;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        const UINT id = GetMenuItemID(menu, i);
        if (id != 0 && id != static_cast<UINT>(-1) && // not a separator or submenu
            !(underWine && id == aboutWine)) {
            commands.push_back(id);
        }
    }
    EXPECT_EQ(commands, (std::vector<UINT>{SC_MOVE, SC_CLOSE}));
}

TEST(Window, TheApplicationWindowOwnsItAndCarriesTheTitle) {
    CalculatorSession calc;
    EXPECT_EQ(GetWindow(calc.form(), GW_OWNER), calc.application());
    char text[64] = {};
    GetWindowTextA(calc.application(), text, sizeof text);
    EXPECT_STREQ(text, applicationTitle);
    // Shown, for its task-bar button, but without a size.
    EXPECT_TRUE(IsWindowVisible(calc.application()));
    RECT r{};
    GetWindowRect(calc.application(), &r);
    EXPECT_EQ(r.right - r.left, 0);
    EXPECT_EQ(r.bottom - r.top, 0);
    // Owned windows get no task-bar button of their own.
    EXPECT_EQ(GetWindowLongPtrA(calc.form(), GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
}

// The user's decimal symbol for the session's length, as the system's
// settings would change it; set back afterwards.
class UserDecimalSymbol {
public:
    explicit UserDecimalSymbol(const char* symbol) {
        GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_, sizeof saved_);
        SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol);
    }
    ~UserDecimalSymbol() { SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_); }

private:
    char saved_[8] = {};
};

// "CE 1 / 4 =": a quarter, in whatever symbol the window has now.
bool quarter(const CalculatorSession& calc, const std::string& expected) {
    return calc.clickAll(
        {CalcKey::btnborrar, CalcKey::btn1, CalcKey::btndividir, CalcKey::btn4, CalcKey::btnigual},
        expected);
}

TEST(Locale, ASettingsChangeBringsTheNewDecimalSymbol) {
    CalculatorSession calc;
    ASSERT_TRUE(calc.clickAll(
        {CalcKey::btn1, CalcKey::btndividir, CalcKey::btn4, CalcKey::btnigual}, "0.25"))
        << calc.displayText();
    {
        UserDecimalSymbol comma(",");
        SendMessageA(calc.application(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>("intl"));
        EXPECT_TRUE(quarter(calc, "0,25")) << calc.displayText();
    }
    // The task bar's restart message re-reads it too.
    SendMessageA(calc.application(), RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    EXPECT_TRUE(quarter(calc, "0.25")) << calc.displayText();
}

TEST(End, ClosingTheMainWindowEndsTheLoopWithZero) {
    CalculatorSession calc;
    EXPECT_EQ(calc.close(), 0);
}

TEST(End, CloseOnTheTaskBarButtonClosesTheMainWindow) {
    CalculatorSession calc;
    PostMessageA(calc.application(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(waitUntil([&] { return !IsWindowVisible(calc.form()); }));
    EXPECT_EQ(calc.close(), 0);
}

TEST(End, TheEndOfTheSessionEndsTheLoop) {
    CalculatorSession calc;
    SendMessageA(calc.application(), WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(calc.waitForEnd(), 0);
}

} // namespace
} // namespace vortela::wintest
