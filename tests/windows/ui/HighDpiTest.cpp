// At more pixels per inch than the design's 96 the window scales itself when
// it is made: its client area and every control grow by the ratio of the
// height of "0" in the enlarged window font to the design's 13 pixels
// (about 1.5 at 144 pixels per inch, the exact figure depends on the font
// the system has), while its place on the screen stays the designed one.
//
// The system's pixels per inch are the user's setting, read by a program when
// it starts: the test sets it, starts the real program and puts it back, so
// it runs alone (RUN_SERIAL).
#include "tests/windows/ui/CalculatorSession.h"
#include "tests/windows/ui/StartedProgram.h"
#include "ui/Unit1.h"

#include <gtest/gtest.h>
#include <oleacc.h>

#include <cstddef>
#include <iterator>
#include <string_view>
#include <vector>

namespace vortela::wintest {
namespace {

// The user's pixels per inch for the programs started while it lives.
class UserPixelsPerInch {
public:
    explicit UserPixelsPerInch(DWORD pixelsPerInch) {
        DWORD size = sizeof saved_;
        hadValue_ = RegGetValueA(HKEY_CURRENT_USER, key, value, RRF_RT_REG_DWORD, nullptr, &saved_,
                                 &size) == ERROR_SUCCESS;
        set_ = RegSetKeyValueA(HKEY_CURRENT_USER, key, value, REG_DWORD, &pixelsPerInch,
                               sizeof pixelsPerInch) == ERROR_SUCCESS;
    }
    ~UserPixelsPerInch() {
        if (hadValue_) {
            RegSetKeyValueA(HKEY_CURRENT_USER, key, value, REG_DWORD, &saved_, sizeof saved_);
        } else {
            RegDeleteKeyValueA(HKEY_CURRENT_USER, key, value);
        }
    }
    bool set() const { return set_; }

private:
    static constexpr const char* key = "Control Panel\\Desktop";
    static constexpr const char* value = "LogPixels";
    DWORD saved_ = 0;
    bool hadValue_ = false;
    bool set_ = false;
};

// This thread sees other programs' windows in real pixels, not in the
// 96-per-inch ones that the system gives a program unaware of pixel density.
bool seeRealPixels() {
    using SetContext = HANDLE(WINAPI*)(HANDLE);
    const auto set = reinterpret_cast<SetContext>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("user32.dll"), "SetThreadDpiAwarenessContext")));
    const auto perMonitorAware = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-3));
    return set != nullptr && set(perMonitorAware) != nullptr;
}

// The keys and the display.
constexpr std::size_t designedControls = std::size(design::keyDesign) + 1;

struct ChildRect {
    char className[16];
    RECT rect; // in the form's client coordinates
};

std::vector<ChildRect> childrenOf(HWND form) {
    std::vector<ChildRect> children;
    for (HWND child = GetWindow(form, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        ChildRect c{};
        GetClassNameA(child, c.className, sizeof c.className);
        GetWindowRect(child, &c.rect);
        MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&c.rect), 2);
        children.push_back(c);
    }
    return children;
}

TEST(HighDpi, TheWindowGrowsWithThePixelsPerInchAndStaysInPlace) {
    if (!seeRealPixels()) {
        GTEST_SKIP() << "the system has no per-monitor pixel density awareness";
    }
    UserPixelsPerInch dpi(144);
    ASSERT_TRUE(dpi.set());
    StartedProgram program(SW_SHOWNORMAL);
    ASSERT_TRUE(program.started()) << programPath();
    const HWND form = program.form();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(waitUntil([form] { return IsWindowVisible(form) != FALSE; }));

    const design::FormDesign& f = design::formDesign;
    RECT outer{};
    GetWindowRect(form, &outer);
    EXPECT_EQ(outer.left, f.left);
    EXPECT_EQ(outer.top, f.top);
    RECT client{};
    GetClientRect(form, &client);
    EXPECT_GE(client.right, f.clientWidth * 5 / 4);
    EXPECT_LE(client.right, f.clientWidth * 7 / 4);
    EXPECT_GE(client.bottom, f.clientHeight * 5 / 4);
    EXPECT_LE(client.bottom, f.clientHeight * 7 / 4);

    // The same factor for all: each key as wide as it is high and larger than
    // the design's, the display wider than the design's, and every control
    // inside the client area. (The keys are all of one size.)
    const design::KeyDesign& someKey = design::keyDesign[0];
    const std::vector<ChildRect> children = childrenOf(form);
    ASSERT_EQ(children.size(), designedControls);
    for (const ChildRect& c : children) {
        const LONG width = c.rect.right - c.rect.left;
        const LONG height = c.rect.bottom - c.rect.top;
        if (std::string_view(c.className) == "Button") {
            EXPECT_EQ(width, height);
            EXPECT_GT(width, someKey.width * 5 / 4);
        } else {
            EXPECT_GT(width, design::displayDesign.width * 5 / 4);
        }
        EXPECT_GE(c.rect.left, 0);
        EXPECT_GE(c.rect.top, 0);
        EXPECT_LE(c.rect.right, client.right);
        EXPECT_LE(c.rect.bottom, client.bottom);
    }
    PostMessageA(form, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.exitCode(), 0u);
}

