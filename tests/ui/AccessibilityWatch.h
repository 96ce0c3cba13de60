// Notes everything that asks Qt's accessibility before the first window is
// shown. Screen readers are why the program keeps its start-up order: the
// first call into Qt's accessibility makes the bridge to them, with
// synchronous D-Bus calls, and made before the main window's map request it
// holds the window back (TForm::show).
//
//   accessibility::watch();                 // first thing in main
//   TApplication application;
//   accessibility::applicationMade();       // as soon as it exists
//   application.createForm(Form1);
//   Form1->show();
//   accessibility::askedBeforeFirstShow();  // empty: nothing asked too early
//
// What it sees: every object Qt is asked to describe that it has not
// described before (queryAccessibleInterface, through a factory that Qt asks
// before any other), which every accessibility event needs too
// (updateAccessibility: an accessible name, a text, an enabled state set on a
// widget, a widget shown), and every QAccessible::isActive() from outside
// QtGui, which Qt offers no hook for: this program defines that function
// itself, ahead of Qt's, and hands each call on to Qt's. The watch ends when
// the first top-level widget gets its show event, which Qt sends right before
// it asks the window system to map the window.
#pragma once

#include <string>
#include <vector>

namespace vortela::test::accessibility {

// Starts watching. Call it before the QApplication is made.
void watch();

// Puts the watch's factory before those the application object installed,
// and starts looking for the first window's showing. Call it once the
// QApplication exists.
void applicationMade();

// Starts a new watch, until the next window's first showing.
void watchAgain();

// What was asked while the watch lasted, one line each ("isActive()",
// "describe QPushButton btn7").
std::vector<std::string> askedBeforeFirstShow();

} // namespace vortela::test::accessibility
