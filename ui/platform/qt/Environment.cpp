#include "ui/platform/qt/Environment.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <stdexcept>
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
        try {
            const std::locale named(name);
        } catch (const std::runtime_error&) {
            std::fprintf(stderr,
                         "vortela: the locale %s=%s is not installed; results use \".\" as "
                         "the decimal symbol.\n",
                         variable, name);
        }
        return;
    }
}

} // namespace vortela::platform::qt
