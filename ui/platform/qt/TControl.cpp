/*
 * Holds what controls share: a control enters its form's list when constructed, leaves it when
 * destroyed, and passes its settings on to its Qt widget. Name, bounds and font reach the widget
 * at once, while the accessible name goes through whenShown and waits for the form's first show.
 */
#include "ui/platform/TControl.h"

#include "ui/platform/TForm.h"
#include "ui/platform/qt/Conversions.h"
#include "ui/platform/qt/Impl.h"
#include "ui/platform/qt/QtForm.h"
#include "ui/platform/qt/QtHandles.h"

#include <QApplication>

namespace vortela::platform {

TControl::TControl(TForm& form, std::unique_ptr<ControlImpl> impl)
    : form_(form), impl_(std::move(impl)), font_(form.font()) {
    // Runs before the derived class's constructor body, so the form receives a control that is
    // still being built.
    form_.addControl(*this);
}

TControl::~TControl() {
    form_.removeControl(*this);
}

void TControl::setName(std::string name) {
    name_ = std::move(name);
    impl_->widget->setObjectName(QString::fromStdString(name_));
}

void TControl::setBounds(const TBounds& bounds) {
    bounds_ = bounds;
    impl_->widget->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
}

void TControl::applyFont() {
    QWidget& widget = *impl_->widget;
    if (parentFont_) {
        // An unset font follows the window's, as the form's font changes.
        widget.setFont(QFont());
        // A default palette sets no colours of its own, so those given for an earlier own font go
        // too.
        widget.setPalette(QPalette());
        return;
    }
    widget.setFont(qt::toQFont(font_));
    // The disabled group keeps the style's greyed text.
    QPalette palette = widget.palette();
    // The scheme's colour, not the one this control was last given.
    const QColor text = qt::toQColor(font_.color, QApplication::palette(&widget));
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::ButtonText, text);
    }
    widget.setPalette(palette);
}

void TControl::setAccessibleName(const std::string& name) {
    // The text is converted from UTF-8 now and kept by the deferred call, which may run after name
    // is gone.
    whenShown(form_.impl(), [widget = impl_->widget, text = QString::fromStdString(name)] {
        if (widget) {
            widget->setAccessibleName(text);
        }
    });
}

QWidget* widgetOf(const TControl& control) {
    return control.impl().widget;
}

QWidget* windowOf(const TForm& form) {
    return form.impl().window.get();
}

} // namespace vortela::platform
