#include "ui/platform/qt/ScreenPixels.h"

#include "ui/platform/qt/ButtonWidget.h"
#include "ui/platform/qt/FormWindow.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>
#include <QWindow>

#include <cmath>

// Workaround qt-atspi-pixels (ScreenPixels.h), checked with Qt 6.4 only.
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
#warning                                                                                           \
    "Qt 6.5 or newer: check whether its AT-SPI bridge still reports device-independent rectangles (docs/workarounds.md, qt-atspi-pixels), then move this bound"
#endif

namespace vortela::platform::qt {

namespace {

// Qt's scale factor on X11, where the screen's pixels are the X server's;
// elsewhere (Wayland) nothing knows of global screen pixels, and the
// rectangles stay as Qt has them.
qreal scaleOf(const QWidget& widget) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return 1;
    }
    const QWidget* window = widget.window();
    const QWindow* handle = window != nullptr ? window->windowHandle() : nullptr;
    return handle != nullptr ? handle->devicePixelRatio() : widget.devicePixelRatioF();
}

int scaled(int value, qreal factor) {
    return static_cast<int>(std::lround(value * factor));
}

// The key and the error box's button: QAccessibleButton's role, name, state
// and press action, which Qt does not export to derive from.
class ButtonAccessible final : public ScreenPixelsWidget {
public:
    explicit ButtonAccessible(QAbstractButton& button)
        : ScreenPixelsWidget(&button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            QString name = widget()->accessibleName();
            if (name.isEmpty()) {
                name = button().text();
                name.remove(QRegularExpression(QStringLiteral("&(?!&)")));
            }
            return name;
        }
        return ScreenPixelsWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = ScreenPixelsWidget::state();
        s.pressed = button().isDown();
        if (const auto* push = qobject_cast<const QPushButton*>(&button())) {
            s.defaultButton = push->isDefault();
        }
        return s;
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} + ScreenPixelsWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (!widget()->isEnabled()) {
            return;
        }
        if (action == pressAction()) {
            button().animateClick();
        } else {
            ScreenPixelsWidget::doAction(action);
        }
    }

private:
    QAbstractButton& button() const { return *static_cast<QAbstractButton*>(widget()); }
};

// The error box's icon and text, as QAccessibleDisplay shows a label.
class BoxLabelAccessible final : public ScreenPixelsWidget {
public:
    explicit BoxLabelAccessible(QLabel& label)
        : ScreenPixelsWidget(&label, label.pixmap().isNull() ? QAccessible::StaticText
                                                             : QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return static_cast<QLabel*>(widget())->text();
        }
        return ScreenPixelsWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = ScreenPixelsWidget::state();
        s.readOnly = true;
        return s;
    }
};

bool inErrorBox(const QWidget& widget) {
    return qobject_cast<const QMessageBox*>(widget.window()) != nullptr;
}

// A rectangle in global device-independent pixels, in the screen's pixels
// of the screen the widget is on.
QRect toScreenPixels(const QRect& rect, const QWidget& widget) {
    const qreal factor = scaleOf(widget);
    if (factor == 1) {
        return rect;
    }
    // Qt keeps each screen's origin where it is and scales from there.
    const QScreen* screen = widget.screen();
    const QPoint origin = screen != nullptr ? screen->geometry().topLeft() : QPoint();
    const QPoint from = rect.topLeft() - origin;
    return {origin.x() + scaled(from.x(), factor), origin.y() + scaled(from.y(), factor),
            scaled(rect.width(), factor), scaled(rect.height(), factor)};
}

} // namespace

ScreenPixelsWidget::ScreenPixelsWidget(QWidget* widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role) {}

QRect ScreenPixelsWidget::rect() const {
    return toScreenPixels(QAccessibleWidget::rect(), *widget());
}

QAccessibleInterface* ScreenPixelsWidget::childAt(int x, int y) const {
    for (int i = 0; i < childCount(); ++i) {
        QAccessibleInterface* c = child(i);
        if (c != nullptr && c->isValid() && !c->state().invisible && c->rect().contains(x, y)) {
            return c;
        }
    }
    return nullptr;
}

QAccessibleInterface* screenPixelsAccessibility(const QString& className, QObject* object) {
    if (!object->isWidgetType()) {
        return nullptr;
    }
    auto& widget = *static_cast<QWidget*>(object);
    if (className == QLatin1String(FormWindow::staticMetaObject.className())) {
        // A form is a window to screen readers, not a bare client area.
        return new ScreenPixelsWidget(&widget, QAccessible::Window);
    }
    if (className == QLatin1String(ButtonWidget::staticMetaObject.className())) {
        return new ButtonAccessible(static_cast<QAbstractButton&>(widget));
    }
    if (!inErrorBox(widget)) {
        return nullptr;
    }
    if (className == QLatin1String("QMessageBox")) {
        return new ScreenPixelsWidget(&widget, QAccessible::AlertMessage);
    }
    if (className == QLatin1String("QLabel")) {
        return new BoxLabelAccessible(static_cast<QLabel&>(widget));
    }
    if (className == QLatin1String("QDialogButtonBox")) {
        return new ScreenPixelsWidget(&widget, QAccessible::Grouping);
    }
    if (className == QLatin1String("QPushButton")) {
        return new ButtonAccessible(static_cast<QAbstractButton&>(widget));
    }
    return nullptr;
}

void describeInScreenPixels(QWidget& box) {
    QList<QWidget*> widgets = box.findChildren<QWidget*>();
    widgets.prepend(&box);
    for (QWidget* widget : widgets) {
        // The next query goes through the factories again.
        if (QAccessibleInterface* described = QAccessible::queryAccessibleInterface(widget)) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(described));
        }
    }
}

} // namespace vortela::platform::qt
