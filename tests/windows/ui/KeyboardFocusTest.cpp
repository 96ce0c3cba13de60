// The window's keyboard and focus rules, driven through the real input path:
// SendInput, the application's message loop and its dialog handling.
#include "tests/windows/ui/CalculatorSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vortela::wintest {
namespace {

// The defaults keep the table short: `{VK_TAB}` is a plain press and `{VK_TAB, {VK_SHIFT}}` holds
// Shift around it. `repeats` counts the key-downs after the first, so `{VK_RETURN, {}, 2}` sends
// three and Enter on "1" leaves "111".
struct Stroke {
    WORD key;
    std::vector<WORD> modifiers = {};
    int repeats = 0;
};

struct KeyboardCase {
    const char* name;
    std::vector<Stroke> strokes;
    const char* focused; // caption of the focused key afterwards
    const char* display;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KeyboardCase. Without it a failure would print the raw bytes of the case.
void PrintTo(const KeyboardCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyboardFromFirstShowing : public ::testing::TestWithParam<KeyboardCase> {};

// Each case starts at the first showing: display "0", focus on "1", the
// operator keys and "CE" greyed.
TEST_P(KeyboardFromFirstShowing, LeavesFocusAndDisplay) {
    const KeyboardCase& c = GetParam();
    // A new session for each case, so no digit or focus carries over from the one before.
    CalculatorSession calc;
    ASSERT_STREQ(calc.focusedKeyCaption(), "1");
    for (const Stroke& s : c.strokes) {
        // press() takes an initializer_list, which cannot be built from a vector whose length is
        // known only at run time, so each supported count is written out. A case with two
        // modifiers needs another branch here.
        switch (s.modifiers.size()) {
        case 0:
            calc.press(s.key, {}, s.repeats);
            break;
        case 1:
            calc.press(s.key, {s.modifiers[0]}, s.repeats);
            break;
        default:
            FAIL() << "one modifier at most";
        }
        // Each stroke is handled before the next is sent, and the last one before the checks
        // below. The cases that expect nothing to happen depend on this: without it they could
        // pass by looking too early.
        calc.settle();
    }
    EXPECT_STREQ(calc.focusedKeyCaption(), c.focused);
    EXPECT_EQ(calc.displayText(), c.display);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyboardFromFirstShowing,
    ::testing::Values(
        KeyboardCase{"Tab moves forward in tab order", {{VK_TAB}}, "2", "0"},
        KeyboardCase{"Tab skips greyed keys", {{VK_TAB}, {VK_TAB}, {VK_TAB}}, "4", "0"},
        KeyboardCase{"Shift+Tab wraps to the last enabled key", {{VK_TAB, {VK_SHIFT}}}, "0", "0"},
        KeyboardCase{"Ctrl+Tab does nothing", {{VK_TAB, {VK_CONTROL}}}, "1", "0"},
        KeyboardCase{"Down follows the tab order, not the grid", {{VK_DOWN}}, "2", "0"},
        KeyboardCase{"Right goes forward", {{VK_RIGHT}}, "2", "0"},
        KeyboardCase{"Up goes backward", {{VK_UP}}, "0", "0"},
        KeyboardCase{"Left goes backward", {{VK_LEFT}}, "0", "0"},
        KeyboardCase{"Alt+Down does nothing", {{VK_DOWN, {VK_MENU}}}, "1", "0"},
        KeyboardCase{"Enter clicks the focused key", {{VK_RETURN}}, "1", "1"},
        KeyboardCase{"Enter on the next key clicks that key", {{VK_TAB}, {VK_RETURN}}, "2", "2"},
        KeyboardCase{"Shift+Enter does nothing", {{VK_RETURN, {VK_SHIFT}}}, "1", "0"},
        KeyboardCase{"Ctrl+Enter does nothing", {{VK_RETURN, {VK_CONTROL}}}, "1", "0"},
        KeyboardCase{"Enter held clicks once per repeat", {{VK_RETURN, {}, 2}}, "1", "111"},
        KeyboardCase{"Space clicks the focused key", {{VK_SPACE}}, "1", "1"},
        KeyboardCase{"Space held clicks once", {{VK_SPACE, {}, 3}}, "1", "1"},
        KeyboardCase{"Escape does nothing", {{VK_ESCAPE}}, "1", "0"},
        KeyboardCase{"Typed digits and operators do nothing",
                     {{'7'}, {VK_NUMPAD7}, {VK_ADD}, {VK_MULTIPLY}, {VK_OEM_PLUS}, {'C'}},
                     "1",
                     "0"},
        KeyboardCase{"Alt with a digit does nothing", {{'7', {VK_MENU}}}, "1", "0"}),
    [](const ::testing::TestParamInfo<KeyboardCase>& row) {
        // GoogleTest does not take spaces or "+" in a parameter name, so only letters and digits
        // are kept: "Ctrl+Tab does nothing" becomes "CtrlTabdoesnothing". Names must also be
        // unique, so two cases may not differ in punctuation or spaces alone.
        std::string name;
        for (const char* p = row.param.name; *p != '\0'; ++p) {
            if (std::isalnum(static_cast<unsigned char>(*p))) {
                name += *p;
            }
        }
        return name;
    });

TEST(Keyboard, TabVisitsTheEnabledKeysInTabOrderAndWraps) {
    CalculatorSession calc;
    std::string visited = calc.focusedKeyCaption();
    for (int i = 0; i < 10; ++i) {
        calc.press(VK_TAB);
        calc.settle();
        visited += calc.focusedKeyCaption();
    }
    // The starting key and ten Tabs give eleven captions. "6" comes after "9" because the tab
    // order is not numeric, and the tenth Tab wraps from "0" to "1".
    EXPECT_EQ(visited, "12345789601");
}

TEST(Keyboard, SpaceClicksOnReleaseAndEscapeDoesNotCancelIt) {
    CalculatorSession calc;
    calc.keyDown(VK_SPACE);
    // Space is down and handled but not yet released, so the display must still read "0".
    calc.settle();
    EXPECT_EQ(calc.displayText(), "0");
    // Escape goes down and up while Space is still held. No settle is needed before the release,
    // as input is handled in the order sent.
    calc.press(VK_ESCAPE);
    calc.keyUp(VK_SPACE);
    EXPECT_TRUE(calc.waitForDisplay("1"));
}

TEST(Keyboard, TheFocusedKeyAloneHasTheDefaultLook) {
    CalculatorSession calc;
    EXPECT_TRUE(calc.hasDefaultLook(CalcKey::btn1));
    calc.press(VK_TAB);
    calc.settle();
    EXPECT_TRUE(calc.hasDefaultLook(CalcKey::btn2));
    EXPECT_FALSE(calc.hasDefaultLook(CalcKey::btn1));
    // The look has to follow a mouse click as well as Tab, and leave the key that had it.
    calc.click(CalcKey::btn7);
    calc.settle();
    EXPECT_TRUE(calc.hasDefaultLook(CalcKey::btn7));
    EXPECT_FALSE(calc.hasDefaultLook(CalcKey::btn2));
}

// "7 + 5", then Tab to "=" and Enter: "=" greys itself with the focus on it.
void equalsByEnter(const CalculatorSession& calc) {
    ASSERT_TRUE(calc.clickAll({CalcKey::btn7, CalcKey::btnsumar, CalcKey::btn5}, "5"));
    // The bound turns a "=" that never gets the focus into a failed assertion below instead of an
    // endless loop.
    for (int i = 0; i < 16 && calc.focus() != calc.key(CalcKey::btnigual); ++i) {
        calc.press(VK_TAB);
        calc.settle();
    }
    ASSERT_STREQ(calc.focusedKeyCaption(), "=");
    calc.press(VK_RETURN);
    ASSERT_TRUE(calc.waitForDisplay("12"));
    // The click's handler goes on after the display has changed.
    calc.settle();
}

TEST(Focus, AKeyDisabledWhileFocusedLeavesTheFocusOnTheWindow) {
    CalculatorSession calc;
    equalsByEnter(calc);
    EXPECT_FALSE(calc.enabled(CalcKey::btnigual));
    EXPECT_EQ(calc.focus(), calc.form());
    // The look must not stay behind on "=" or pass to another key when no key has the focus.
    for (const CalcKey k : allCalcKeys) {
        EXPECT_FALSE(calc.hasDefaultLook(k)) << keyCaption(k);
    }
    // With no key focused, Enter and the arrows do nothing.
    calc.press(VK_RETURN);
    calc.press(VK_DOWN);
    calc.settle();
    EXPECT_EQ(calc.displayText(), "12");
    EXPECT_EQ(calc.focus(), calc.form());
    // Tab still works from the window itself, and starts at the first enabled key.
    calc.press(VK_TAB);
    EXPECT_TRUE(calc.waitForFocus(CalcKey::btn1));
}

TEST(Focus, ShiftTabFromTheWindowGoesToTheLastEnabledKey) {
    CalculatorSession calc;
    equalsByEnter(calc);
    // "X", "=" and "-" are greyed, so the last enabled key is "0".
    calc.press(VK_TAB, {VK_SHIFT});
    EXPECT_TRUE(calc.waitForFocus(CalcKey::btn0)) << calc.focusedKeyCaption();
}

// A window of the test's own thread to take the activation away.
class OtherWindow {
public:
    // The window belongs to the thread that constructs it, and DestroyWindow works only from that
    // thread, so the object must be destroyed there too. Its messages are handled while that
    // thread is inside waitUntil().
    OtherWindow() {
        hwnd_ = CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE | WS_CAPTION, 600, 500,
                                120, 80, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    }
    ~OtherWindow() { DestroyWindow(hwnd_); }
    HWND hwnd() const { return hwnd_; }

private:
    HWND hwnd_;
};

void activate(HWND hwnd) {
    SetForegroundWindow(hwnd);
    // Wait until the system reports the change. The wait also handles this thread's messages,
    // which OtherWindow needs while it is being activated.
    waitUntil([hwnd] { return GetForegroundWindow() == hwnd; });
}

TEST(Focus, ActivationGivesTheFocusBackToTheKeyThatHadIt) {
    CalculatorSession calc;
    calc.press(VK_TAB);
    calc.press(VK_TAB);
    ASSERT_TRUE(calc.waitForFocus(CalcKey::btn3));
    OtherWindow other;
    activate(other.hwnd());
    // The foreground window is the system's view; this asks the calculator's own thread. Going
    // back before that thread has lost the activation would not test a return.
    ASSERT_TRUE(waitUntil([&] { return calc.activeWindow() != calc.form(); }));
    activate(calc.form());
    EXPECT_TRUE(calc.waitForFocus(CalcKey::btn3));
    EXPECT_TRUE(calc.hasDefaultLook(CalcKey::btn3));
}

TEST(Focus, ActivationWithNoKeyFocusedGoesToTheFirstEnabledKey) {
    CalculatorSession calc;
    equalsByEnter(calc);
    ASSERT_EQ(calc.focus(), calc.form());
    OtherWindow other;
    activate(other.hwnd());
    ASSERT_TRUE(waitUntil([&] { return calc.activeWindow() != calc.form(); }));
    activate(calc.form());
    // "=" had the focus last but is greyed, so the focus goes to "1" and not back to it.
    EXPECT_TRUE(calc.waitForFocus(CalcKey::btn1));
}

TEST(Mouse, AClickFocusesAndClicksTheKey) {
    CalculatorSession calc;
    calc.click(CalcKey::btn7);
    EXPECT_TRUE(calc.waitForDisplay("7"));
    EXPECT_STREQ(calc.focusedKeyCaption(), "7");
}

TEST(Mouse, EachPressOfADoubleClickCounts) {
    CalculatorSession calc;
    calc.doubleClick(CalcKey::btn7);
    // Windows reports the second press to a button as a double-click message, not as another
    // button-down. It must enter a digit all the same.
    EXPECT_TRUE(calc.waitForDisplay("77"));
}

TEST(Mouse, AGreyedKeyIgnoresTheMouse) {
    CalculatorSession calc;
    calc.click(CalcKey::btnsumar);
    // Only once the click has been handled does an unchanged display show that it was ignored.
    calc.settle();
    EXPECT_EQ(calc.displayText(), "0");
    EXPECT_STREQ(calc.focusedKeyCaption(), "1");
    EXPECT_FALSE(calc.enabled(CalcKey::btnsumar));
}

} // namespace
} // namespace vortela::wintest
