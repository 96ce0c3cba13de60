// The error box: what it shows, what it disables while it is open, and how
// the calculator goes on once it is closed.
#include "core/Errors.h"
#include "tests/windows/ui/CalculatorSession.h"
#include "tests/windows/ui/MessageBoxes.h"
#include "ui/Unit1.h"
#include "ui/platform/TApplication.h"
#include "ui/platform/win32/Impl.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <thread>

namespace vortela::wintest {
namespace {

struct ErrorCase {
    const char* name;
    std::vector<CalcKey> keys;
    const char* text;
    const char* displayAfter;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class ErrorBox : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ErrorBox, ShowsTheMessageAndGivesTheWindowBack) {
    const ErrorCase& c = GetParam();
    CalculatorSession calc;
    for (const CalcKey k : c.keys) {
        calc.click(k);
        calc.settle();
    }
    const HWND box = waitForMessageBox(applicationTitle);
    ASSERT_NE(box, nullptr) << "no error box; the display reads " << calc.displayText();
    const MessageBoxContents contents = readMessageBox(box);
    EXPECT_EQ(contents.caption, applicationTitle);
    EXPECT_EQ(contents.text, c.text);
    EXPECT_EQ(contents.buttons, std::vector<std::string>{"OK"});
    EXPECT_TRUE(contents.stopIcon);
    EXPECT_EQ(contents.owner, calc.application());

    // Meanwhile the main window is disabled and takes no click.
    EXPECT_FALSE(IsWindowEnabled(calc.form()));
    calc.click(CalcKey::btn7);
    calc.settle();
    EXPECT_EQ(calc.displayText(), c.displayAfter);

    clickOk(box);
    ASSERT_TRUE(waitForClosed(box));
    EXPECT_TRUE(waitUntil([&] { return IsWindowEnabled(calc.form()) != FALSE; }));
    EXPECT_TRUE(waitUntil([&] { return calc.activeWindow() == calc.form(); }));
    // The key that was clicked has the focus again, and the window works.
    // (Activation hands the focus on only after the window is active.)
    EXPECT_TRUE(waitUntil([&] { return calc.focus() == calc.key(c.keys.back()); }))
        << calc.focusedKeyCaption();
    EXPECT_EQ(calc.displayText(), c.displayAfter);
    calc.click(CalcKey::btnborrar);
    EXPECT_TRUE(calc.waitForDisplay("0"));
    EXPECT_EQ(calc.close(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ErrorBox,
    ::testing::Values(
        ErrorCase{"DivisionByZero",
                  {CalcKey::btn6, CalcKey::btndividir, CalcKey::btn0, CalcKey::btnigual},
                  "Floating point division by zero.",
                  "0"},
        ErrorCase{"ZeroByZero",
                  {CalcKey::btn6, CalcKey::btnborrar, CalcKey::btndividir, CalcKey::btnigual},
                  "Invalid floating point operation.",
                  "0"},
        ErrorCase{"NotAnInteger",
                  {CalcKey::btn9, CalcKey::btn9, CalcKey::btn9, CalcKey::btn9, CalcKey::btn9,
                   CalcKey::btn9, CalcKey::btn9, CalcKey::btn9, CalcKey::btn9, CalcKey::btn9,
                   CalcKey::btnsumar},
                  "'9999999999' is not a valid integer value.",
                  "9999999999"}),
    [](const ::testing::TestParamInfo<ErrorCase>& row) { return std::string(row.param.name); });

// The id of the text in the system's message box.
constexpr int messageTextId = 0xFFFF;

std::string wholeText(HWND hwnd) {
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(hwnd)) + 1, '\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

bool inside(const RECT& inner, const RECT& outer) {
    return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The message of an entry of 12,000 characters, as "+" reports it, in the
// system's own box: the box holds the whole text, its OK lies on the screen,
// a click on OK closes it, and the calculator goes on. The box itself may
// not fit: it widens to the text's longest word (under Wine 8, this entry
// makes it five screens wide, centred, its caption and icon off the screen).
TEST(LongErrorBox, HoldsTheWholeTextAndClosesAtAClickOnOk) {
    // Appended piece by piece: GCC 12 takes "'" + string for an overlapping or
    // out-of-bounds copy (gcc-wrestrict-short-literal, tagged in
    // tests/core/ParseOperandTest.cpp).
    std::string message = "'";
    message.append(12000 - 32, '7').append("' is not a valid integer value");
    CalculatorSession calc;
    // Only the box is at stake here, not the keys that make such an entry:
    // "7" raises its error.
    platform::TButton& seven = Form1->keyControl(CalcKey::btn7);
    seven.OnClick = [&message](platform::TObject*) { throw EConvertError(message); };
    calc.click(CalcKey::btn7);
    const HWND box = waitForMessageBox(applicationTitle);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(wholeText(GetDlgItem(box, messageTextId)), message + ".");
    const HWND ok = GetDlgItem(box, IDOK);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromWindow(box, MONITOR_DEFAULTTONEAREST), &monitor);
    RECT okRect{};
    GetWindowRect(ok, &okRect);
    EXPECT_TRUE(inside(okRect, monitor.rcWork));
    clickWindow(ok);
    ASSERT_TRUE(waitForClosed(box));
    EXPECT_TRUE(waitUntil([&] { return calc.activeWindow() == calc.form(); }));
    EXPECT_TRUE(calc.clickAll({CalcKey::btn8}, "8"));
    EXPECT_EQ(calc.close(), 0);
}

// Anything a key's handler throws is shown like the calculator's own
// errors, and the loop goes on.
struct ForeignError {
    const char* name;
    void (*raise)();
    const char* text;
};

TEST(ForeignErrors, AreShownAndTheLoopGoesOn) {
    struct NotAnException {};
    const ForeignError cases[] = {
        {"bad_alloc", [] { throw std::bad_alloc(); }, "std::bad_alloc."},
        {"runtime_error", [] { throw std::runtime_error("disk on fire"); }, "disk on fire."},
        {"non-standard object", [] { throw NotAnException(); }, "Unknown error."},
    };
    CalculatorSession calc;
    // Set while the loop waits for input: the click below is what reads it.
    platform::TButton& seven = Form1->keyControl(CalcKey::btn7);
    for (const ForeignError& c : cases) {
        SCOPED_TRACE(c.name);
        seven.OnClick = [raise = c.raise](platform::TObject*) { raise(); };
        calc.click(CalcKey::btn7);
        const HWND box = waitForMessageBox(applicationTitle);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(readMessageBox(box).text, c.text);
        clickOk(box);
        ASSERT_TRUE(waitForClosed(box));
    }
    EXPECT_TRUE(calc.clickAll({CalcKey::btn8}, "8"));
    EXPECT_EQ(calc.close(), 0);
}

TEST(LastResortBox, NamesTheErrorsClassAndHasNoOwner) {
    std::thread shower([] {
        platform::showLastResortError("EOutOfResources", "Not enough storage is available");
    });
    const HWND box = waitForMessageBox("Application Error");
    ASSERT_NE(box, nullptr);
    const MessageBoxContents contents = readMessageBox(box);
    EXPECT_EQ(contents.text, "Exception EOutOfResources in module WinUiTests.exe.\n"
                             "Not enough storage is available");
    EXPECT_EQ(contents.buttons, std::vector<std::string>{"OK"});
    EXPECT_TRUE(contents.stopIcon);
    EXPECT_EQ(contents.owner, nullptr);
    clickOk(box);
    shower.join();
}

// A window that the system will not make ends the start-up with an error
// for that box, naming the system's reason.
TEST(LastResortBox, AWindowTheSystemRefusesIsOutOfResources) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    try {
        platform::win32::throwCreationFailure("Cannot create a window");
        ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
        EXPECT_STREQ(error.className(), "EOutOfResources");
        EXPECT_TRUE(error.message().starts_with("Cannot create a window: ")) << error.message();
        EXPECT_GT(error.message().size(), std::string("Cannot create a window: ").size());
        EXPECT_NE(error.message().back(), '\n');
    }
}

} // namespace
} // namespace vortela::wintest
