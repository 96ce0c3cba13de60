#include "ui/platform/qt/ErrorBox.h"

#include "ui/platform/qt/ScreenPixels.h"
#include "ui/platform/qt/X11Window.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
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

// Runs of more characters than this without a blank get a break chance
// after each character, so that word wrapping can cut them.
constexpr qsizetype longestUnbrokenRun = 20;

// A message box that stands in the middle of the screen, as the system's
// own does, not over the window it belongs to: the keys stay in sight.
class CentredBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        // The box takes its final size here, before it is mapped.
        QMessageBox::showEvent(event);
        if (const QScreen* shown = screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(shown->availableGeometry().center());
            move(frame.topLeft());
        }
    }
};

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

// The text with a break chance (a zero width space) after each character of
// a long run without blanks, which word wrapping alone would never cut.
QString wrappableText(const QString& text) {
    QString wrappable;
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        wrappable += c;
        run = c.isSpace() ? 0 : run + 1;
        const bool runGoesOn = i + 1 < text.size() && !text.at(i + 1).isSpace();
        if (run >= longestUnbrokenRun && runGoesOn && !c.isHighSurrogate()) {
            wrappable += QChar(0x200B); // zero width space
        }
    }
    return wrappable;
}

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
        CentredBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
        box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
        box.setWindowModality(Qt::ApplicationModal);
        box.setObjectName("errorBox");
        // A long message is shown whole: it wraps, inside runs of digits too.
        if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            label->setText(wrappableText(text));
            label->setAccessibleName(text);
        }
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
