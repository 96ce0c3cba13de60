// The parts of TControl that every backend shares: which font it follows.
#include "ui/platform/TControl.h"

#include "ui/platform/TForm.h"

namespace vortela::platform {

const TFont& TControl::font() const {
    return parentFont_ ? form_.font() : font_;
}

void TControl::setFont(const TFont& font) {
    font_ = font;
    parentFont_ = false;
    applyFont();
}

void TControl::setParentFont(bool parentFont) {
    parentFont_ = parentFont;
    applyFont();
}

} // namespace vortela::platform
