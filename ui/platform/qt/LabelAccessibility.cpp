/*
 * Builds a three-level accessibility tree (label, notification, text) from a single painted
 * widget, by giving interfaces of their own to two plain QObjects that the label holds. The
 * factory tells these two apart by identity with the label's notice() and spoken(), since their
 * class name is only QObject. The interfaces hold no pointers to one another: each step up or down
 * goes through Qt's query, which comes back to the factory, so it has to be installed for the tree
 * to hang together. Names are computed from the label on each request, so announceCaption sends
 * events without any text.
 */
#include "ui/platform/qt/LabelAccessibility.h"

#include "ui/platform/qt/QtLabel.h"
#include "ui/platform/qt/ScreenPixels.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>

namespace vortela::platform::qt {

namespace {

// Qt caches the interface per object and owns it, so callers must not delete the result.
QAccessibleInterface* accessibleOf(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// The label itself. It is named by its caption too, so that what reads the
// window rather than waiting for announcements (Orca's command that reads
// the status bar, its flat review) reads the display.
class LabelAccessible final : public ScreenPixelsWidget {
public:
    explicit LabelAccessible(QtLabel& label) : ScreenPixelsWidget(&label, QAccessible::StatusBar) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return label().spokenText();
        }
        return ScreenPixelsWidget::text(t);
    }

    // The notification is no widget, so QAccessibleWidget would not count it among its children;
    // the count, child() and indexOfChild() have to agree on it.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? accessibleOf(&label().notice()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && child->object() == &label().notice() ? 0 : -1;
    }
    // The parts report the label's own rectangle, so the inherited search would find the
    // notification at every point of the label.
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

private:
    QtLabel& label() const { return *static_cast<QtLabel*>(widget()); }
};

// A part of the label, where the label is and in its state: the
// notification (its parent the label, its child the text) or the text.
class PartAccessible final : public QAccessibleObject {
public:
    PartAccessible(QObject& part, QtLabel& label, QAccessible::Role role)
        : QAccessibleObject(&part), label_(label), role_(role) {}

    QAccessible::Role role() const override { return role_; }
    QAccessible::State state() const override { return accessibleOf(&label_)->state(); }
    // Asked of the label's interface, so it comes already converted to screen pixels.
    QRect rect() const override { return accessibleOf(&label_)->rect(); }
    QString text(QAccessible::Text t) const override {
        // The notification itself stays nameless; only the text below it carries the caption.
        return role_ == QAccessible::StaticText && t == QAccessible::Name ? label_.spokenText()
                                                                          : QString();
    }

    QAccessibleInterface* parent() const override {
        return accessibleOf(isNotice() ? static_cast<QObject*>(&label_) : &label_.notice());
    }
    int childCount() const override { return isNotice() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return isNotice() && index == 0 ? accessibleOf(&label_.spoken()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return isNotice() && child != nullptr && child->object() == &label_.spoken() ? 0 : -1;
    }

private:
    bool isNotice() const { return role_ == QAccessible::Notification; }

    QtLabel& label_;
    QAccessible::Role role_;
};

} // namespace

QAccessibleInterface* labelAccessibility(const QString& className, QObject* object) {
    if (className == QLatin1String(QtLabel::staticMetaObject.className()) &&
        object->isWidgetType()) {
        return new LabelAccessible(*static_cast<QtLabel*>(object));
    }
    // Qt tries an object's base class names too, so many unrelated objects arrive here as QObject;
    // the parent and identity checks turn them away.
    if (className == QLatin1String(QObject::staticMetaObject.className())) {
        if (auto* label = qobject_cast<QtLabel*>(object->parent())) {
            if (object == &label->notice()) {
                return new PartAccessible(*object, *label, QAccessible::Notification);
            }
            if (object == &label->spoken()) {
                return new PartAccessible(*object, *label, QAccessible::StaticText);
            }
        }
    }
    return nullptr;
}

void announceCaption(QtLabel& label) {
    QAccessibleEvent labelRenamed(&label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&labelRenamed);
    QAccessibleEvent textRenamed(&label.spoken(), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&textRenamed);
    // Sent last, so that the new name has been told before the notification shows up.
    QAccessibleEvent shown(&label.notice(), QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace vortela::platform::qt
