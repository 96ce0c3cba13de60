// The floor: the least a program can do to put a painted window on an X screen.
// runFloorWindow() opens the display, creates a window without a background (so the server paints
// nothing on map), maps it and fills it with one request on each Expose — the first is the paint
// that is measured — until it is killed. The helper runs it in a child that it execs afresh, so the
// floor pays for exec, the dynamic loader and Xlib's start-up like any other program.
// Example: `first-paint --floor` runs `first-paint --floor-window` in its child, which calls
//   return startup::runFloorWindow();
#pragma once

namespace startup {

int runFloorWindow();

} // namespace startup
