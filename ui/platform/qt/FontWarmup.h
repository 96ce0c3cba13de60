// Fontconfig's set-up (parsing its configuration, mapping its caches) and
// Qt's list of fonts are needed before the window can be measured, and take
// about as long as everything else between main and show(). They run on a
// thread of their own while the main thread makes the QApplication and
// builds the window:
//
//   startFontWarmup();      // before the QApplication: FcInit() on the thread
//   fontWarmupQtReady();    // once the QApplication exists: Qt's font list
//   finishFontWarmup();     // before the main thread's first font metrics
//
// Both libraries allow this: FcInit() installs its configuration with an
// atomic swap (a second caller at worst loads it twice) and every function of
// QFontDatabase is thread-safe. The main thread still waits before it uses a
// font itself, so that nothing is loaded twice, which would cost most on a
// single core. finishFontWarmup() may be called any number of times, also
// when nothing was started; a warm-up that never heard fontWarmupQtReady()
// stops after FcInit(). On a single processor nothing is started: Qt sets
// fontconfig up itself when it first needs it, as without the warm-up.
#pragma once

namespace vortela::platform::qt {

void startFontWarmup();
void fontWarmupQtReady();
void finishFontWarmup();

} // namespace vortela::platform::qt
