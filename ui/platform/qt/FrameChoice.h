// Who frames the program's windows: the window system, Qt, or the program.
// The program draws the frame itself (DrawnFrame.h) where Qt's own would
// stand: on a Wayland display whose compositor frames no windows (it offers
// no xdg-decoration: weston, or GNOME's mutter when the user asks for
// Wayland). Qt's frame there has minimise and maximise buttons and an icon
// on a window of fixed size, and cuts its caption. A user who picked a Qt
// decoration (QT_WAYLAND_DECORATION) or none at all
// (QT_WAYLAND_DISABLE_WINDOWDECORATION) gets that choice.
//
//   drawsOwnFrames({.wayland = true, .decorations = ServerDecorations::notOffered})
//       == true
#pragma once

#include "ui/platform/qt/DisplayStartup.h"

namespace vortela::platform::qt {

struct FrameFacts {
    // The application runs on one of Qt's Wayland platform plugins.
    bool wayland = false;
    // What the compositor answered when asked whether it frames windows.
    ServerDecorations decorations = ServerDecorations::unknown;
    // The user named a decoration plugin for Qt, or turned Qt's off.
    bool userChoseDecoration = false;
};

bool drawsOwnFrames(const FrameFacts& facts);

// The facts of the running application (after the QApplication is made)
// and its environment.
FrameFacts runningFrameFacts();

// The choice made for this run; false until it is set, once the application
// has its platform.
bool framesDrawnByProgram();
void setFramesDrawnByProgram(bool drawn);

} // namespace vortela::platform::qt
