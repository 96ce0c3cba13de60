// The D-Bus session bus as the program finds it: the one it is given, or
// none; never one it starts itself.
//
//   qt::noBusAutolaunch();   // before the QApplication is made
#pragma once

namespace vortela::platform::qt {

// Without a session bus (DBUS_SESSION_BUS_ADDRESS unset, and no per-user bus
// in XDG_RUNTIME_DIR), libdbus would launch one for the X display on Qt's
// first call (the accessibility bridge's): a dbus-launch and a dbus-daemon
// that outlive the program. Marks the bus as absent instead. Call it before
// the QApplication is made; with a bus it changes nothing.
void noBusAutolaunch();

} // namespace vortela::platform::qt
