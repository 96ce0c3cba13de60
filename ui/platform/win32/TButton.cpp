#include "ui/platform/TButton.h"

#include "ui/platform/TApplication.h"
#include "ui/platform/TForm.h"
#include "ui/platform/win32/FormWindow.h"
#include "ui/platform/win32/Handles.h"
#include "ui/platform/win32/Impl.h"

namespace vortela::platform {

namespace {

bool held(int key) {
    return (GetKeyState(key) & 0x8000) != 0;
}

// What the dialog handling may do with a key message for the key: the
// system button's answer, corrected where the keys' rules differ from a
// dialog's. Enter clicks the focused key (as it would the default button),
// but not with Shift or Ctrl; Ctrl+Tab and Escape do nothing; the arrows
// follow the tab order, which the key handles itself.
LRESULT dialogCode(LRESULT systemCode, const MSG* message) {
    if (message == nullptr || message->message != WM_KEYDOWN) {
        return systemCode;
    }
    switch (message->wParam) {
    case VK_RETURN:
        if (held(VK_SHIFT) || held(VK_CONTROL)) {
            return systemCode | DLGC_WANTMESSAGE;
        }
        return (systemCode & ~DLGC_UNDEFPUSHBUTTON) | DLGC_DEFPUSHBUTTON;
    case VK_TAB:
        return held(VK_CONTROL) ? systemCode | DLGC_WANTMESSAGE : systemCode;
    case VK_ESCAPE:
        return systemCode | DLGC_WANTMESSAGE;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        return systemCode | DLGC_WANTARROWS;
    default:
        return systemCode;
    }
}

LRESULT keyMessage(TButton& key, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const WNDPROC system = key.impl().systemProc;
    switch (message) {
    case WM_GETDLGCODE:
        return dialogCode(CallWindowProcA(system, hwnd, message, wParam, lParam),
                          reinterpret_cast<const MSG*>(lParam));
    case BM_SETSTYLE:
        // The default look follows the focus and nothing else: after moving
        // the focus with Tab the dialog handling takes that look from every
        // key that has it, the focused one too.
        wParam = (wParam & ~static_cast<WPARAM>(BS_TYPEMASK)) |
                 (win32::hasDefaultLook(key.form(), key) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        break;
    case WM_SETFOCUS: {
        const LRESULT result = CallWindowProcA(system, hwnd, message, wParam, lParam);
        win32::keyFocused(key.form(), key);
        return result;
    }
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_RIGHT:
        case VK_DOWN:
            win32::moveFocus(key.form(), true);
            return 0;
        case VK_LEFT:
        case VK_UP:
            win32::moveFocus(key.form(), false);
            return 0;
        case VK_RETURN:
        case VK_ESCAPE:
        case VK_TAB:
            return 0;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return CallWindowProcA(system, hwnd, message, wParam, lParam);
}

LRESULT CALLBACK keyWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* key = reinterpret_cast<TButton*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    return win32::guarded([&] { return keyMessage(*key, hwnd, message, wParam, lParam); });
}

ControlImplPtr makeKey(TForm& form) {
    ControlImplPtr impl(new ControlImpl);
    // Control ids from 100 on: the dialog handling sends 1 and 2 for its OK
    // and Cancel commands, which must reach no key.
    static int nextId = 100;
    impl->hwnd = CreateWindowExA(
        0, "BUTTON", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0,
        formHandle(form), reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextId++)),
        form.application().impl().instance, nullptr);
    if (impl->hwnd == nullptr) {
        win32::throwCreationFailure("Cannot create a push button");
    }
    return impl;
}

} // namespace

TButton::TButton(TForm& form) : TControl(form, makeKey(form)) {
    const HWND hwnd = impl().hwnd;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    impl().systemProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(keyWindowProc)));
}

TButton::~TButton() {
    // The window outlives this object by a little: it goes with TControl.
    const HWND hwnd = impl().hwnd;
    SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(impl().systemProc));
    if (form().impl().focusedKey == this) {
        form().impl().focusedKey = nullptr;
    }
}

void TButton::setCaption(std::string caption) {
    caption_ = std::move(caption);
    SetWindowTextA(impl().hwnd, caption_.c_str());
}

void TButton::applyEnabled() {
    EnableWindow(impl().hwnd, enabled_ ? TRUE : FALSE);
}

void TButton::setTabOrder(int tabOrder) {
    tabOrder_ = tabOrder;
    win32::stackInTabOrder(form());
}

bool TButton::focused() const {
    return form().focusedButton() == this;
}

void TButton::click() {
    if (enabled_) {
        runOnClick();
    }
}

} // namespace vortela::platform
