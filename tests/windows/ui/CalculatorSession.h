// The calculator running for real on a thread of its own, as the program
// runs it (application object, main window, the application's message loop),
// for tests that drive it from outside through the system: SendInput for the
// keyboard and the mouse, window messages to read what it shows.
//
//   CalculatorSession calc;                  // shown, focus on "1"
//   calc.press(VK_RETURN);                   // clicks "1"
//   EXPECT_TRUE(calc.waitForDisplay("1"));
//   EXPECT_EQ(calc.close(), 0);              // what the loop returned
//
// Input is queued in order, and settle() waits until everything sent before
// it has been handled: to see that a key did nothing, press it, settle, look.
#pragma once

#include "core/CalcKey.h"
#include "ui/platform/win32/Windows.h"

#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>

namespace vortela::wintest {

using namespace std::chrono_literals;

// The title the application derives from this program's file name
// (WinUiTests.exe): the error box's caption and the task-bar button's text.
constexpr const char* applicationTitle = "Winuitests";

// Polls `condition` until it holds or `timeout` passes, handling the
// calling thread's own window messages meanwhile.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 10s);

// Runs `job` on the thread the calculator sessions run on, and waits for it.
void runOnUiThread(const std::function<void()>& job);

// A left click in the middle of any window (a message box's OK, say),
// through SendInput.
void clickWindow(HWND hwnd);

class CalculatorSession {
public:
    CalculatorSession();
    ~CalculatorSession();
    CalculatorSession(const CalculatorSession&) = delete;
    CalculatorSession& operator=(const CalculatorSession&) = delete;

    // Asks the main window to close and returns the loop's result.
    int close();
    // Waits for the loop to end by itself and returns its result.
    int waitForEnd();

    HWND form() const { return form_; }
    HWND application() const { return application_; }
    HWND display() const { return display_; }
    HWND key(CalcKey key) const;
    DWORD thread() const { return thread_; }

    // What the calculator's thread shows right now.
    std::string displayText() const;
    HWND focus() const;
    HWND activeWindow() const;
    // The key with the keyboard focus, if one has it.
    const char* focusedKeyCaption() const;
    bool enabled(CalcKey key) const;
    bool hasDefaultLook(CalcKey key) const;

    bool waitForDisplay(const std::string& text) const;
    bool waitForFocus(CalcKey key) const;

    // Keyboard input through SendInput: `modifiers` held around `key`;
    // `repeats` extra key-downs as auto-repeat sends them.
    void press(WORD key, std::initializer_list<WORD> modifiers = {}, int repeats = 0) const;
    void keyDown(WORD key) const;
    void keyUp(WORD key) const;
    // A left click in the middle of the key, through SendInput.
    void click(CalcKey key) const;
    void doubleClick(CalcKey key) const;

    // Returns once the calculator's thread has handled all input sent so far:
    // it sends a key that nothing uses (F24) and waits for the loop to have
    // taken it and gone back for more.
    void settle() const;

    // Clicks `keys` with the mouse, each handled before the next, and waits
    // for the display.
    bool clickAll(std::initializer_list<CalcKey> keys, const std::string& display) const;

private:
    struct Shared;
    Shared* shared_;
    HWND form_ = nullptr;
    HWND application_ = nullptr;
    HWND display_ = nullptr;
    HWND keys_[calcKeyCount] = {};
    DWORD thread_ = 0;
    bool closed_ = false;
};

} // namespace vortela::wintest
