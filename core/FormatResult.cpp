// Writing a double in general format with at most 15 significant digits.
//
// The digits come from an 18-digit integer N ~ |v| * 10^(18-E), where the
// scaled value is first rounded to a 64-bit significand (nearest, ties to
// even) and then to an integer (nearest, ties to even). N is then cut to 15
// digits by its 16th digit, ties away from zero. Both steps run on exact
// integers: 10^s = 5^s * 2^s with 5^s < 2^63 for |s| <= 27, so a 64 x 64-bit
// product or a 128 / 64-bit division gives the scaled value exactly.
//
// Every value the calculator produces (zero, or 2^-31 .. 2^62) takes that
// exact path. Others (|s| > 27: below about 1E-10 or above 1E45) take their
// 18 digits from the exact value, correctly rounded by std::to_chars.
#include "core/BinaryDouble.h"
#include "core/NumberText.h"
#include "core/Rounding.h"
#include "core/UInt128.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace vortela {
namespace {

constexpr std::uint64_t tenToThe17 = 100'000'000'000'000'000u;
constexpr std::uint64_t tenToThe18 = 1'000'000'000'000'000'000u;
constexpr std::uint64_t tenToThe15 = 1'000'000'000'000'000u;
constexpr int maxExactScale = 27;

// significand * 2^exponent, rounded to nearest-even at 64 significant bits
// and then to a whole number. The caller guarantees a result below 2^64.
std::uint64_t roundToInteger(std::uint64_t significand, int exponent) {
    if (exponent >= 0) {
        return exponent >= 64 ? 0 : significand << exponent;
    }
    const int shift = -exponent;
    if (shift > 64) {
        return 0;
    }
    // significand * 2^64 shifted right: the whole part lands in hi, the
    // fraction in lo.
    const U128 v = shiftRight(U128{significand, 0}, shift);
    const detail::Dropped fraction = detail::droppedBits((v.lo >> 63) != 0, (v.lo << 1) != 0);
    return v.hi + (detail::roundsUp(v.hi, fraction) ? 1 : 0);
}

// The 64-bit-significand value nearest to `v` (v != 0): v ~ result * 2^exponent.
std::uint64_t roundTo64Bits(U128 v, int& exponent) {
    const int length = bitLength(v);
    if (length <= 64) {
        exponent -= 64 - length;
        return shiftLeft(v, 64 - length).lo;
    }
    const int dropped = length - 64;
    exponent += dropped;
    const bool halfBit = ((shiftRight(v, dropped - 1).lo) & 1u) != 0;
    return detail::roundHalfEven(shiftRight(v, dropped).lo, exponent,
                                 detail::droppedBits(halfBit, lowBitsSet(v, dropped - 1)), 64);
}

// N for a whole number X < 2^64 scaled by 10^-1, the case of every product
// from 10^18 up: X / 5 rounded to 64 significant bits, halved, rounded to an
// integer. Dividing by the constant 5 compiles to a multiplication.
std::uint64_t tenthOfInteger(std::uint64_t whole) {
    const std::uint64_t quotient = whole / 5;
    const std::uint64_t remainder = whole % 5;
    // Fraction bits that fit beside the quotient's integer bits; the
    // remainder (< 5) shifted by them stays far below 2^64.
    const int fractionBits = 64 - bitLength(quotient);
    const std::uint64_t fraction = remainder << fractionBits;
    std::uint64_t significand = (quotient << fractionBits) + fraction / 5;
    // Cannot wrap: the quotient is below 2^62. (An odd divisor never leaves a tie.)
    significand += detail::roundsUp(significand, detail::droppedPart(fraction % 5, 5)) ? 1 : 0;
    return roundToInteger(significand, -fractionBits - 1);
}

// N for the exact path, or 0 where the scale is out of its range.
std::uint64_t scaledDigits(const detail::BinaryDouble& x, int scale) {
    int exponent = x.exponent;
    std::uint64_t significand = 0;
    if (scale >= 0) {
        if (scale > maxExactScale) {
            return 0;
        }
        exponent += scale;
        significand =
            roundTo64Bits(u128::mul64(x.significand, detail::powerOfFive(scale)), exponent);
    } else {
        const int t = -scale;
        if (t > maxExactScale) {
            return 0;
        }
        if (t == 1 && x.exponent >= 0 && x.exponent <= 11) {
            return tenthOfInteger(x.significand << x.exponent);
        }
        const std::uint64_t divisor = detail::powerOfFive(t);
        // Pick k so that floor(significand * 2^k / 5^t) has exactly 64 bits.
        int k = 63 - 52 + bitLength(divisor) - 1;
        std::uint64_t remainder = 0;
        std::uint64_t q = u128::div64(shiftLeft(U128{0, x.significand}, k), divisor, remainder);
        if ((q >> 63) == 0) {
            ++k;
            q = u128::div64(shiftLeft(U128{0, x.significand}, k), divisor, remainder);
        }
        exponent -= t + k;
        significand =
            detail::roundHalfEven(q, exponent, detail::droppedPart(remainder, divisor), 64);
    }
    return roundToInteger(significand, exponent);
}

// The exact value's 18 leading digits, correctly rounded; sets `decimalExponent`
// so that |v| ~ 0.d1...d18 * 10^decimalExponent.
std::uint64_t correctlyRoundedDigits(double magnitude, int& decimalExponent) {
    char text[40];
    const auto result =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 17);
    std::uint64_t n = 0;
    const char* p = text;
    for (; p != result.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') {
            n = n * 10 + static_cast<std::uint64_t>(*p - '0');
        }
    }
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), result.ptr, exponent);
    decimalExponent = exponent + 1;
    return n;
}

