// The parts of TControl that every backend shares: its place in its form's
// list, and which font it follows.
#include "ui/platform/TControl.h"

#include "ui/platform/TForm.h"

#include <utility>

namespace vortela::platform {

TControl::TControl(TForm& form, ControlImplPtr impl)
    : form_(form), impl_(std::move(impl)), font_(form.font()) {
    form_.addControl(*this);
    // The widget follows its form's font from the start (a Win32 child
    // window would start in the system font).
    applyFont();
}

TControl::~TControl() {
    form_.removeControl(*this);
}

const TFont& TControl::font() const {
    return parentFont_ ? form_.font() : font_;
}

void TControl::setFont(const TFont& font) {
    font_ = font;
    parentFont_ = false;
    applyFont();
}

} // namespace vortela::platform
