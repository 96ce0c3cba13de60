// The backend's halves of the widget layer's classes (see the pimpl pointers
// in ui/platform/), and the catch point every window procedure runs its
// handling of a message through. Internal to the Win32 backend.
#pragma once

#include "ui/platform/Graphics.h"
#include "ui/platform/win32/Windows.h"

#include <cstddef>
#include <functional>
#include <utility>

namespace vortela::platform {

class TButton;

struct ControlImpl {
    ControlImpl() = default;
    virtual ~ControlImpl();
    ControlImpl(const ControlImpl&) = delete;
    ControlImpl& operator=(const ControlImpl&) = delete;

    HWND hwnd = nullptr;
    // The control's own font; none while it follows its form's.
    HFONT font = nullptr;
    // The system class's window procedure, which ours hands messages on to.
    WNDPROC systemProc = nullptr;
};

struct LabelImpl final : ControlImpl {
    // Line breaks and tabs in the caption. Either makes what is in view
    // depend on the caption's first characters, so while there is one the
    // caption is drawn whole; display texts hold neither.
    std::size_t wholeTextMarks = 0;
    // An announcement of the caption is posted and not yet sent.
    bool announcing = false;
    // The size at which every whole text fits, for the font size and the
    // width it was measured at; 0 until measured.
    int smallestSize = 0;
    std::pair<int, int> smallestFor;
    // The label's font at the pixel size a too-wide caption was last drawn
    // at, kept for the next paint; none while every caption fitted.
    HFONT fittedFont = nullptr;
    int fittedSize = 0;

    ~LabelImpl() override;
};

struct FormImpl {
    FormImpl() = default;
    ~FormImpl();
    FormImpl(const FormImpl&) = delete;
    FormImpl& operator=(const FormImpl&) = delete;

    HWND hwnd = nullptr;
    HFONT font = nullptr;
    TColor color = TColor::clBtnFace;
    // The key that has the window's focus, kept while another window is
    // active; none once the key is disabled or the window itself takes it.
    TButton* focusedKey = nullptr;
};

struct ApplicationImpl {
    HINSTANCE instance = nullptr;
    // Hidden, owner of every window and of the error box; its text is the
    // title and it carries the program's one task-bar button.
    HWND window = nullptr;
    HICON icon = nullptr;
    UINT taskbarCreated = 0;
    bool terminated = false;
};

namespace win32 {

// Window class names of our own.
inline constexpr const char* applicationWindowClass = "TApplication";
inline constexpr const char* formWindowClass = "TForm";

// Runs `handling` as one window's handling of one message. An error that
// escapes it is shown in the application's error box and goes no further:
// never through the system's frames. Gives `failed` after an error.
LRESULT guarded(const std::function<LRESULT()>& handling, LRESULT failed = 0);

// The object that a window of one of our classes stands for: handed to
// CreateWindowExA as its creation parameter, kept in GWLP_USERDATA from
// WM_NCCREATE on. None before that, for the few messages that come first.
//   auto* form = windowObject<TForm>(hwnd, message, lParam);
template <class Object>
Object* windowObject(HWND hwnd, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    return reinterpret_cast<Object*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

// Ends the making of a window that the system refused, with an error that
// the program's last-resort box shows (its class, EOutOfResources, and
// `what` with the system's reason):
//   throwCreationFailure("Cannot create a push button");
[[noreturn]] void throwCreationFailure(const char* what);

} // namespace win32
} // namespace vortela::platform
