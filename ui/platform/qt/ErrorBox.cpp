#include "ui/platform/qt/ErrorBox.h"

#include "ui/platform/qt/DrawnFrame.h"
#include "ui/platform/qt/FittedMessageBox.h"
#include "ui/platform/qt/FrameChoice.h"
#include "ui/platform/qt/ScreenPixels.h"
#include "ui/platform/qt/X11Window.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace vortela::platform::qt {
namespace {

// The window the last box handed the activation back to. Activation arrives
// asynchronously, so when a second error follows at once (a double click on a
// failing key) no window is active yet: that window is still the one the
// user was in.
QPointer<QWidget> reactivated;

int openBoxes = 0;

// Whatever the window manager did to the box (minimised it, say), an attempt
// to use another window of the program brings it back to the front with the
// keyboard focus: nothing else on screen answers while it is open.
class KeepInFront final : public QObject {
public:
    explicit KeepInFront(QMessageBox& box) : box_(box) { qApp->installEventFilter(this); }
    ~KeepInFront() override { qApp->removeEventFilter(this); }
    KeepInFront(const KeepInFront&) = delete;
    KeepInFront& operator=(const KeepInFront&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate && watched != &box_ &&
            watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            // After the activation has run its course, or it would take the
            // focus straight back.
            QTimer::singleShot(0, &box_, [box = &box_] {
                box->setWindowState(box->windowState() & ~Qt::WindowMinimized);
                box->show();
                box->raise();
                box->activateWindow();
            });
        }
        return false;
    }

private:
    QMessageBox& box_;
};

} // namespace

bool errorBoxOpen() {
    return openBoxes > 0;
}

void showErrorBox(const QString& text, const QString& caption, QWidget* mainWindow) {
    // A mouse action in progress (a key held down) ends here.
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    QPointer<QWidget> active = QApplication::activeWindow();
    if (!active) {
        active = reactivated;
    }
    {
        // No parent: the box's application modality is what stops the input
        // of the program's other windows meanwhile, and they keep their look
        // and their keys' states.
        FittedMessageBox box(QMessageBox::Critical, caption, text, mainWindow);
        // Modality first: setting it makes Qt take a dialog's default flags.
        box.setWindowModality(Qt::ApplicationModal);
        box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
        setFrameDrawn(box, framesDrawnByProgram());
        box.setObjectName("errorBox");
        // One program, one task-bar button: the box belongs to the main window.
        box.winId();
        if (mainWindow != nullptr && mainWindow->windowHandle() != nullptr) {
            box.windowHandle()->setTransientParent(mainWindow->windowHandle());
        }
        x11::skipTaskbar(box);
        x11::fixedDialogFrame(box);
        describeInScreenPixels(box);
        KeepInFront keeper(box);
        ++openBoxes;
        box.exec();
        --openBoxes;
    }
    reactivated = active;
    if (active) {
        active->activateWindow();
    }
}

} // namespace vortela::platform::qt
