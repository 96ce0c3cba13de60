/*
 * Keeps a top-level window in step with the form's properties: the setters store a value and then
 * apply it to the window held in FormImpl. The window's current styles are the basis for its outer
 * size, so a change of border must reach the window before the client size is applied again. The
 * form's font is shared with the controls that have parentFont set, which ties its replacement to
 * theirs.
 */
#include "ui/platform/TForm.h"

#include "ui/platform/TApplication.h"
#include "ui/platform/TButton.h"
#include "ui/platform/TControl.h"
#include "ui/platform/win32/Conversions.h"
#include "ui/platform/win32/FormWindow.h"
#include "ui/platform/win32/Handles.h"
#include "ui/platform/win32/Impl.h"

namespace vortela::platform {

namespace {

struct WindowStyle {
    DWORD style;
    DWORD exStyle;
};

WindowStyle styleFor(TBorderStyle borderStyle) {
    switch (borderStyle) {
    case TBorderStyle::bsDialog:
        // The dialog frame: caption and close button, no icon, no sizing.
        return {WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE};
    // Leaves the switch for the return below, which also serves as the result for a value outside
    // the enumeration.
    case TBorderStyle::bsSizeable:
        break;
    }
    return {WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_WINDOWEDGE};
}

constexpr UINT keepEverythingBut = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;

} // namespace

FormImpl::~FormImpl() {
    // Destroying the window destroys its child windows too, and these may be using the form's
    // font, so the font is deleted last.
    if (hwnd != nullptr) {
        DestroyWindow(hwnd);
    }
    if (font != nullptr) {
        DeleteObject(font);
    }
}

TForm::TForm(TApplication& owner) : application_(owner), impl_(std::make_unique<FormImpl>()) {
    const HINSTANCE instance = owner.impl().instance;
    win32::registerFormClass(instance);
    const WindowStyle style = styleFor(borderStyle_);
    // Owned by the application's window: no task-bar button of its own.
    impl_->hwnd = CreateWindowExA(style.exStyle, win32::formWindowClass, "", style.style, 0, 0, 0,
                                  0, applicationHandle(owner), nullptr, instance, this);
    // A throw from here still destroys impl_, whose destructor skips the null handle.
    if (impl_->hwnd == nullptr) {
        win32::throwCreationFailure("Cannot create a window");
    }
    applyDefaults();
}

TForm::~TForm() = default;

void TForm::setCaption(std::string caption) {
    caption_ = std::move(caption);
    SetWindowTextA(impl_->hwnd, caption_.c_str());
}

void TForm::setPosition(int left, int top) {
    left_ = left;
    top_ = top;
    SetWindowPos(impl_->hwnd, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::setClientSize(int width, int height) {
    clientWidth_ = width;
    clientHeight_ = height;
    const HWND hwnd = impl_->hwnd;
    // The rectangle grows outwards from the client area, so its left and top turn negative and the
    // outer size is a difference. With borders of 8 and a top edge of 31, a client area of 200 by
    // 100 becomes (-8, -31, 208, 108), hence a window of 216 by 139.
    RECT outer{0, 0, width, height};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_EXSTYLE)));
    SetWindowPos(hwnd, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::setBorderStyle(TBorderStyle style) {
    borderStyle_ = style;
    const HWND hwnd = impl_->hwnd;
    const WindowStyle window = styleFor(style);
    // The style is replaced as a whole below, so the visible bit is carried over; without it a
    // shown window would lose its WS_VISIBLE flag.
    const auto visible = static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE)) & WS_VISIBLE;
    SetWindowLongPtrA(hwnd, GWL_STYLE, static_cast<LONG_PTR>(window.style | visible));
    SetWindowLongPtrA(hwnd, GWL_EXSTYLE, static_cast<LONG_PTR>(window.exStyle));
    // Windows caches the frame, and new style bits take full effect only with SWP_FRAMECHANGED.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, keepEverythingBut | SWP_FRAMECHANGED);
    // The system menu of a dialog holds Move and Close, nothing else.
    GetSystemMenu(hwnd, TRUE);
    // The reset above restores the full menu, so commands deleted for a dialog are back when the
    // form becomes sizeable again.
    if (style == TBorderStyle::bsDialog) {
        if (HMENU menu = GetSystemMenu(hwnd, FALSE)) {
            for (const UINT command : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE}) {
                DeleteMenu(menu, command, MF_BYCOMMAND);
            }
        }
    }
    // The new frame may differ in thickness; sizing again keeps the client area as it was.
    setClientSize(clientWidth_, clientHeight_);
}

void TForm::setColor(TColor color) {
    impl_->color = color;
    InvalidateRect(impl_->hwnd, nullptr, TRUE);
}

void TForm::setFont(const TFont& font) {
    font_ = font;
    const HFONT previous = impl_->font;
    // Stored before the loop, because applyFont reads the form's font from impl_. The previous
    // font must outlive the loop, since controls use it until they receive the new one.
    impl_->font = win32::createFont(font_);
    for (TControl* control : controls_) {
        if (control->parentFont()) {
            control->applyFont();
        }
    }
    if (previous != nullptr) {
        DeleteObject(previous);
    }
}

void TForm::show() {
    win32::stackInTabOrder(*this);
    // Shown and activated; activation picks the focused key.
    SetWindowPos(impl_->hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
}

TButton* TForm::focusedButton() const {
    return impl_->focusedKey;
}

void TForm::buttonDisabling(TButton& button) {
    win32::keyDisabling(*this, button);
}

HWND formHandle(const TForm& form) {
    return form.impl().hwnd;
}

} // namespace vortela::platform
