#include "ui/platform/qt/QtApplication.h"

#include "core/NumberText.h"
#include "ui/platform/TApplication.h"

namespace vortela::platform::qt {

QtApplication::QtApplication(TApplication& owner, int& argc, char** argv)
    : QApplication(argc, argv), owner_(owner) {}

bool QtApplication::notify(QObject* receiver, QEvent* event) {
    // The application object hears of every change of the locale first;
    // the windows' own LocaleChange events follow from it.
    if (event->type() == QEvent::LocaleChange && receiver == this) {
        readDecimalSeparator();
    }
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        owner_.reportCurrentError();
        return false;
    }
}

} // namespace vortela::platform::qt
