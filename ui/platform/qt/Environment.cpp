#include "ui/platform/qt/Environment.h"

#include <QByteArray>
#include <QtGlobal>

#include <locale.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace vortela::platform::qt {

void noBusAutolaunch() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        return;
    }
    // The bus of the user's login session (systemd's), which libdbus finds
    // there by itself.
    const std::string runtime = qgetenv("XDG_RUNTIME_DIR").toStdString();
    std::error_code error;
    if (!runtime.empty() && std::filesystem::is_socket(runtime + "/bus", error)) {
        return;
    }
    // An address of no transport: connecting fails at once, and nothing is
    // launched. No process of ours reads the variable afterwards but Qt.
    qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray("disabled:"));
}

void warnIfLocaleMissing() {
    // The first of them that is set decides, as it does for the symbol.
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* name = std::getenv(variable);
        if (name == nullptr || *name == '\0') {
            continue;
        }
        // The C library's locale, as std::locale(name) would make it, but
        // without the C++ facets: building those touched a quarter of a
        // megabyte of the C++ library that nothing else at start-up needs.
        const locale_t named = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(0));
        if (named == static_cast<locale_t>(0)) {
            std::fprintf(stderr,
                         "vortela: the locale %s=%s is not installed; results use \".\" as "
                         "the decimal symbol.\n",
                         variable, name);
        } else {
            freelocale(named);
        }
        return;
    }
}

} // namespace vortela::platform::qt
