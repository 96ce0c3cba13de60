#include "core/ExtendedArithmetic.h"

#include "core/BinaryDouble.h"
#include "core/UInt128.h"

#include <cmath>

namespace vortela {

double divideExtended(double a, double b) noexcept {
    const bool negative = std::signbit(a) != std::signbit(b);
    if (a == 0.0) {
        return negative ? -0.0 : 0.0;
    }
    const detail::BinaryDouble x = detail::decompose(a);
    const detail::BinaryDouble y = detail::decompose(b);

    // Both significands lie in [2^52, 2^53), so x/y lies in (1/2, 2): scaling
    // the dividend by 2^63 or 2^64 puts the quotient in [2^63, 2^64).
    const int shift = x.significand >= y.significand ? 63 : 64;
    std::uint64_t remainder = 0;
    std::uint64_t q =
        u128::div64(shiftLeft(U128{0, x.significand}, shift), y.significand, remainder);
    int exponent = x.exponent - y.exponent - shift;

    // First rounding: the exact quotient to 64 significant bits.
    const std::uint64_t twiceRemainder = remainder << 1;
    if (twiceRemainder > y.significand || (twiceRemainder == y.significand && (q & 1u) != 0)) {
        if (++q == 0) {
            q = std::uint64_t{1} << 63;
            ++exponent;
        }
    }

    // Second rounding: those 64 bits to the 53 of a double.
    constexpr std::uint64_t half = std::uint64_t{1} << 10;
    const std::uint64_t dropped = q & 0x7ff;
    std::uint64_t m = q >> 11;
    exponent += 11;
    if (dropped > half || (dropped == half && (m & 1u) != 0)) {
        if (++m == std::uint64_t{1} << 53) {
            m >>= 1;
            ++exponent;
        }
    }

    const double magnitude = std::ldexp(static_cast<double>(m), exponent);
    return negative ? -magnitude : magnitude;
}

} // namespace vortela
