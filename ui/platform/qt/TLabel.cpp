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

void TLabel::setCaption(std::string caption) {
    if (caption == caption_) {
        return;
    }
    caption_ = std::move(caption);
    labelOf(*this).captionReplaced();
}

void TLabel::appendToCaption(char c) {
    caption_ += c;
    labelOf(*this).captionAppended(c);
}

void TLabel::setAlignment(TAlignment alignment) {
    alignment_ = alignment;
    impl().widget->update();
}

void TLabel::setColor(TColor color) {
    color_ = color;
    impl().widget->update();
}

} // namespace vortela::platform
