#include "ui/platform/qt/QtApplication.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace vortela::platform::qt {
namespace {

// The window the last box handed the activation back to. Activation arrives
// asynchronously, so when a second error follows at once (a double click on a
// failing key) no window is active yet: that window is still the one the
// user was in.
QPointer<QWidget> reactivated;

} // namespace

void showErrorBox(const QString& text, const QString& caption) {
    // A mouse action in progress (a key held down) ends here.
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    QPointer<QWidget> active = QApplication::activeWindow();
    if (!active) {
        active = reactivated;
    }
    std::vector<QPointer<QWidget>> disabled;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->isEnabled() && window->windowType() != Qt::Desktop) {
            disabled.emplace_back(window);
            window->setEnabled(false);
        }
    }
    {
        // No parent: a child of a disabled window would be disabled with it.
        QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
        box.setWindowModality(Qt::ApplicationModal);
        box.setObjectName("errorBox");
        box.exec();
    }
    for (const QPointer<QWidget>& window : disabled) {
        if (window) {
            window->setEnabled(true);
        }
    }
    reactivated = active;
    if (active) {
        active->activateWindow();
    }
}

} // namespace vortela::platform::qt
