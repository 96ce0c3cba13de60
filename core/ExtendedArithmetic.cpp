#include "core/ExtendedArithmetic.h"

#include "core/BinaryDouble.h"
#include "core/Rounding.h"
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
    const std::uint64_t quotient =
        u128::div64(shiftLeft(U128{0, x.significand}, shift), y.significand, remainder);
    int exponent = x.exponent - y.exponent - shift;

    // First rounding: the exact quotient to 64 significant bits.
    const std::uint64_t q = detail::roundHalfEven(
        quotient, exponent, detail::droppedPart(remainder, y.significand), 64);

    // Second rounding: those 64 bits to the 53 of a double.
    constexpr std::uint64_t lowBits = (std::uint64_t{1} << 11) - 1;
    exponent += 11;
    const std::uint64_t m =
        detail::roundHalfEven(q >> 11, exponent, detail::droppedPart(q & lowBits, lowBits + 1), 53);

    const double magnitude = std::ldexp(static_cast<double>(m), exponent);
    return negative ? -magnitude : magnitude;
}

} // namespace vortela
