#include "ui/platform/qt/QtApplication.h"

#include "core/NumberText.h"
#include "ui/platform/TApplication.h"
#include "ui/platform/qt/QtButton.h"
#include "ui/platform/qt/QtForm.h"
#include "ui/platform/qt/QtLabel.h"

namespace vortela::platform::qt {

QtApplication::QtApplication(TApplication& owner, int& argc, char** argv)
    : QApplication(argc, argv), owner_(owner) {}

void QtApplication::schemeChanged() {
    // What the design gave a colour of the scheme was resolved when it was
    // set; Qt only passes on the colours that no widget set for itself.
    for (QWidget* widget : allWidgets()) {
        if (auto* form = qobject_cast<QtForm*>(widget)) {
            form->schemeChanged();
        } else if (auto* key = qobject_cast<QtButton*>(widget)) {
            key->schemeChanged();
        } else if (auto* label = qobject_cast<QtLabel*>(widget)) {
            label->schemeChanged();
        }
    }
}

bool QtApplication::notify(QObject* receiver, QEvent* event) {
    // The application object hears of every change of the locale first;
    // the windows' own LocaleChange events follow from it.
    if (event->type() == QEvent::LocaleChange && receiver == this) {
        readDecimalSeparator();
    }
    if (event->type() == QEvent::ApplicationPaletteChange && receiver == this) {
        schemeChanged();
        // Again once the platform theme is done: a theme that changes the
        // style too resets the windows' palettes after this event.
        if (!schemeChangePosted_) {
            schemeChangePosted_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    schemeChangePosted_ = false;
                    schemeChanged();
                },
                Qt::QueuedConnection);
        }
    }
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        owner_.reportCurrentError();
        return false;
    }
}

} // namespace vortela::platform::qt
