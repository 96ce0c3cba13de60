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
