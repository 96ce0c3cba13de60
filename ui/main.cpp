// The program's entry: read the decimal symbol, make the application object,
// create the main window from its design, run until it is closed.
//
// The command line is ignored. An error outside the message loop ends the
// program with exit code 1 after a last-resort box.
#include "core/Errors.h"
#include "core/NumberText.h"
#include "ui/Unit1.h"
#include "ui/platform/TApplication.h"

#include <cstdio>
#include <exception>
#include <optional>

int main() {
    using vortela::platform::showLastResortError;
    std::optional<vortela::platform::TApplication> application;
    try {
        vortela::readDecimalSeparator();
        application.emplace();
        application->setDesktopId("io.github.vortela.Vortela");
        application->initialize();
        application->createForm(vortela::Form1);
        return application->run();
    } catch (const vortela::platform::EPlatformError& error) {
        std::fprintf(stderr, "vortela: %s\n", error.what());
        return 1;
    } catch (const vortela::Exception& error) {
        showLastResortError(error.className(), error.message());
        return 1;
    } catch (const std::exception& error) {
        showLastResortError("std::exception", error.what());
        return 1;
    }
}
