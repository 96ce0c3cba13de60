#include "ui/platform/TLabel.h"

#include "ui/platform/TForm.h"
#include "ui/platform/qt/FormWindow.h"
#include "ui/platform/qt/Impl.h"
#include "ui/platform/qt/LabelWidget.h"

namespace vortela::platform {

namespace {

qt::LabelWidget& labelWidget(const TLabel& label) {
    return static_cast<qt::LabelWidget&>(*label.impl().widget);
}

} // namespace

TLabel::TLabel(TForm& form)
    : TControl(form,
               ControlImplPtr(new ControlImpl(new qt::LabelWidget(*this, *form.impl().window)))) {}

TLabel::~TLabel() = default;

void TLabel::captionReplaced() {
    labelWidget(*this).captionReplaced();
}

void TLabel::captionAppended(char c) {
    labelWidget(*this).captionAppended(c);
}

void TLabel::wholeTextsReplaced() {
    labelWidget(*this).sizesChanged();
}

void TLabel::repaint() {
    impl().widget->update();
}

} // namespace vortela::platform
