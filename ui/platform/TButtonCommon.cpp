// The parts of TButton that every backend shares: when its state really
// changes, and how a click reaches OnClick.
#include "ui/platform/TApplication.h"
#include "ui/platform/TButton.h"
#include "ui/platform/TForm.h"

namespace vortela::platform {

void TButton::setEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    if (!enabled) {
        form().buttonDisabling(*this);
    }
    applyEnabled();
}

void TButton::runOnClick() {
    form().application().handleEvent([this] {
        if (OnClick) {
            OnClick(this);
        }
    });
}

} // namespace vortela::platform