// "00" to "99", for writing digits two at a time.
constexpr auto digitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

void writePair(char* out, std::uint32_t pair) {
    std::memcpy(out, &digitPairs[2 * static_cast<std::size_t>(pair)], 2);
}

// value < 10^8 as exactly eight digits; the four pairs do not wait on each
// other.
void writeEightDigits(char* out, std::uint32_t value) {
    const std::uint32_t high = value / 10'000;
    const std::uint32_t low = value % 10'000;
    writePair(out, high / 100);
    writePair(out + 2, high % 100);
    writePair(out + 4, low / 100);
    writePair(out + 6, low % 100);
}

// value < 10^16 as exactly sixteen digits, zeros in front.
void writeSixteenDigits(char* out, std::uint64_t value) {
    writeEightDigits(out, static_cast<std::uint32_t>(value / 100'000'000));
    writeEightDigits(out + 8, static_cast<std::uint32_t>(value % 100'000'000));
}

// Trailing '0' characters of the sixteen digits at text[0..16), whose first
// non-zero digit is at text[1]: two 8-byte loads instead of a loop.
int trailingZeroDigits(const char* text) {
    constexpr std::uint64_t zeros = 0x3030303030303030u;
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    std::memcpy(&high, text, 8);
    std::memcpy(&low, text + 8, 8);
    high ^= zeros;
    low ^= zeros;
    // The last character in memory is the most significant byte of a
    // little-endian load, the least significant of a big-endian one.
    const auto zeroBytesAtEnd = [](std::uint64_t v) {
        if constexpr (std::endian::native == std::endian::little) {
            return std::countl_zero(v) / 8;
        } else {
            return std::countr_zero(v) / 8;
        }
    };
    return low != 0 ? zeroBytesAtEnd(low) : 8 + zeroBytesAtEnd(high);
}

} // namespace

