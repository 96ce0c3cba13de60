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
#include "core/DecimalForm.h"
#include "core/NumberText.h"
#include "core/UInt128.h"

#include <charconv>
#include <cmath>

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
    std::uint64_t n = v.hi;
    const bool halfBit = (v.lo >> 63) != 0;
    const bool sticky = (v.lo << 1) != 0;
    if (halfBit && (sticky || (n & 1u) != 0)) {
        ++n;
    }
    return n;
}

// The 64-bit-significand value nearest to `v` (v != 0): v ~ result * 2^exponent.
std::uint64_t roundTo64Bits(U128 v, int& exponent) {
    const int length = bitLength(v);
    if (length <= 64) {
        exponent -= 64 - length;
        return shiftLeft(v, 64 - length).lo;
    }
    const int dropped = length - 64;
    std::uint64_t m = shiftRight(v, dropped).lo;
    exponent += dropped;
    const bool halfBit = ((shiftRight(v, dropped - 1).lo) & 1u) != 0;
    const bool sticky = lowBitsSet(v, dropped - 1);
    if (halfBit && (sticky || (m & 1u) != 0)) {
        if (++m == 0) {
            m = std::uint64_t{1} << 63;
            ++exponent;
        }
    }
    return m;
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
        const std::uint64_t twice = remainder << 1;
        if (twice > divisor || (twice == divisor && (q & 1u) != 0)) {
            if (++q == 0) {
                q = std::uint64_t{1} << 63;
                ++exponent;
            }
        }
        significand = q;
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

char* writeDigits(char* out, std::uint64_t digits, int count) {
    for (int i = count - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + digits % 10);
        digits /= 10;
    }
    return out + count;
}

char* writeText(char* out, const char* text) {
    while (*text != '\0') {
        *out++ = *text++;
    }
    return out;
}

} // namespace

char decimalSeparator = '.';

DecimalForm decimalForm(double value) noexcept {
    // Decimal exponent estimate from the binary one: floor(e * log10(2)) + 1,
    // with log10(2) as 19728 / 2^16; true, or one less than true.
    const detail::BinaryDouble x = detail::decompose(value);
    const int binaryExponent = x.exponent + 52;
    int exponent = ((binaryExponent * 19728) >> 16) + 1;

    std::uint64_t n = scaledDigits(x, 18 - exponent);
    if (n >= tenToThe18) {
        const std::uint64_t r = n % 10;
        n /= 10;
        if (r > 5 || (r == 5 && (n & 1u) != 0)) {
            ++n;
        }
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
    int count = 15;
    while (digits % 10 == 0) {
        digits /= 10;
        --count;
    }

    return {digits, count, exponent, x.negative};
}

std::size_t formatResult(double value, char separator, char* const out) noexcept {
    char* p = out;
    if (std::isnan(value)) {
        return static_cast<std::size_t>(writeText(p, "NAN") - out);
    }
    if (std::signbit(value) && value != 0.0) {
        *p++ = '-';
    }
    if (std::isinf(value)) {
        return static_cast<std::size_t>(writeText(p, "INF") - out);
    }
    if (value == 0.0) {
        *p++ = '0';
        return static_cast<std::size_t>(p - out);
    }

    const DecimalForm form = decimalForm(value);
    const int count = form.count;
    const int exponent = form.exponent;
    char digitText[15] = {};
    writeDigits(digitText, form.digits, count);
    if (exponent >= -3 && exponent <= 15) {
        if (exponent >= 1) {
            const int whole = exponent < count ? exponent : count;
            for (int i = 0; i < whole; ++i) {
                *p++ = digitText[i];
            }
            for (int i = count; i < exponent; ++i) {
                *p++ = '0';
            }
            if (count > exponent) {
                *p++ = separator;
                for (int i = exponent; i < count; ++i) {
                    *p++ = digitText[i];
                }
            }
        } else {
            *p++ = '0';
            *p++ = separator;
            for (int i = 0; i < -exponent; ++i) {
                *p++ = '0';
            }
            for (int i = 0; i < count; ++i) {
                *p++ = digitText[i];
            }
        }
    } else {
        *p++ = digitText[0];
        if (count > 1) {
            *p++ = separator;
            for (int i = 1; i < count; ++i) {
                *p++ = digitText[i];
            }
        }
        *p++ = 'E';
        int shown = exponent - 1;
        if (shown < 0) {
            *p++ = '-';
            shown = -shown;
        }
        char expText[4];
        int len = 0;
        do {
            expText[len++] = static_cast<char>('0' + shown % 10);
            shown /= 10;
        } while (shown != 0);
        while (len > 0) {
            *p++ = expText[--len];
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
