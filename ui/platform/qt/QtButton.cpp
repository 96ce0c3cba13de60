#include "ui/platform/qt/QtButton.h"

#include "ui/platform/TButton.h"
#include "ui/platform/qt/QtApplication.h"
#include "ui/platform/qt/QtForm.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace vortela::platform::qt {

QtButton::QtButton(TButton& owner, QtForm& form) : QPushButton(&form), owner_(owner), form_(form) {
    // Tab focus only: Qt would give the focus to a press of any mouse
    // button, where only the left one's gives it (mousePressEvent).
    setFocusPolicy(Qt::TabFocus);
    // Not a dialog's auto-default button: Enter is the form's business.
    setAutoDefault(false);
}

bool QtButton::event(QEvent* event) {
    // The error box's modality keeps the system's input away; input handed
    // to a key directly is turned away here, as a disabled window would.
    if (errorBoxOpen()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return true;
        default:
            break;
        }
    }
    // Before QWidget::event, which would take Tab and Shift+Tab for itself,
    // and QAbstractButton, which knows only Left and Right.
    if (event->type() == QEvent::KeyPress && form_.dialogKeyPress(static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return QPushButton::event(event);
}

void QtButton::schemeChanged() {
    // A font of its own holds a colour of the scheme, resolved when set.
    if (!owner_.parentFont()) {
        owner_.setFont(owner_.font());
    }
}

void QtButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
    }
    QPushButton::mousePressEvent(event);
}

void QtButton::focusInEvent(QFocusEvent* event) {
    form_.keyFocused(*this);
    setDefault(true);
    QPushButton::focusInEvent(event);
}

void QtButton::focusOutEvent(QFocusEvent* event) {
    // An inactive window still has its focused key, and keeps its look.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        setDefault(false);
    }
    QPushButton::focusOutEvent(event);
}

} // namespace vortela::platform::qt
