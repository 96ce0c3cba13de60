// The frame a window draws itself where nothing else frames it as designed
// (FrameChoice.h says where): a one-pixel border and a title bar that holds
// the whole caption and a close button, nothing else: no icon, no minimise
// or maximise button, no edge to resize by. A press on the title bar hands
// the move to the compositor; the close button and Alt+F4 close the window
// as a window manager's frame would. The frame lies inside the window: the
// window's contents margins are the frame, and what the window holds goes
// in its contentsRect(). The frame never takes the keyboard focus; screen
// readers find a panel named by the caption, with a "Close" button.
//
//   qt::setFrameDrawn(window, true);   // before its native window is made
//   window.contentsRect();             // QRect(1, 26, 182, 237) for a 182 x 237 client area
#pragma once

class QWidget;

namespace vortela::platform::qt {

// Gives the top-level window its drawn frame (and the frameless hint that
// keeps any other off it), or takes both away. The frame's size is fixed
// here, from the font of the application at this time.
void setFrameDrawn(QWidget& window, bool drawn);

bool hasDrawnFrame(const QWidget& window);

} // namespace vortela::platform::qt
