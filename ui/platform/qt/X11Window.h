// What the program asks of an X11 window manager that Qt has no words for.
// Off X11 (Wayland, the offscreen platform) each does nothing.
//
//   x11::skipTaskbar(box);                   // before the box is first shown
//   x11::placeInDevicePixels(window, 377, 141);
#pragma once

class QWidget;

namespace vortela::platform::qt::x11 {

// Asks task bars and pagers to leave the window out. Call it before the
// window is first shown.
void skipTaskbar(QWidget& window);

// Puts the window's outer top-left corner at (x, y) in the screen's own
// pixels, which Qt's device-independent positions can miss by a pixel or
// more when it scales. Call it before the window is first shown.
void placeInDevicePixels(QWidget& window, int x, int y);

} // namespace vortela::platform::qt::x11
