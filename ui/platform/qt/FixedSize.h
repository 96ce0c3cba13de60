// A fixed-size window stays at its size whatever asks it to fill the
// screen or to take another size: a window manager that makes it
// full-screen or resizes it despite its size hints (xfwm4, KWin, icewm,
// fluxbox), or the maximise button of the frame Qt draws itself on a
// Wayland compositor that frames no windows (weston's), where the user
// asks for Qt's frame. The window goes back
// to its normal state and its size at once; on Wayland, where the compositor
// ends a client whose maximised or full-screen window keeps a size of its
// own, it first takes the size it is given.
//
//   qt::keepFixedSize(window);   // once, for a window of fixed size
#pragma once

class QWidget;

namespace vortela::platform::qt {

// Watches the window from now on; it makes the widget's native window if
// there is none yet. The watch lasts as long as the widget.
void keepFixedSize(QWidget& window);

} // namespace vortela::platform::qt
