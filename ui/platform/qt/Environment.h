// What the program makes of its environment before Qt starts: the D-Bus
// session bus it is given, or none, never one it starts itself; and a word
// on standard error when the locale it is told to use is missing.
//
//   qt::noBusAutolaunch();      // before the QApplication is made
//   qt::warnIfLocaleMissing();
#pragma once

namespace vortela::platform::qt {

// Without a session bus (DBUS_SESSION_BUS_ADDRESS unset, and no per-user bus
// in XDG_RUNTIME_DIR), libdbus would launch one for the X display on Qt's
// first call (the accessibility bridge's): a dbus-launch and a dbus-daemon
// that outlive the program. Marks the bus as absent instead. Call it before
// the QApplication is made; with a bus it changes nothing.
void noBusAutolaunch();

// The decimal symbol comes from the locale that LC_ALL, LC_NUMERIC or LANG
// names; one that is not installed gives "." without a sound. Says so on
// standard error, for whoever started the program from a terminal.
void warnIfLocaleMissing();

} // namespace vortela::platform::qt