// The 15 leading digits d1...d15 of |value| (finite, non-zero) as an integer
// in [10^14, 10^15), trailing zeros kept, and the exponent E.
static std::uint64_t fifteenDigits(double value, int& decimalExponent) noexcept {
    // Decimal exponent estimate from the binary one: floor(e * log10(2)) + 1,
    // with log10(2) as 19728 / 2^16; true, or one less than true.
    const detail::BinaryDouble x = detail::decompose(value);
    const int binaryExponent = x.exponent + 52;
    int exponent = ((binaryExponent * 19728) >> 16) + 1;

    std::uint64_t n = scaledDigits(x, 18 - exponent);
    if (n >= tenToThe18) {
        const detail::Dropped lastDigit = detail::droppedPart(n % 10, 10);
        n /= 10;
        n += detail::roundsUp(n, lastDigit) ? 1 : 0;
        ++exponent;
    }
    if (n < tenToThe17 || n >= tenToThe18) {
        n = correctlyRoundedDigits(std::fabs(value), exponent);
    }

    // 18 digits to 15 by the 16th: half-up on the digits, ties away from zero.
    std::uint64_t digits = n / 1000;
    if ((n / 100) % 10 >= 5 && ++digits == tenToThe15) {
        digits = tenToThe15 / 10;
        ++exponent;
    }
    decimalExponent = exponent;
    return digits;
}

std::size_t formatResult(double value, char separator, char* const out) noexcept {
    char* p = out;
    if (std::isnan(value)) {
        std::memcpy(p, "NAN", 3);
        return 3;
    }
    if (std::signbit(value) && value != 0.0) {
        *p++ = '-';
    }
    if (std::isinf(value)) {
        std::memcpy(p, "INF", 3);
        return static_cast<std::size_t>(p + 3 - out);
    }
    if (value == 0.0) {
        *p++ = '0';
        return static_cast<std::size_t>(p - out);
    }

    int exponent = 0;
    const std::uint64_t allDigits = fifteenDigits(value, exponent);

    // Pieces are moved with fixed 16-byte copies, which compile to single
    // vector moves. The farthest one ends at out + 32 (a sign, 14 integer
    // digits, the separator, 16 bytes), inside the caller's maxResultLength;
    // the farthest read ends at buffer + 1 + 14 + 16 = buffer + 31.
    // buffer[0] is a leading zero, the fifteen digits follow, then zeros,
    // so that digits + k for k <= 15 can be copied 16 bytes at a time.
    char buffer[32];
    writeSixteenDigits(buffer, allDigits);
    std::memset(buffer + 16, '0', 16);
    const char* const digits = buffer + 1;
    const int count = 15 - trailingZeroDigits(buffer);

    if (exponent >= 1 && exponent <= 15) {
        std::memcpy(p, digits, 16);
        if (count > exponent) {
            p[exponent] = separator;
            std::memcpy(p + exponent + 1, digits + exponent, 16);
            p += count + 1;
        } else {
            p += exponent;
        }
    } else if (exponent <= 0 && exponent >= -3) {
        std::memcpy(p, "0?000", 5);
        p[1] = separator;
        p += 2 - exponent;
        std::memcpy(p, digits, 16);
        p += count;
    } else {
        p[0] = digits[0];
        p[1] = separator;
        std::memcpy(p + 2, digits + 1, 16);
        p += count > 1 ? count + 1 : 1;
        *p++ = 'E';
        int shown = exponent - 1;
        if (shown < 0) {
            *p++ = '-';
            shown = -shown;
        }
        if (shown >= 100) {
            *p++ = static_cast<char>('0' + shown / 100);
            shown %= 100;
            std::memcpy(p, &digitPairs[static_cast<std::size_t>(2 * shown)], 2);
            p += 2;
        } else if (shown >= 10) {
            std::memcpy(p, &digitPairs[static_cast<std::size_t>(2 * shown)], 2);
            p += 2;
        } else {
            *p++ = static_cast<char>('0' + shown);
        }
    }
    return static_cast<std::size_t>(p - out);
}

std::string formatResult(double value, char separator) {
    char text[maxResultLength];
    return std::string(text, formatResult(value, separator, text));
}

std::string formatResult(double value) {
    return formatResult(value, decimalSeparator);
}

} // namespace vortela
