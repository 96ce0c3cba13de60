// Fontconfig's set-up (parsing its configuration files, mapping its caches)
// is needed before the window can be measured, and takes a good part of the
// time between main and show(). It runs on a thread of its own while the main
// thread makes the QApplication, which takes longer and, with Qt's own
// platform themes, touches no font:
//
//   startFontWarmup();      // before the QApplication: FcInit() on a thread
//   finishFontWarmup();     // once the QApplication exists: joins it
//
// So fontconfig is never used from two threads at once: nothing else in the
// program runs beside the warm-up, and whatever Qt does with fonts comes
// after the join. (Should a platform theme set fontconfig up inside the
// QApplication, FcInit() copes: it installs its configuration with an atomic
// swap, at the price of loading it twice.) Qt's own font list is left
// to the main thread: filling it on the thread too gained little, cost memory
// at the peak, and would have had two threads in QFontDatabase. On a single
// processor nothing is started, and Qt sets fontconfig up when it first needs
// it, as without the warm-up. finishFontWarmup() may be called any number of
// times, also when nothing was started.
#pragma once

namespace vortela::platform::qt {

void startFontWarmup();
void finishFontWarmup();

} // namespace vortela::platform::qt
