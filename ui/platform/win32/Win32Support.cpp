// The catch point of every window procedure, and text conversions.
#include "core/Errors.h"
#include "ui/platform/TApplication.h"
#include "ui/platform/win32/Win32Impl.h"

namespace vortela::platform::win32 {

namespace {

// Without an application instance the error is dropped.
void report(const Exception& error) {
    if (TApplication* application = TApplication::instance()) {
        application->reportError(error);
    }
}

} // namespace

// Runs a message handler and turns an exception into a report and the result given by failed, so
// that it does not unwind into the system code that called the window procedure.
LRESULT guarded(const std::function<LRESULT()>& handling, LRESULT failed) {
    try {
        return handling();
    } catch (const Exception& error) {
        report(error);
    } catch (const std::exception& error) {
        report(Exception(error.what()));
    } catch (...) {
        report(Exception("Unknown error"));
    }
    return failed;
}

std::wstring widenAnsi(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    // The first call only measures. The length can be below the byte count: one double-byte
    // character has size 2 but length 1.
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), length);
    return wide;
}

} // namespace vortela::platform::win32
