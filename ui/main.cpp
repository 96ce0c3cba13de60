// The program's entry: read the decimal symbol, make the application object,
// create the main window from its design, run until it is closed.
//
// The command line is ignored. An error outside the message loop, or one
// that the loop's catch points could not show, ends the program with exit
// code 1 after a last-resort box.
#include "core/NumberText.h"
#include "ui/Unit1.h"
#include "ui/platform/TApplication.h"

#include <cstdio>
#include <optional>

int main() {
    std::optional<vortela::platform::TApplication> application;
    try {
        vortela::readDecimalSeparator();
        application.emplace();
        application->setDesktopId(VORTELA_APP_ID); // the desktop file's name, from CMake
        application->initialize();
        application->createForm(vortela::Form1);
        return application->run();
    } catch (const vortela::platform::EPlatformError& error) {
        std::fprintf(stderr, "vortela: %s\n", error.what());
        return 1;
    } catch (...) {
        return vortela::platform::lastResort();
    }
}
