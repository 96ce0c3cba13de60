#include "ui/platform/TextFit.h"

#include <algorithm>

namespace vortela::platform {

int fittedSize(int width, int size, int floor, const std::function<int(int size)>& widthAt) {
    for (int s = size; s > floor; --s) {
        if (widthAt(s) < width) {
            return s;
        }
    }
    return std::min(floor, size);
}

int wholeTextsSize(int width, int size, const std::vector<std::string>& texts,
                   const std::function<int(int size, std::string_view text)>& widthAt) {
    if (texts.empty()) {
        return size;
    }
    return fittedSize(width, size, 1, [&](int s) {
        int widest = 0;
        for (const std::string& text : texts) {
            widest = std::max(widest, widthAt(s, text));
        }
        return widest;
    });
}

} // namespace vortela::platform