// What a screen reader or a magnifier asks through MSAA: each control's
// place (accLocation) is where the system has it, in the screen's real
// pixels, and a hit test at its centre (accHitTest on the window, and
// AccessibleObjectFromPoint) finds it; at 120 and 144 pixels per inch.
class HighDpiAccessibility : public ::testing::TestWithParam<DWORD> {};

TEST_P(HighDpiAccessibility, ControlsAreWhereScreenReadersAreTold) {
    if (!seeRealPixels()) {
        GTEST_SKIP() << "the system has no per-monitor pixel density awareness";
    }
    UserPixelsPerInch dpi(GetParam());
    ASSERT_TRUE(dpi.set());
    StartedProgram program(SW_SHOWNORMAL);
    ASSERT_TRUE(program.started()) << programPath();
    const HWND form = program.form();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(waitUntil([form] { return IsWindowVisible(form) != FALSE; }));
    ASSERT_EQ(CoInitialize(nullptr), S_OK);

    IAccessible* window = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(form, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                         reinterpret_cast<void**>(&window)),
              S_OK);
    int controls = 0;
    for (HWND child = GetWindow(form, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT), ++controls) {
        RECT r{};
        GetWindowRect(child, &r);
        IAccessible* control = nullptr;
        ASSERT_EQ(AccessibleObjectFromWindow(child, static_cast<DWORD>(OBJID_CLIENT),
                                             IID_IAccessible, reinterpret_cast<void**>(&control)),
                  S_OK);
        VARIANT self{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        long left = 0, top = 0, width = 0, height = 0;
        EXPECT_EQ(control->accLocation(&left, &top, &width, &height, self), S_OK);
        EXPECT_EQ(left, r.left);
        EXPECT_EQ(top, r.top);
        EXPECT_EQ(width, r.right - r.left);
        EXPECT_EQ(height, r.bottom - r.top);
        control->Release();

        const POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        VARIANT found{};
        ASSERT_EQ(window->accHitTest(centre.x, centre.y, &found), S_OK);
        HWND foundWindow = nullptr;
        if (found.vt == VT_DISPATCH && found.pdispVal != nullptr) {
            IAccessible* hit = nullptr;
            if (found.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&hit)) ==
                S_OK) {
                WindowFromAccessibleObject(hit, &foundWindow);
                hit->Release();
            }
        }
        VariantClear(&found);
        EXPECT_EQ(foundWindow, child) << "accHitTest at the centre of control " << controls;

        IAccessible* atPoint = nullptr;
        VARIANT atChild{};
        ASSERT_EQ(AccessibleObjectFromPoint(centre, &atPoint, &atChild), S_OK);
        HWND pointWindow = nullptr;
        WindowFromAccessibleObject(atPoint, &pointWindow);
        atPoint->Release();
        VariantClear(&atChild);
        EXPECT_EQ(pointWindow, child) << "AccessibleObjectFromPoint at control " << controls;
    }
    EXPECT_EQ(static_cast<std::size_t>(controls), designedControls);
    window->Release();
    CoUninitialize();
    PostMessageA(form, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.exitCode(), 0u);
}

INSTANTIATE_TEST_SUITE_P(PixelsPerInch, HighDpiAccessibility, ::testing::Values(120u, 144u));

} // namespace
} // namespace vortela::wintest
