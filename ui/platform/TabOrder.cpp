#include "ui/platform/TabOrder.h"

#include "ui/platform/TForm.h"

#include <memory>
#include <vector>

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

TButton* nextInTabOrder(const TForm& form, const TButton* from, bool forward,
                        const std::function<bool(const TButton&)>& canFocus) {
    const std::vector<TButton*> order = form.tabOrderList();
    // Not a std::vector<bool>: that has no contiguous storage to span over.
    const auto focusable = std::make_unique<bool[]>(order.size());
    std::optional<std::size_t> start;
    for (std::size_t i = 0; i < order.size(); ++i) {
        focusable[i] = canFocus(*order[i]);
        if (order[i] == from) {
            start = i;
        }
    }
    const auto next =
        nextInTabOrder(std::span<const bool>(focusable.get(), order.size()), start, forward);
    return next ? order[*next] : nullptr;
}

} // namespace vortela::platform
