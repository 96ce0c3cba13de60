// What the program asks of an X11 window manager that Qt has no words for.
// Off X11 (Wayland, the offscreen platform) each does nothing.
//
//   x11::skipTaskbar(box);                   // before the box is first shown
//   x11::fixedDialogFrame(window);           // likewise
//   x11::placeInDevicePixels(window, 377, 141);
//   x11::detectableAutoRepeat();            // Space held down clicks once
//   x11::onDestroyedByOthers(window, [] { ... });
#pragma once

#include <functional>

class QWidget;

namespace vortela::platform::qt::x11 {

// Asks task bars and pagers to leave the window out. Call it before the
// window is first shown.
void skipTaskbar(QWidget& window);

// Asks for the frame of a fixed-size dialog: a title bar with the caption
// and a close button, a border, no window menu, minimise or maximise button
// and no resizing. The window keeps its type (a normal window keeps its
// task-bar entry and its place in Alt+Tab). Call it before the window is
// first shown, after its flags are set.
// Workaround qt-xcb-motif-hints: Qt's xcb plugin asks for the Motif resize
// handles, the resize function and the window-menu button for every window
// with a title, whatever its flags and size limits: xfwm4 then shows a
// window menu (the program's icon) in the title bar, icewm offers to resize.
//   Versions: Qt 6.4 (Debian 12's 6.4.2); newer unchecked (X11Window.cpp
//     says so at build time).
//   Upstream: none found.
//   No longer needed when: with this call left out, the frame tests
//     (ctest --preset ci -R e2e_frame_) still pass and frames/frame-xfwm4.png
//     shows no icon.
void fixedDialogFrame(QWidget& window);

// Puts the window's outer top-left corner at (x, y) in the screen's own
// pixels, which Qt's device-independent positions can miss by a pixel or
// more when it scales. Call it before the window is first shown.
void placeInDevicePixels(QWidget& window, int x, int y);

// Asks the X server to send a held key's auto-repeat as presses alone, with
// no release between them, so that only the key's real release is one.
// Call it once the connection is open; it holds for all of the program's
// windows. With VORTELA_REPORT_AUTO_REPEAT set, the program ends by saying on
// standard error whether the server still holds the setting for its
// connection ("vortela: detectable auto-repeat on"), for the tests.
// Workaround qt-xcb-auto-repeat: Qt's xcb plugin tells the server's
// release-press pairs of a held key from real releases only while both are
// already queued, which on a busy machine they often are not: Space, which
// clicks on its release, would click again and again.
//   Versions: Qt 6.4 (Debian 12's 6.4.2); newer unchecked (X11Window.cpp
//     says so at build time).
//   Upstream: none found.
//   No longer needed when: with this request left out, the Space-held test
//     (ctest --preset ci -R e2e_settings_keyboard) still clicks once, every
//     core kept busy (its check of the setting itself goes with the request).
void detectableAutoRepeat();

// Calls `destroyed` when another X client destroys the window (xdotool
// windowclose, say). The watch lasts as long as the widget, whether its
// window exists yet or not.
// Workaround qt-xcb-foreign-destroy: Qt's xcb plugin takes no notice of a
// top-level window destroyed by another client: the widget stays, visible
// to Qt, with no window on the screen, and the program never ends.
//   Versions: Qt 6.4 (Debian 12's 6.4.2); newer unchecked (X11Window.cpp
//     says so at build time).
//   Upstream: none found.
//   No longer needed when: with this watch left out, the lifetime test
//     (ctest --preset ci -R e2e_lifetime) still sees the program end with exit code
//     1 after xdotool windowclose.
void onDestroyedByOthers(QWidget& window, std::function<void()> destroyed);

} // namespace vortela::platform::qt::x11
