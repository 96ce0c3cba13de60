/*
 * Passes the exception in flight to an error box and returns whatever that box throws.
 */
#include "ui/platform/CatchPoint.h"

#include "core/Errors.h"

namespace vortela::platform {

std::exception_ptr
reportCurrentException(const std::function<void(const Exception&)>& show) noexcept {
    try {
        try {
            // Rethrown so that its type picks the handler; an exception from show leaves that
            // handler and reaches the outer catch.
            throw;
        } catch (const Exception& error) {
            show(error);
        } catch (const std::exception& error) {
            show(Exception(error.what()));
        } catch (...) {
            show(Exception("Unknown error"));
        }
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

} // namespace vortela::platform
