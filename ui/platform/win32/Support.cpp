// The catch point of every window procedure, and the error for a window
// that cannot be made.
#include "core/Errors.h"
#include "ui/platform/TApplication.h"
#include "ui/platform/win32/Impl.h"

#include <string>

namespace vortela::platform::win32 {

namespace {

// The system made no window for us: it has no resources left for one. The
// last-resort box names this class.
class EOutOfResources : public Exception {
public:
    using Exception::Exception;
    const char* className() const noexcept override { return "EOutOfResources"; }
};

// The system's text for an error code, without its line break, or "".
std::string systemMessage(DWORD code) {
    char text[512] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                   text, sizeof text, nullptr);
    std::string message = text;
    while (!message.empty() && static_cast<unsigned char>(message.back()) <= ' ') {
        message.pop_back();
    }
    return message;
}

} // namespace

LRESULT guarded(const std::function<LRESULT()>& handling, LRESULT failed) {
    try {
        return handling();
    } catch (...) {
        if (TApplication* application = TApplication::instance()) {
            application->reportCurrentError();
        }
    }
    return failed;
}

void throwCreationFailure(const char* what) {
    const std::string reason = systemMessage(GetLastError());
    throw EOutOfResources(reason.empty() ? std::string(what) : std::string(what) + ": " + reason);
}

} // namespace vortela::platform::win32
