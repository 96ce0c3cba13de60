// What every catch point around the handling of an event does with the
// exception in flight, on every backend: the program's own errors are shown
// as they are, any other standard exception by its what(), anything else as
// "Unknown error". Showing it can fail in turn (no memory left for the box);
// that failure goes no further either, it is handed back so that the loop
// can end with it and the program's last resort can name it.
//
//   catch (...) {
//       if (std::exception_ptr failed = reportCurrentException(show)) {
//           escaped_ = failed; // rethrown once the loop has ended
//           endLoop();
//       }
//   }
// (TApplication::reportCurrentError is that catch point's body.)
#pragma once

#include <exception>
#include <functional>

namespace vortela {
class Exception;
}

namespace vortela::platform {

// Call only inside a catch handler. `show` is the error box; what it throws
// is returned, and nothing is returned once it has shown the error.
std::exception_ptr
reportCurrentException(const std::function<void(const Exception&)>& show) noexcept;

} // namespace vortela::platform
