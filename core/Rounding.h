// Rounding to nearest, ties to even, once the low part of a value has been
// cut off: the one rule of every exact step of the number rules (the 64-bit
// significand of a scaled value or a quotient, the double's 53 bits, a whole
// number, a tenth of one).
//
//   int exponent = 0;
//   roundHalfEven(0xffff'ffff'ffff'ffff, exponent, Dropped::aboveHalf, 64)
//       == 0x8000'0000'0000'0000, exponent == 1   (carried out of the top)
//   roundsUp(6, droppedPart(5, 10)) == false      (65 / 10: a tie, 6 is even)
#pragma once

#include <cstdint>

namespace vortela::detail {

// What was cut off, against half a unit of the last bit (or digit) kept.
enum class Dropped { belowHalf, half, aboveHalf };

// The part cut off as the remainder of a division by `divisor`
// (remainder < divisor); no overflow for any divisor.
constexpr Dropped droppedPart(std::uint64_t remainder, std::uint64_t divisor) {
    const std::uint64_t rest = divisor - remainder;
    return remainder < rest ? Dropped::belowHalf
                            : (remainder == rest ? Dropped::half : Dropped::aboveHalf);
}

// The part cut off as bits: the highest of them, and whether any below it is set.
constexpr Dropped droppedBits(bool halfBit, bool anyBelow) {
    return !halfBit ? Dropped::belowHalf : (anyBelow ? Dropped::aboveHalf : Dropped::half);
}

// Whether the kept part goes up by one unit.
constexpr bool roundsUp(std::uint64_t kept, Dropped dropped) {
    return dropped == Dropped::aboveHalf || (dropped == Dropped::half && (kept & 1u) != 0);
}

// `kept`, a significand of `width` bits (1..64) worth kept * 2^exponent,
// rounded by what was cut off below it. A carry out of its top bit makes it
// 2^(width - 1) again, with the exponent one higher.
constexpr std::uint64_t roundHalfEven(std::uint64_t kept, int& exponent, Dropped dropped,
                                      int width) {
    if (!roundsUp(kept, dropped)) {
        return kept;
    }
    ++kept;
    // One past the widest significand; for 64 bits the increment wraps to 0.
    const std::uint64_t carried = width == 64 ? 0 : std::uint64_t{1} << width;
    if (kept == carried) {
        kept = std::uint64_t{1} << (width - 1);
        ++exponent;
    }
    return kept;
}

} // namespace vortela::detail
