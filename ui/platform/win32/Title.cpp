#include "ui/platform/ApplicationTitle.h"
#include "ui/platform/win32/Handles.h"

namespace vortela::platform {

std::string windowsTitleFromPath(std::string_view path) {
    const std::string buffer(path.substr(0, maxProgramPathLength));
    // Step character by character, so that the second byte of a double-byte
    // character is never taken for a backslash or a full stop.
    const char* name = buffer.c_str();
    const char* end = nullptr;
    for (const char* p = buffer.c_str(); *p != '\0'; p = CharNextA(p)) {
        if (*p == '\\') {
            name = p + 1;
            end = nullptr;
        } else if (*p == '.' && end == nullptr) {
            end = p;
        }
    }
    std::string title(name, end != nullptr ? end : buffer.c_str() + buffer.size());
    // The first character stays as it is, even when it is two bytes long.
    const auto first = static_cast<std::size_t>(CharNextA(title.c_str()) - title.c_str());
    if (title.size() > first) {
        CharLowerBuffA(title.data() + first, static_cast<DWORD>(title.size() - first));
    }
    return title;
}

} // namespace vortela::platform
