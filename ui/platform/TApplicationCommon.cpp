// The parts of TApplication that every backend shares: the one policy of
// its catch points.
#include "core/Errors.h"
#include "ui/platform/CatchPoint.h"
#include "ui/platform/TApplication.h"

#include <utility>

namespace vortela::platform {

void TApplication::handleEvent(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        reportCurrentError();
    }
}

void TApplication::reportCurrentError() noexcept {
    std::exception_ptr failed =
        reportCurrentException([this](const Exception& error) { reportError(error); });
    if (failed) {
        // The first failure is the one to name; a later one is its echo.
        if (!escaped_) {
            escaped_ = std::move(failed);
        }
        endLoop();
    }
}

void TApplication::rethrowEscaped() {
    if (escaped_) {
        std::rethrow_exception(std::exchange(escaped_, nullptr));
    }
}

int lastResort() noexcept {
    try {
        try {
            throw;
        } catch (const Exception& error) {
            showLastResortError(error.className(), error.message());
        } catch (const std::exception& error) {
            showLastResortError("std::exception", error.what());
        } catch (...) {
            showLastResortError("unknown", "Unknown error");
        }
    } catch (...) {
        // Not even the box: the exit code is all that is left to say it.
    }
    return 1;
}

} // namespace vortela::platform
