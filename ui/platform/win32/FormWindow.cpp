#include "ui/platform/win32/FormWindow.h"

#include "ui/platform/TApplication.h"
#include "ui/platform/TButton.h"
#include "ui/platform/TForm.h"
#include "ui/platform/TabOrder.h"
#include "ui/platform/win32/Gdi.h"
#include "ui/platform/win32/Win32Handles.h"
#include "ui/platform/win32/Win32Impl.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace vortela::platform::win32 {

namespace {

bool canFocus(const TButton& key) {
    const HWND hwnd = controlHandle(key);
    return IsWindowEnabled(hwnd) && (GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

// The next key from `from` in tab order that can take the focus, or none.
TButton* nextKey(const TForm& form, const TButton* from, bool forward) {
    const std::vector<TButton*> order = form.tabOrderList();
    // Not a std::vector<bool>: that has no contiguous storage to span over.
    const auto focusable = std::make_unique<bool[]>(order.size());
    std::optional<std::size_t> start;
    for (std::size_t i = 0; i < order.size(); ++i) {
        focusable[i] = canFocus(*order[i]);
        if (order[i] == from) {
            start = i;
        }
    }
    const auto next =
        nextInTabOrder(std::span<const bool>(focusable.get(), order.size()), start, forward);
    return next ? order[*next] : nullptr;
}

// The key's window procedure turns every style change into the look that
// hasDefaultLook gives (see keyStyle).
void refreshLook(const TButton& key) {
    SendMessageA(controlHandle(key), BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
}

// The window itself has taken the focus: no key has it, or its look.
void windowFocused(TForm& form) {
    TButton* previous = form.impl().focusedKey;
    form.impl().focusedKey = nullptr;
    if (previous != nullptr) {
        refreshLook(*previous);
    }
}

void restoreFocus(TForm& form) {
    TButton* target = form.impl().focusedKey;
    if (target == nullptr || !canFocus(*target)) {
        target = nextKey(form, nullptr, true);
    }
    SetFocus(target != nullptr ? controlHandle(*target) : formHandle(form));
}

// Keys the form itself is to handle or ignore while it has the focus: the
// dialog handling would take Enter and Escape for its OK and Cancel commands,
// and Ctrl+Tab for Tab; and it moves nowhere on Shift+Tab from the window
// itself, which is to focus the last enabled key.
LRESULT dialogCode(const MSG* message) {
    if (message == nullptr || message->message != WM_KEYDOWN) {
        return 0;
    }
    switch (message->wParam) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        return DLGC_WANTARROWS;
    case VK_RETURN:
    case VK_ESCAPE:
        return DLGC_WANTMESSAGE;
    case VK_TAB:
        return (GetKeyState(VK_CONTROL) & 0x8000) != 0 ? DLGC_WANTMESSAGE : DLGC_WANTTAB;
    default:
        return 0;
    }
}

LRESULT formMessage(TForm& form, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    FormImpl& impl = form.impl();
    switch (message) {
    case WM_ERASEBKGND:
    case WM_PRINTCLIENT: {
        RECT client{};
        GetClientRect(hwnd, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, brushOf(impl.color));
        return 1;
    }
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
        // A new colour scheme (or high contrast turned on or off): the
        // window and its controls read the colours when they paint.
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        break;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
        SetBkColor(reinterpret_cast<HDC>(wParam), colorOf(impl.color));
        return reinterpret_cast<LRESULT>(brushOf(impl.color));
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) {
            TButton* key = keyOf(form, reinterpret_cast<HWND>(lParam));
            if (key != nullptr && key->enabled() && key->OnClick) {
                key->OnClick(key);
            }
        }
        return 0;
    case WM_ACTIVATE:
        // Not the system's choice, which is the window itself.
        if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) {
            restoreFocus(form);
        }
        return 0;
    case WM_SETFOCUS:
        windowFocused(form);
        return 0;
    case WM_KEYDOWN:
        // Tab from the window itself; Ctrl+Tab does nothing.
        if (wParam == VK_TAB && (GetKeyState(VK_CONTROL) & 0x8000) == 0) {
            moveFocus(form, (GetKeyState(VK_SHIFT) & 0x8000) == 0);
            return 0;
        }
        break;
    case WM_NEXTDLGCTL:
        if (LOWORD(lParam) != 0) {
            if (TButton* key = keyOf(form, reinterpret_cast<HWND>(wParam)); key && canFocus(*key)) {
                SetFocus(controlHandle(*key));
            }
        } else {
            moveFocus(form, wParam == 0);
        }
        return 0;
    case WM_GETDLGCODE:
        return dialogCode(reinterpret_cast<const MSG*>(lParam));
    case DM_GETDEFID:
        // No key is a default key.
        return 0;
    case WM_CLOSE:
        // No question: the window goes, and with the main form the program.
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (form.application().mainForm() == &form) {
            PostQuitMessage(0);
        }
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK formWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* form = windowObject<TForm>(hwnd, message, lParam);
    if (form == nullptr || form->impl().hwnd != hwnd) {
        // Still being created, or already on its way out.
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    return guarded([&] { return formMessage(*form, hwnd, message, wParam, lParam); });
}

} // namespace

void registerFormClass(HINSTANCE instance) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = formWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.lpszClassName = formWindowClass;
    WNDCLASSEXA existing{};
    if (GetClassInfoExA(instance, formWindowClass, &existing) == 0) {
        RegisterClassExA(&windowClass);
    }
}

TButton* keyOf(const TForm& form, HWND hwnd) {
    for (TButton* key : form.tabOrderList()) {
        if (controlHandle(*key) == hwnd) {
            return key;
        }
    }
    return nullptr;
}

void moveFocus(TForm& form, bool forward) {
    if (TButton* next = nextKey(form, form.impl().focusedKey, forward)) {
        SetFocus(controlHandle(*next));
    }
}

void keyFocused(TForm& form, TButton& key) {
    TButton* previous = form.impl().focusedKey;
    form.impl().focusedKey = &key;
    if (previous != nullptr && previous != &key) {
        refreshLook(*previous);
    }
    refreshLook(key);
}

bool hasDefaultLook(const TForm& form, const TButton& key) {
    return form.impl().focusedKey == &key;
}

void keyDisabling(TForm& form, TButton& key) {
    if (form.impl().focusedKey != &key) {
        return;
    }
    if (GetFocus() == controlHandle(key)) {
        SetFocus(formHandle(form));
    }
    windowFocused(form);
}

void stackInTabOrder(TForm& form) {
    HWND after = HWND_TOP;
    for (const TButton* key : form.tabOrderList()) {
        const HWND hwnd = controlHandle(*key);
        SetWindowPos(hwnd, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        after = hwnd;
    }
}

} // namespace vortela::platform::win32
