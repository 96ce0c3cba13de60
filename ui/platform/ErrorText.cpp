/*
 * Composes the texts of the error box and the last-resort box.
 */
#include "ui/platform/ErrorText.h"

namespace vortela::platform {

std::string errorBoxText(std::string_view message) {
    std::string text(message);
    // The cast makes bytes above 127, as in UTF-8 letters, count as greater than the full stop.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return text;
}

std::string lastResortText(std::string_view className, std::string_view message,
                           std::string_view programPath, char separator) {
    // Without a separator rfind gives npos, and adding 1 wraps to 0, so the whole path is used.
    const std::string_view module = programPath.substr(programPath.rfind(separator) + 1);
    std::string text = "Exception ";
    text.append(className).append(" in module ").append(module).append(".\n").append(message);
    return text;
}

} // namespace vortela::platform
