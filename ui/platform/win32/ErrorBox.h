// The error box: a modal message box with the stop icon and one OK button,
// owned by `owner`, while every other visible and enabled window of the
// thread is disabled. A mouse action in progress (a key held down) ends
// first. Returns once the user has closed the box, with exactly the windows
// it disabled enabled again and the window that was active before active
// again.
//
//   showErrorBox(applicationWindow, "Floating point division by zero.", "Vortela");
#pragma once

#include "ui/platform/win32/Windows.h"

#include <string>

namespace vortela::platform::win32 {

void showErrorBox(HWND owner, const std::string& text, const std::string& caption);

} // namespace vortela::platform::win32
