// A finite non-zero double taken apart as significand * 2^exponent, with the
// significand normalised to 53 bits (2^52 <= significand < 2^53), subnormals
// included.
//
//   decompose(1.5) == {0x18000000000000, -52, false}
#pragma once

#include "core/UInt128.h"

#include <array>
#include <bit>
#include <cstddef>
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
// A table rather than a loop: a chain of up to 27 dependent multiplications
// on every call cost formatResult about a tenth of its time.
inline constexpr auto powersOfFive = [] {
    std::array<std::uint64_t, 28> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) {
        powers[i] = powers[i - 1] * 5;
    }
    return powers;
}();

inline constexpr std::uint64_t powerOfFive(int n) {
    return powersOfFive[static_cast<std::size_t>(n)];
}

} // namespace vortela::detail
