// Fontconfig's set-up (parsing its configuration files, mapping its caches)
// is needed before the window can be measured, and takes a good part of the
// time between main and show(). It runs on a thread of its own while the main
// thread makes the QApplication:
//
//   startFontWarmup();      // before the QApplication: FcInit() on a thread
//   finishFontWarmup();     // before the main thread's first font metrics
//
// FcInit() installs its configuration with an atomic swap, so a second caller
// would at worst load it twice; the main thread waits for the warm-up before
// it touches a font, so that nothing is loaded twice, which would cost most on
// a single core. Qt's own font list is left to the main thread: filling it on
// the thread too gained little more (the window is built in well under a
// millisecond), cost memory at the peak, and would have had two threads in
// QFontDatabase. On a single processor nothing is started, and Qt sets
// fontconfig up when it first needs it, as without the warm-up.
// finishFontWarmup() may be called any number of times, also when nothing was
// started.
#pragma once

namespace vortela::platform::qt {

void startFontWarmup();
void finishFontWarmup();

} // namespace vortela::platform::qt
