#include "ui/platform/qt/FontconfigStartup.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>

namespace vortela::platform::qt {

namespace {

bool hasCacheDir(FcConfig* config) {
    FcStrList* dirs = FcConfigGetCacheDirs(config);
    if (dirs == nullptr) {
        return false;
    }
    const bool any = FcStrListNext(dirs) != nullptr;
    FcStrListDone(dirs);
    return any;
}

} // namespace

// This mirrors fontconfig 2.14's own loading (FcInitLoadOwnConfigAndFonts,
// which FcInit() runs): a new configuration, FcConfigParseAndLoad of the
// default file (FONTCONFIG_FILE when set: the same lookup, as the file name
// passed is null), FcConfigBuildFonts, then FcConfigSetCurrent, so that
// Qt's later FcInit() finds it made. What it leaves out is the one step
// that changes nothing a program sees: FcInit also parses, without applying
// them, the template files of conf.avail (FcConfigParseOnly of
// FC_TEMPLATEDIR, about 20 files here), only to describe the rule sets to
// configuration tools (FcConfigFileInfoIter). The rules in force, the font
// list and the caches are the ones FcInit would make.
//
// Wherever fontconfig itself would do more than that, FcInit() does it
// instead: a configuration that does not load, or names no cache folder
// (FcInit adds the default ones, and warns unless the user gave a file of
// their own), or whose fonts cannot be listed; and FC_DEBUG, whose traces
// only FcInit() switches on. A missing configuration file is not reported
// here (complain off), so FcInit() reports it once.
//
// Run on the main thread before the QApplication exists, while the process
// has no other thread: fontconfig reads the environment and the locale as
// it parses, and on a thread of its own it raced with Qt's setlocale and
// environment changes (a crash in getenv was seen).
void loadFontconfig() {
    const char* debug = std::getenv("FC_DEBUG");
    if (debug == nullptr || *debug == '\0') {
        if (FcConfig* config = FcConfigCreate(); config != nullptr) {
            const bool current = FcConfigParseAndLoad(config, nullptr, FcFalse) &&
                                 hasCacheDir(config) && FcConfigBuildFonts(config) &&
                                 FcConfigSetCurrent(config);
            // The current configuration holds a reference of its own.
            FcConfigDestroy(config);
            if (current) {
                return;
            }
        }
    }
    FcInit();
}

} // namespace vortela::platform::qt
