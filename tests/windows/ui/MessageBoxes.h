// Finding and reading the system's message boxes from outside the thread
// that shows them, and closing them the way a click on OK does.
//
//   HWND box = waitForMessageBox("Application Error");
//   readMessageBox(box).text;        // the message
//   clickOk(box);                    // posted: the box's own loop handles it
#pragma once

#include "ui/platform/win32/Windows.h"

#include <string>
#include <vector>

namespace vortela::wintest {

struct MessageBoxContents {
    std::string caption;
    std::string text;
    std::vector<std::string> buttons;
    bool stopIcon = false;
    HWND owner = nullptr;
};

// The message box with this caption, once it is shown; none after a while.
HWND waitForMessageBox(const std::string& caption);
MessageBoxContents readMessageBox(HWND box);
void clickOk(HWND box);
// Whether the box has gone within a while.
bool waitForClosed(HWND box);

} // namespace vortela::wintest
