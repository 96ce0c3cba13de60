// What screen readers make of a LabelWidget: a status line named by the
// caption as spoken (LabelWidget::spokenText), holding one notification,
// which holds the caption once more as a static text. Each new caption shows
// the notification anew, and a screen reader presents a notification that
// shows up in a status line wherever the focus is: Orca 43 speaks the
// caption alone, without a role name, and flashes it on the braille display.
//
//   QAccessible::installFactory(labelAccessibility);
//   announceCaption(label);   // the label's parts tell of its new caption
#pragma once

#include <QString>

class QAccessibleInterface;
class QObject;

namespace vortela::platform::qt {

class LabelWidget;

// The accessibility factory for a LabelWidget and its two parts; nothing for
// any other object.
QAccessibleInterface* labelAccessibility(const QString& className, QObject* object);

// The label's name has changed: its own and its text's name-change events,
// then the notification shown.
void announceCaption(LabelWidget& label);

} // namespace vortela::platform::qt
