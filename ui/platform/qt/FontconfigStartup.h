// Fontconfig's configuration, loaded once at start-up on the main thread,
// before anything of Qt's asks for a font: the configuration FcInit() would
// make (FONTCONFIG_FILE or the system's fonts.conf, with everything it
// includes, the user's files among them), made current for the process.
//
//   qt::loadFontconfig();   // before the QApplication is made
//   FcInit();               // Qt's own call later: the configuration is there
#pragma once

namespace vortela::platform::qt {

// Loads the configuration and the font list and makes them fontconfig's
// current ones; on any failure it leaves that to FcInit(), which reports
// what is wrong and falls back to fontconfig's built-in configuration.
// Not thread-safe: call it while the program has one thread.
void loadFontconfig();

} // namespace vortela::platform::qt
