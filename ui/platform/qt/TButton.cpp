#include "ui/platform/TButton.h"

#include "ui/platform/TForm.h"
#include "ui/platform/qt/Impl.h"
#include "ui/platform/qt/QtApplication.h"
#include "ui/platform/qt/QtButton.h"
#include "ui/platform/qt/QtForm.h"

namespace vortela::platform {

namespace {

qt::QtButton& keyOf(const TButton& button) {
    return static_cast<qt::QtButton&>(*button.impl().widget);
}

} // namespace

TButton::TButton(TForm& form)
    : TControl(form, std::make_unique<ControlImpl>(new qt::QtButton(*this, *form.impl().window))) {
    // A click of any kind (mouse, Space, Enter, click()) passes here, and an
    // error from the handler stops at the application's catch point rather
    // than unwinding through Qt.
    QObject::connect(&keyOf(*this), &QAbstractButton::clicked, [this] {
        // The box's modality stops the mouse and the keyboard, not a screen
        // reader's press action: no operation starts while a box is open.
        if (!qt::errorBoxOpen()) {
            runOnClick();
        }
    });
}

TButton::~TButton() = default;

void TButton::setCaption(std::string caption) {
    caption_ = std::move(caption);
    whenShown(form().impl(), [key = QPointer<qt::QtButton>(&keyOf(*this)),
                              text = QString::fromLatin1(caption_.data(),
                                                         static_cast<qsizetype>(caption_.size()))] {
        if (key) {
            key->setText(text);
        }
    });
}

void TButton::applyEnabled() {
    whenShown(form().impl(), [key = QPointer<qt::QtButton>(&keyOf(*this)), enabled = enabled_] {
        if (key) {
            key->setEnabled(enabled);
        }
    });
}

void TButton::setTabOrder(int tabOrder) {
    tabOrder_ = tabOrder;
}

bool TButton::focused() const {
    return form().impl().window->focusWidget() == &keyOf(*this);
}

void TButton::click() {
    keyOf(*this).click();
}

} // namespace vortela::platform
