// A finite non-zero double taken apart as significand * 2^exponent, with the
// significand normalised to 53 bits (2^52 <= significand < 2^53), subnormals
// included.
//
//   decompose(1.5) == {0x18000000000000, -52, false}
#pragma once

#include "core/UInt128.h"

#include <bit>
#include <cstdint>

namespace vortela::detail {

struct BinaryDouble {
    std::uint64_t significand;
    int exponent;
    bool negative;
};

inline BinaryDouble decompose(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
    int exponent = 0;
    if (biased == 0) {
        const int shift = 53 - bitLength(significand);
        significand <<= shift;
        exponent = -1074 - shift;
    } else {
        significand |= std::uint64_t{1} << 52;
        exponent = biased - 1075;
    }
    return {significand, exponent, negative};
}

// 5^n for 0 <= n <= 27, every one below 2^63.
inline constexpr std::uint64_t powerOfFive(int n) {
    std::uint64_t p = 1;
    for (int i = 0; i < n; ++i) {
        p *= 5;
    }
    return p;
}

} // namespace vortela::detail
