#include "ui/platform/qt/SessionBus.h"

#include <QByteArray>
#include <QtGlobal>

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

} // namespace vortela::platform::qt
