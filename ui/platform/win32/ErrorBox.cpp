/*
 * Lists the thread's windows to disable in one enumeration, disables them, and enables that same
 * list again once the modal box returns.
 */
#include "ui/platform/win32/ErrorBox.h"

#include <vector>

namespace vortela::platform::win32 {

namespace {

struct Disabling {
    HWND owner;
    std::vector<HWND> windows;
};

BOOL CALLBACK disableWindow(HWND hwnd, LPARAM context) {
    auto& disabling = *reinterpret_cast<Disabling*>(context);
    // The box disables and enables its owner itself.
    if (hwnd != disabling.owner && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
        disabling.windows.push_back(hwnd);
    }
    return TRUE;
}

} // namespace

void showErrorBox(HWND owner, const std::string& text, const std::string& caption) {
    if (const HWND capture = GetCapture()) {
        SendMessageA(capture, WM_CANCELMODE, 0, 0);
    }
    const HWND active = GetActiveWindow();
    Disabling disabling{owner, {}};
    EnumThreadWindows(GetCurrentThreadId(), disableWindow, reinterpret_cast<LPARAM>(&disabling));
    for (const HWND hwnd : disabling.windows) {
        EnableWindow(hwnd, FALSE);
    }
    MessageBoxA(owner, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
    for (const HWND hwnd : disabling.windows) {
        // The box runs its own message loop, in which a listed window may have been destroyed.
        if (IsWindow(hwnd)) {
            EnableWindow(hwnd, TRUE);
        }
    }
    if (active != nullptr && IsWindow(active)) {
        SetActiveWindow(active);
    }
}

} // namespace vortela::platform::win32
