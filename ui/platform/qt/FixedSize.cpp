#include "ui/platform/qt/FixedSize.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QSize>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace vortela::platform::qt {

namespace {

constexpr Qt::WindowStates screenFilling = Qt::WindowMaximized | Qt::WindowFullScreen;

// A child of the widget, so that it goes with it.
class FixedSizeKeeper final : public QObject {
public:
    FixedSizeKeeper(QWidget& widget, QWindow& window)
        : QObject(&widget), widget_(widget), window_(window),
          wayland_(QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        window.installEventFilter(this);
        // Emitted inside QWindow::setWindowStates, right after the request
        // went to the window system and before its answer.
        connect(&window, &QWindow::windowStateChanged, this, &FixedSizeKeeper::requested);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Spontaneous: the window system's report of the state it gave the
        // window, not the program's own request.
        if ((event->type() == QEvent::WindowStateChange || event->type() == QEvent::Resize) &&
            event->spontaneous()) {
            QTimer::singleShot(0, this, &FixedSizeKeeper::settle);
        }
        return false;
    }

private:
    // A Wayland compositor ends the connection of a client whose maximised
    // or full-screen window commits a size other than the one it configured
    // (weston: "xdg_surface geometry (182 x 237) does not match the
    // configured maximized state"), and Qt's Wayland plugin (checked up to
    // 6.4.2) keeps a fixed-size window at its size when it acknowledges the
    // state. Qt's own frame draws a maximise button on every window
    // (bradient, up to 6.4.2 at least), and its click asks the compositor
    // at once. So the limits go until the window is back to normal. No
    // longer needed once a click on that button of a fixed-size window
    // under `weston --shell=desktop-shell.so` neither shows the button nor
    // ends the program without this.
    void requested(Qt::WindowState state) {
        if (wayland_ && (state & screenFilling) && !lifted_.isValid() &&
            widget_.minimumSize() == widget_.maximumSize()) {
            lifted_ = widget_.minimumSize();
            widget_.setMinimumSize(0, 0);
            widget_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
    }

    void settle() {
        const Qt::WindowStates states = window_.windowStates();
        if (states & screenFilling) {
            if (lifted_.isValid() || widget_.minimumSize() == widget_.maximumSize()) {
                window_.setWindowStates(states & ~screenFilling);
            }
        } else if (lifted_.isValid()) {
            widget_.setFixedSize(lifted_);
            lifted_ = QSize();
        } else if (widget_.minimumSize() == widget_.maximumSize() &&
                   window_.size() != widget_.minimumSize()) {
            // A manager that resizes it despite its size hints (icewm,
            // fluxbox) is asked for its size back.
            window_.resize(widget_.minimumSize());
        }
    }

    QWidget& widget_;
    QWindow& window_;
    const bool wayland_;
    // The fixed size while its limits are lifted; invalid otherwise.
    QSize lifted_;
};

} // namespace

void keepFixedSize(QWidget& window) {
    window.winId();
    if (QWindow* handle = window.windowHandle()) {
        new FixedSizeKeeper(window, *handle);
    }
}

} // namespace vortela::platform::qt
