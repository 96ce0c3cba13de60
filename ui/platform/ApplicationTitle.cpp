/*
 * Turns a program path into a title by cutting it down to the bare file name and lowering the
 * letters after the first.
 */
#include "ui/platform/ApplicationTitle.h"

namespace vortela::platform {

std::string asciiLowerAfterFirst(std::string_view name) {
    std::string lowered(name);
    // Starting at 1 keeps the first character's case and skips an empty name.
    for (std::size_t i = 1; i < lowered.size(); ++i) {
        if (lowered[i] >= 'A' && lowered[i] <= 'Z') {
            lowered[i] = static_cast<char>(lowered[i] - 'A' + 'a');
        }
    }
    return lowered;
}

std::string titleFromPath(std::string_view path, char separator, LowerAfterFirst lowerAfterFirst) {
    std::string_view name = path.substr(0, maxProgramPathLength);
    if (const auto slash = name.rfind(separator); slash != std::string_view::npos) {
        name.remove_prefix(slash + 1);
    }
    // A name that begins with a full stop gives an empty title.
    if (const auto dot = name.find('.'); dot != std::string_view::npos) {
        name = name.substr(0, dot);
    }
    return lowerAfterFirst(name);
}

} // namespace vortela::platform
