/*
 * Quotes a text for failure messages in printable ASCII: a"b comes out as "a\x22b", its inner
 * quote escaped so that it cannot pass for the end.
 */
#include "tests/fuzz/FuzzCheck.h"

namespace vortela::fuzz {

std::string quoted(std::string_view text) {
    constexpr char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : text) {
        // A plain char may be signed; without the cast, a byte from 0x80 up could index hex with a
        // negative number.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f || c == '"' || c == '\\') {
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace vortela::fuzz
