// The portable 128-bit arithmetic must agree with the compiler's own, since
// MSVC builds use only the portable one.
#include "core/UInt128.h"

#include <gtest/gtest.h>

#include <random>

namespace vortela {
namespace {

TEST(UInt128, PortableMultiplyEdges) {
    constexpr std::uint64_t max = ~std::uint64_t{0};
    // (2^64 - 1)^2 = (2^64 - 2) * 2^64 + 1, the largest product there is.
    EXPECT_EQ(portable::mul64(max, max), (U128{max - 1, 1}));
    // 2^63 * 6 = 3 * 2^64, so the product lies wholly in the high word.
    EXPECT_EQ(portable::mul64(std::uint64_t{1} << 63, 6), (U128{3, 0}));
    EXPECT_EQ(portable::mul64(0, max), (U128{0, 0}));
    EXPECT_EQ(portable::mul64(0xffffffffu, 0xffffffffu), (U128{0, 0xfffffffe00000001u}));
}

TEST(UInt128, PortableDivideEdges) {
    std::uint64_t rem = 0;
    EXPECT_EQ(portable::div64({0, 100}, 7, rem), 14u);
    EXPECT_EQ(rem, 2u);
    // The largest quotient: d * 2^64 - 1 = d * (2^64 - 1) + (d - 1).
    constexpr std::uint64_t d = 0x8000000000000001u;
    EXPECT_EQ(portable::div64({d - 1, ~std::uint64_t{0}}, d, rem), ~std::uint64_t{0});
    EXPECT_EQ(rem, d - 1);
}

TEST(UInt128, ShiftsAndBitLength) {
    // 2^64 + 2^63, or 3 * 2^63: the two set bits, 64 and 63, straddle the word boundary.
    const U128 v{0x1, 0x8000000000000000u};
    EXPECT_EQ(bitLength(v), 65);
    EXPECT_EQ(bitLength(U128{0, 0}), 0);
    EXPECT_EQ(shiftLeft(v, 1), (U128{3, 0}));
    // Bit 64 leaves the top and is lost; bit 63 becomes bit 127.
    EXPECT_EQ(shiftLeft(v, 64), (U128{0x8000000000000000u, 0}));
    EXPECT_EQ(shiftRight(v, 63), (U128{0, 3}));
    EXPECT_EQ(shiftRight(v, 64), (U128{0, 1}));
    // A count of 64 covers bits 0 to 63 and so meets bit 63; a count of 63 stops just short of it.
    EXPECT_TRUE(lowBitsSet(v, 64));
    EXPECT_FALSE(lowBitsSet(v, 63));
    EXPECT_TRUE(lowBitsSet(U128{1, 0}, 65));
    EXPECT_FALSE(lowBitsSet(U128{2, 0}, 65));
}

#if defined(__SIZEOF_INT128__)
TEST(UInt128, PortableAgreesWithNative) {
    std::mt19937_64 rng(20261222);
    for (int i = 0; i < 200000; ++i) {
        // Shifting by 0 to 63 varies the operand's length; unshifted random values would almost
        // never be short.
        const std::uint64_t a = rng() >> (rng() % 64);
        const std::uint64_t b = rng() >> (rng() % 64);
        ASSERT_EQ(portable::mul64(a, b), native::mul64(a, b)) << a << " * " << b;
        // Setting the low bit keeps the divisor non-zero even when b is 0.
        const std::uint64_t d = b | 1u;
        // A high word below d keeps n under d * 2^64, so the quotient fits in 64 bits.
        const U128 n{rng() % d, rng()};
        std::uint64_t pr = 0, nr = 0;
        ASSERT_EQ(portable::div64(n, d, pr), native::div64(n, d, nr)) << n.hi << ":" << n.lo;
        ASSERT_EQ(pr, nr);
    }
}
#endif

} // namespace
} // namespace vortela
