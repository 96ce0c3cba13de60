#include "tests/fuzz/ReferenceParse.h"

#include <array>
#include <charconv>
#include <system_error>

namespace vortela::fuzz {
namespace {

// All of `digits` (at least one) as an unsigned number in `base`. from_chars
// for an unsigned type takes no sign, no blank and no prefix, so anything
// but digits stops it before the end.
std::optional<std::uint64_t> wholeNumber(std::string_view digits, int base) {
    std::uint64_t value = 0;
    const char* const end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value, base);
    if (digits.empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<std::int32_t> referenceParseOperand(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view rest = text.substr(start);

    // The longer prefix first, so that "0x1" is not read as a decimal 0
    // followed by junk.
    constexpr std::array<std::string_view, 5> hexPrefixes = {"0x", "0X", "$", "x", "X"};
    for (std::string_view prefix : hexPrefixes) {
        if (rest.starts_with(prefix)) {
            const auto bits = wholeNumber(rest.substr(prefix.size()), 16);
            if (!bits || *bits > 0xFFFF'FFFFu) {
                return std::nullopt;
            }
            // The 32-bit pattern as two's complement.
            const auto low = static_cast<std::int64_t>(*bits);
            return static_cast<std::int32_t>(low >= 0x8000'0000 ? low - 0x1'0000'0000 : low);
        }
    }

    bool negative = false;
    std::string_view digits = rest;
    if (digits.starts_with('-') || digits.starts_with('+')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    const auto magnitude = wholeNumber(digits, 10);
    if (!magnitude || *magnitude > (negative ? 2147483648u : 2147483647u)) {
        return std::nullopt;
    }
    const auto signedValue = static_cast<std::int64_t>(*magnitude);
    return static_cast<std::int32_t>(negative ? -signedValue : signedValue);
}

} // namespace vortela::fuzz
