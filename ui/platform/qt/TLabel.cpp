#include "ui/platform/TLabel.h"

#include "ui/platform/TForm.h"
#include "ui/platform/qt/Impl.h"
#include "ui/platform/qt/QtForm.h"
#include "ui/platform/qt/QtLabel.h"

namespace vortela::platform {

namespace {

qt::QtLabel& labelWidget(const TLabel& label) {
    return static_cast<qt::QtLabel&>(*label.impl().widget);
}

} // namespace

TLabel::TLabel(TForm& form)
    : TControl(form, ControlImplPtr(new ControlImpl(new qt::QtLabel(*this, *form.impl().window)))) {
}

TLabel::~TLabel() = default;

void TLabel::captionReplaced() {
    labelWidget(*this).captionReplaced();
}

void TLabel::captionAppended(char c) {
    labelWidget(*this).captionAppended(c);
}

void TLabel::repaint() {
    impl().widget->update();
}

} // namespace vortela::platform
