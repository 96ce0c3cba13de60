#include "ui/platform/VisibleTail.h"

#include <algorithm>

namespace vortela::platform {

std::size_t visibleTailStart(std::string_view text, int width, int averageCharWidth,
                             const std::function<int(std::string_view piece)>& measure) {
    const auto pieceLength =
        static_cast<std::size_t>(std::clamp(width / std::max(averageCharWidth, 1) + 1, 8, 256));
    std::size_t start = text.size();
    int measured = 0;
    while (start > 0 && measured < width) {
        std::size_t from = start > pieceLength ? start - pieceLength : 0;
        while (from > 0 && text[from - 1] == '&') {
            --from;
        }
        if (from == 0) {
            return 0; // the whole text, however wide
        }
        measured += measure(text.substr(from, start - from));
        start = from;
    }
    return start;
}

} // namespace vortela::platform
