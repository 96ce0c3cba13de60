// Reading a display text as a 32-bit signed integer.
//
// Grammar: blanks* ( hex-prefix hexdigit+ | sign? digit+ ), where blanks are
// code 32 only and hex-prefix is "$", "x", "X", "0x" or "0X". Decimal values
// must fit in -2^31 .. 2^31-1; hexadecimal ones in 32 bits (leading zeros do
// not count), taken as two's complement.
#include "core/Errors.h"
#include "core/NumberText.h"

namespace vortela {
namespace {

constexpr int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Hexadecimal digits from `p` to `end`; at least one, at most eight once
// leading zeros are dropped.
bool readHex(const char* p, const char* end, std::int32_t& out) {
    if (p == end) {
        return false;
    }
    std::uint32_t value = 0;
    int significant = 0;
    for (; p != end; ++p) {
        const int d = hexDigitValue(*p);
        if (d < 0) {
            return false;
        }
        if (significant > 0 || d != 0) {
            if (++significant > 8) {
                return false;
            }
        }
        value = (value << 4) | static_cast<std::uint32_t>(d);
    }
    out = static_cast<std::int32_t>(value);
    return true;
}

bool readDecimal(const char* p, const char* end, std::int32_t& out) {
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    if (p == end) {
        return false;
    }
    // Magnitude limit: 2^31 for a negative value, 2^31 - 1 otherwise.
    const std::uint64_t limit = negative ? 0x80000000u : 0x7fffffffu;
    std::uint64_t value = 0;
    for (; p != end; ++p) {
        const unsigned d = static_cast<unsigned char>(*p) - unsigned{'0'};
        if (d > 9) {
            return false;
        }
        value = value * 10 + d;
        if (value > limit) {
            return false;
        }
    }
    out = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(value))
                   : static_cast<std::int32_t>(value);
    return true;
}

bool readOperand(std::string_view text, std::int32_t& out) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && *p == ' ') {
        ++p;
    }
    if (p != end && (*p == '$' || *p == 'x' || *p == 'X')) {
        return readHex(p + 1, end, out);
    }
    if (end - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        return readHex(p + 2, end, out);
    }
    return readDecimal(p, end, out);
}

} // namespace

std::int32_t parseOperand(std::string_view text) {
    std::int32_t value = 0;
    if (!readOperand(text, value)) {
        throw invalidIntegerError(text);
    }
    return value;
}

} // namespace vortela
