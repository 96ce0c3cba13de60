#include "ui/platform/qt/FixedSize.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QSize>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGlobal>

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
#warning                                                                                           \
    "Qt 6.5 or newer: check whether its Wayland plugin still keeps a fixed-size window at its size when maximised (docs/workarounds.md, qt-wayland-fixed-maximise), then move this bound"
#endif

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
        if (event->spontaneous() && event->type() == QEvent::WindowStateChange) {
            QTimer::singleShot(0, this, &FixedSizeKeeper::settleState);
        } else if (event->spontaneous() && event->type() == QEvent::Resize) {
            QTimer::singleShot(0, this, &FixedSizeKeeper::settleSize);
        }
        return false;
    }

private:
    // Workaround qt-wayland-fixed-maximise: Qt's Wayland plugin keeps a
    // fixed-size window at its size when it acknowledges a maximised or
    // full-screen state, and a compositor then ends the connection (weston:
    // "xdg_surface geometry (182 x 237) does not match the configured
    // maximized state"); the frame Qt draws itself shows a maximise button
    // on every window, whose click asks the compositor at once. So the
    // limits go until the window is back to normal.
    //   Versions: Qt 6.4 (Debian 12's qt6-wayland 6.4.2); newer unchecked
    //     (guarded below).
    //   Upstream: none found.
    //   No longer needed when: with this lifting left out, the weston test
    //     (ctest --preset ci -R e2e_wayland_frame) still passes.
    void requested(Qt::WindowState state) {
        if (wayland_ && (state & screenFilling) && !lifted_.isValid() && fixed()) {
            lifted_ = widget_.minimumSize();
            widget_.setMinimumSize(0, 0);
            widget_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
    }

    // After the window system's report of a state: only then is a state
    // the program asked for in place.
    void settleState() {
        const Qt::WindowStates states = window_.windowStates();
        if (states & screenFilling) {
            if (lifted_.isValid() || fixed()) {
                window_.setWindowStates(states & ~screenFilling);
            }
        } else if (lifted_.isValid()) {
            widget_.setFixedSize(lifted_);
            lifted_ = QSize();
        }
    }

    // A manager that resizes it despite its size hints (icewm, fluxbox) is
    // asked for its size back.
    void settleSize() {
        if (fixed() && !(window_.windowStates() & screenFilling) &&
            window_.size() != widget_.minimumSize()) {
            window_.resize(widget_.minimumSize());
        }
    }

    bool fixed() const { return widget_.minimumSize() == widget_.maximumSize(); }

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
