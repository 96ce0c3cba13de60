// The one rounding rule of the exact steps, at the cases random values
// rarely reach: exact ties either way, a carry out of the significand's top
// bit at both widths in use, and remainders next to a divisor near 2^64.
#include "core/Rounding.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vortela::detail {
namespace {

TEST(Rounding, WhatWasCutOffAgainstHalfAUnit) {
    constexpr std::uint64_t big = ~std::uint64_t{0} - 1; // even, near 2^64
    EXPECT_EQ(droppedPart(4, 10), Dropped::belowHalf);
    EXPECT_EQ(droppedPart(5, 10), Dropped::half);
    EXPECT_EQ(droppedPart(6, 10), Dropped::aboveHalf);
    EXPECT_EQ(droppedPart(2, 5), Dropped::belowHalf);
    EXPECT_EQ(droppedPart(3, 5), Dropped::aboveHalf);
    EXPECT_EQ(droppedPart(big / 2, big), Dropped::half);
    EXPECT_EQ(droppedPart(big / 2 + 1, big), Dropped::aboveHalf);
    EXPECT_EQ(droppedPart(big / 2 - 1, big), Dropped::belowHalf);
    EXPECT_EQ(droppedBits(false, true), Dropped::belowHalf);
    EXPECT_EQ(droppedBits(true, false), Dropped::half);
    EXPECT_EQ(droppedBits(true, true), Dropped::aboveHalf);
}

TEST(Rounding, NearestWithTiesToEvenAndTheCarryOutOfTheTop) {
    struct Row {
        std::uint64_t kept;
        Dropped dropped;
        int width;
        std::uint64_t rounded;
        int exponentStep;
    };
    constexpr std::uint64_t top64 = std::uint64_t{1} << 63;
    constexpr std::uint64_t top53 = std::uint64_t{1} << 52;
    const Row rows[] = {
        {6, Dropped::half, 64, 6, 0},
        {7, Dropped::half, 64, 8, 0},
        {7, Dropped::belowHalf, 64, 7, 0},
        {6, Dropped::aboveHalf, 64, 7, 0},
        {~std::uint64_t{0}, Dropped::half, 64, top64, 1},
        {~std::uint64_t{0}, Dropped::aboveHalf, 64, top64, 1},
        {~std::uint64_t{0}, Dropped::belowHalf, 64, ~std::uint64_t{0}, 0},
        {2 * top53 - 1, Dropped::half, 53, top53, 1},
        {2 * top53 - 2, Dropped::half, 53, 2 * top53 - 2, 0},
        {2 * top53 - 2, Dropped::aboveHalf, 53, 2 * top53 - 1, 0},
    };
    for (const Row& r : rows) {
        int exponent = 10;
        EXPECT_EQ(roundHalfEven(r.kept, exponent, r.dropped, r.width), r.rounded)
            << std::hex << r.kept << " width " << std::dec << r.width;
        EXPECT_EQ(exponent, 10 + r.exponentStep) << std::hex << r.kept;
    }
}

} // namespace
} // namespace vortela::detail
