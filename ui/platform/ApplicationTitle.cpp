#include "ui/platform/ApplicationTitle.h"

namespace vortela::platform {

std::string titleFromPath(std::string_view path, char separator) {
    std::string_view name = path.substr(0, maxProgramPathLength);
    if (const auto slash = name.rfind(separator); slash != std::string_view::npos) {
        name.remove_prefix(slash + 1);
    }
    if (const auto dot = name.find('.'); dot != std::string_view::npos) {
        name = name.substr(0, dot);
    }
    std::string title(name);
    for (std::size_t i = 1; i < title.size(); ++i) {
        if (title[i] >= 'A' && title[i] <= 'Z') {
            title[i] = static_cast<char>(title[i] - 'A' + 'a');
        }
    }
    return title;
}

} // namespace vortela::platform
