// The error box: a modal stop box with one OK button, transient for the
// main window (if there is one yet) and left out of task bars. While it is
// open no other window of the program takes input, yet each keeps its look,
// and trying to use one brings the box back to the front. A text of any
// length fits the screen (see FittedMessageBox). Returns once the user has
// closed it.
//
//   showErrorBox("Floating point division by zero.", "Vortela", mainWindow);
#pragma once

#include <QString>

class QWidget;

namespace vortela::platform::qt {

void showErrorBox(const QString& text, const QString& caption, QWidget* mainWindow);

// Whether an error box is open; no key takes a click meanwhile.
bool errorBoxOpen();

} // namespace vortela::platform::qt
