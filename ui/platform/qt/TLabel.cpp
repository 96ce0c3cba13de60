#include "ui/platform/TLabel.h"

#include "ui/platform/TForm.h"
#include "ui/platform/qt/Conversions.h"
#include "ui/platform/qt/Impl.h"
#include "ui/platform/qt/QtForm.h"
#include "ui/platform/qt/QtLabel.h"

namespace vortela::platform {

TLabel::TLabel(TForm& form)
    : TControl(form, std::make_unique<ControlImpl>(new qt::QtLabel(*this, *form.impl().window))) {}

TLabel::~TLabel() = default;

void TLabel::setCaption(std::string caption) {
    if (caption == caption_) {
        return;
    }
    caption_ = std::move(caption);
    // QLabel tells screen readers that its name, the text, has changed.
    static_cast<QLabel&>(*impl().widget).setText(qt::fromLatin1(caption_));
    impl().widget->update();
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
