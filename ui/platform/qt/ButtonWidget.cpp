#include "ui/platform/qt/ButtonWidget.h"

#include "ui/platform/ReadableColours.h"
#include "ui/platform/TButton.h"
#include "ui/platform/qt/Conversions.h"
#include "ui/platform/qt/ErrorBox.h"
#include "ui/platform/qt/FormWindow.h"
#include "ui/platform/qt/Impl.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include <cstdint>

namespace vortela::platform::qt {

ButtonWidget::ButtonWidget(TButton& owner, FormWindow& form)
    : QPushButton(&form), owner_(owner), form_(form) {
    // Tab focus only: Qt would give the focus to a press of any mouse
    // button, where only the left one's gives it (mousePressEvent).
    setFocusPolicy(Qt::TabFocus);
    // Not a dialog's auto-default button: Enter is the form's business.
    setAutoDefault(false);
}

bool ButtonWidget::event(QEvent* event) {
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

void ButtonWidget::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    if (!hasFocus()) {
        return;
    }
    const QPalette& colours = palette();
    const TRgb face = toRgb(colours.color(QPalette::Button));
    const TRgb window = toRgb(colours.color(QPalette::Window));
    const TRgb text = toRgb(colours.color(QPalette::ButtonText));
    // The style draws its outline in the highlight, darkened (Fusion: by
    // 125 %); both must stand out for the style's own cue to be enough.
    const QColor highlight = colours.color(QPalette::Highlight);
    const TRgb outline = toRgb(highlight.darker(125));
    if (focusCueColour(face, window, toRgb(highlight), text) == toRgb(highlight) &&
        focusCueColour(face, window, outline, text) == outline) {
        return;
    }
    const TRgb cue = focusCueColour(face, window, outline, text);
    // Two pixels wide, where the style draws its outline.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(cue.red, cue.green, cue.blue), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 2, 2);
}

void ButtonWidget::schemeChanged() {
    // A font of its own holds a colour of the scheme, resolved when set.
    if (!owner_.parentFont()) {
        owner_.setFont(owner_.font());
    }
}

void ButtonWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
    }
    QPushButton::mousePressEvent(event);
}

void ButtonWidget::focusInEvent(QFocusEvent* event) {
    form_.keyFocused(*this);
    setDefault(true);
    QPushButton::focusInEvent(event);
}

void ButtonWidget::focusOutEvent(QFocusEvent* event) {
    // An inactive window still has its focused key, and keeps its look.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        setDefault(false);
    }
    QPushButton::focusOutEvent(event);
}

ButtonWidget& buttonWidget(const TButton& button) {
    return static_cast<ButtonWidget&>(*button.impl().widget);
}

} // namespace vortela::platform::qt
