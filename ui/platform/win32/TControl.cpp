/*
 * Passes bounds, font and accessible name on to the window held in ControlImpl, which owns that
 * window and, at most, one font of its own.
 */
#include "ui/platform/TControl.h"

#include "ui/platform/TForm.h"
#include "ui/platform/win32/Accessibility.h"
#include "ui/platform/win32/Conversions.h"
#include "ui/platform/win32/Handles.h"
#include "ui/platform/win32/Impl.h"

namespace vortela::platform {

void ControlImplDeleter::operator()(ControlImpl* impl) const noexcept {
    delete impl;
}

ControlImpl::~ControlImpl() {
    // The window goes before the font, so no live window is left using a deleted one.
    if (hwnd != nullptr) {
        win32::clearAccessibleName(hwnd);
        DestroyWindow(hwnd);
    }
    if (font != nullptr) {
        DeleteObject(font);
    }
}

void TControl::setName(std::string name) {
    name_ = std::move(name);
}

void TControl::setBounds(const TBounds& bounds) {
    bounds_ = bounds;
    MoveWindow(impl_->hwnd, bounds.left, bounds.top, bounds.width, bounds.height, TRUE);
}

void TControl::applyFont() {
    const HFONT previous = impl_->font;
    // A null font here means the control draws with the form's, chosen on the next line. The
    // previous one is deleted only after WM_SETFONT, because the window uses it until then.
    impl_->font = parentFont_ ? nullptr : win32::createFont(font_);
    const HFONT font = impl_->font != nullptr ? impl_->font : form_.impl().font;
    SendMessageA(impl_->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    if (previous != nullptr) {
        DeleteObject(previous);
    }
}

void TControl::setAccessibleName(const std::string& name) {
    win32::setAccessibleName(impl_->hwnd, win32::widenAnsi(name));
}

HWND controlHandle(const TControl& control) {
    return control.impl().hwnd;
}

} // namespace vortela::platform
