#include "ui/platform/TControl.h"

#include "ui/platform/TForm.h"
#include "ui/platform/qt/Conversions.h"
#include "ui/platform/qt/FormWindow.h"
#include "ui/platform/qt/Handles.h"
#include "ui/platform/qt/Impl.h"

#include <QApplication>

namespace vortela::platform {

void ControlImplDeleter::operator()(ControlImpl* impl) const noexcept {
    delete impl;
}

void TControl::setName(std::string name) {
    name_ = std::move(name);
    impl_->widget->setObjectName(QString::fromStdString(name_));
}

void TControl::setBounds(const TBounds& bounds) {
    bounds_ = bounds;
    // In the client area, which a frame the window draws itself moves.
    const QPoint client = windowOf(form_)->contentsRect().topLeft();
    impl_->widget->setGeometry(client.x() + bounds.left, client.y() + bounds.top, bounds.width,
                               bounds.height);
}

void TControl::applyFont() {
    QWidget& widget = *impl_->widget;
    if (parentFont_) {
        // A widget with no font of its own follows the window's, as the
        // form's font changes; a control has one from setFont on.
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
