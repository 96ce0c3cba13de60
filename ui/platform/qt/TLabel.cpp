#include "ui/platform/TLabel.h"

#include "ui/platform/TForm.h"
#include "ui/platform/qt/Impl.h"
#include "ui/platform/qt/QtForm.h"
#include "ui/platform/qt/QtLabel.h"

namespace vortela::platform {

namespace {

qt::QtLabel& labelOf(const TLabel& label) {
    return static_cast<qt::QtLabel&>(*label.impl().widget);
}

} // namespace

TLabel::TLabel(TForm& form)
    : TControl(form, ControlImplPtr(new ControlImpl(new qt::QtLabel(*this, *form.impl().window)))) {
}

TLabel::~TLabel() = default;

void TLabel::captionReplaced() {
    labelOf(*this).captionReplaced();
}

void TLabel::captionAppended(char c) {
    labelOf(*this).captionAppended(c);
}

void TLabel::repaint() {
    impl().widget->update();
}

} // namespace vortela::platform
