// The Qt objects behind the widget layer's classes, for the backend itself
// and for tests that drive the window through Qt. The classes in
// ui/platform/ never show these types.
//
//   QWidget* key = widgetOf(form->btn7);      // a QPushButton named "btn7"
//   QWidget* window = windowOf(*form);
#pragma once

#include "ui/platform/TControl.h"
#include "ui/platform/TForm.h"

class QWidget;

namespace vortela::platform {

QWidget* widgetOf(const TControl& control);
QWidget* windowOf(const TForm& form);

} // namespace vortela::platform
