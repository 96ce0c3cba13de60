/*
 * Builds the exception that parseOperand throws for text it rejects.
 */
#include "core/Errors.h"

namespace vortela {

EConvertError invalidIntegerError(std::string_view text) {
    constexpr std::string_view tail = "' is not a valid integer value";
    std::string message;
    // The 1 counts the opening quote; tail carries the closing one.
    message.reserve(1 + text.size() + tail.size());
    message += '\'';
    message += text;
    message += tail;
    return EConvertError(std::move(message));
}

} // namespace vortela
