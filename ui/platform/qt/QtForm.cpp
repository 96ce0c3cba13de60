#include "ui/platform/qt/QtForm.h"

#include "ui/platform/TApplication.h"
#include "ui/platform/TButton.h"
#include "ui/platform/TForm.h"
#include "ui/platform/TabOrder.h"
#include "ui/platform/qt/Impl.h"
#include "ui/platform/qt/QtButton.h"
#include "ui/platform/qt/QtHandles.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace vortela::platform::qt {

namespace {

QtButton* keyOf(const TButton& button) {
    return static_cast<QtButton*>(widgetOf(button));
}

} // namespace

QtForm::QtForm(TForm& owner) : owner_(owner) {
    // The window holds the focus itself while no key has it; it never takes
    // it by Tab or a click.
    setFocusPolicy(Qt::NoFocus);
}

void QtForm::schemeChanged() {
    // The window's colour is the scheme's, resolved when it was set.
    owner_.setColor(owner_.impl().color);
}

QtButton* QtForm::focusedKey() const {
    return qobject_cast<QtButton*>(focusWidget());
}

bool QtForm::dialogKeyPress(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    QtButton* focused = focusedKey();
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
            const bool backward =
                event->key() == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier);
            moveFocus(!backward);
        }
        return true;
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Up:
        // Up and Down follow the tab order too, not the grid.
        if (!(modifiers & Qt::AltModifier) && focused != nullptr) {
            moveFocus(event->key() == Qt::Key_Right || event->key() == Qt::Key_Down);
        }
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Every auto-repeat clicks again, as holding Enter in a dialog does.
        if (!(modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) &&
            focused != nullptr) {
            focused->click();
        }
        return true;
    case Qt::Key_Space:
        return focused == nullptr;
    default:
        // Escape, typed characters and the rest: no key is a cancel key and
        // no caption holds an accelerator.
        return true;
    }
}

void QtForm::moveFocus(bool forward) {
    const std::vector<TButton*> order = owner_.tabOrderList();
    // Not a std::vector<bool>: that has no contiguous storage to span over.
    const auto canFocus = std::make_unique<bool[]>(order.size());
    std::optional<std::size_t> from;
    // With no key focused, Tab starts at the first key and Shift+Tab at the last.
    const QtButton* focused = focusedKey();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const QtButton* key = keyOf(*order[i]);
        canFocus[i] = key->isEnabled() && key->isVisibleTo(this);
        if (key == focused) {
            from = i;
        }
    }
    if (const auto next =
            nextInTabOrder(std::span<const bool>(canFocus.get(), order.size()), from, forward)) {
        keyOf(*order[*next])->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }
}

void QtForm::keyFocused(QtButton& key) {
    remembered_ = &key;
}

void QtForm::keyDisabling(QtButton& key) {
    if (focusWidget() == &key) {
        // Qt would pass the focus on to the next widget; the window keeps it
        // instead, so that no key is focused until the user picks one.
        setFocus(Qt::OtherFocusReason);
    }
    if (remembered_ == &key) {
        remembered_ = nullptr;
    }
}

void QtForm::restoreFocus() {
    QtButton* target = remembered_;
    if (target == nullptr || !target->isEnabled()) {
        target = nullptr;
        for (TButton* button : owner_.tabOrderList()) {
            QtButton* key = keyOf(*button);
            if (key->isEnabled() && key->isVisibleTo(this)) {
                target = key;
                break;
            }
        }
    }
    if (target != nullptr) {
        target->setFocus(Qt::ActiveWindowFocusReason);
    }
}

bool QtForm::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        // Keys reach the window itself only while no key is focused.
        if (dialogKeyPress(static_cast<QKeyEvent*>(event))) {
            return true;
        }
        break;
    case QEvent::WindowActivate:
        // Qt restores the window's last focus widget after this event; the
        // choice made here is that widget by then.
        restoreFocus();
        break;
    case QEvent::EnabledChange:
        // Made active while disabled (an error box closing hands the
        // activation back before the window is enabled again), the window
        // could give its key no focus then; it does once enabled, and so
        // screen readers hear where the focus is, not just the window.
        if (isEnabled() && isActiveWindow() && focusedKey() == nullptr) {
            restoreFocus();
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool QtForm::focusNextPrevChild(bool next) {
    // Anything in Qt that moves the focus along the chain follows the tab
    // order of the keys.
    moveFocus(next);
    return true;
}

void QtForm::closeEvent(QCloseEvent* event) {
    event->accept();
    // The main form's end is the program's end, whatever else is open.
    if (owner_.application().mainForm() == &owner_) {
        QCoreApplication::exit(0);
    }
}

} // namespace vortela::platform::qt
