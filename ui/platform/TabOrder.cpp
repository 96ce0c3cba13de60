#include "ui/platform/TabOrder.h"

namespace vortela::platform {

std::optional<std::size_t> nextInTabOrder(std::span<const bool> canFocus,
                                          std::optional<std::size_t> from, bool forward) {
    const std::size_t n = canFocus.size();
    if (n == 0) {
        return std::nullopt;
    }
    // With no starting entry, pretend to start just before the first (or just
    // after the last), so that the first step lands on it.
    std::size_t at = from ? *from % n : (forward ? n - 1 : 0);
    for (std::size_t step = 0; step < n; ++step) {
        at = forward ? (at + 1) % n : (at + n - 1) % n;
        if (canFocus[at]) {
            return at;
        }
    }
    return std::nullopt;
}

} // namespace vortela::platform
