#include "tests/fuzz/ReferenceFormat.h"

#include "tests/fuzz/BigUnsigned.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <utility>

namespace vortela::fuzz {
namespace {

// numerator / denominator (not zero) rounded to the nearest whole number,
// ties to even: every rounding of the rules, at whichever unit.
BigUnsigned nearestWhole(const BigUnsigned& numerator, const BigUnsigned& denominator) {
    auto [quotient, remainder] = BigUnsigned::divide(numerator, denominator);
    remainder.shiftLeft(1);
    const int half = compare(remainder, denominator);
    if (half > 0 || (half == 0 && quotient.bit(0))) {
        quotient.addSmall(1);
    }
    return quotient;
}

BigUnsigned powerOfTwo(int exponent) {
    BigUnsigned n = BigUnsigned::fromU64(1);
    n.shiftLeft(exponent);
    return n;
}

// significand * 2^exponent.
struct Binary {
    BigUnsigned significand;
    int exponent = 0;
};

// numerator / denominator rounded to nearest-even with exactly 64
// significant bits.
Binary roundTo64Bits(const BigUnsigned& numerator, const BigUnsigned& denominator) {
    int exponent = numerator.bitLength() - denominator.bitLength() - 64;
    for (;;) {
        BigUnsigned a = numerator;
        BigUnsigned b = denominator;
        if (exponent >= 0) {
            b.shiftLeft(exponent);
        } else {
            a.shiftLeft(-exponent);
        }
        // The unit is 2^exponent once the whole part has 64 bits.
        const int length = BigUnsigned::divide(a, b).first.bitLength();
        if (length != 64) {
            exponent += length > 64 ? 1 : -1;
            continue;
        }
        BigUnsigned rounded = nearestWhole(a, b);
        if (rounded.bitLength() > 64) {
            rounded.shiftRight(1); // 2^64 exactly
            ++exponent;
        }
        return {rounded, exponent};
    }
}

// significand * 2^exponent rounded to nearest-even to a whole number.
BigUnsigned roundToInteger(const Binary& value) {
    if (value.exponent >= 0) {
        BigUnsigned whole = value.significand;
        whole.shiftLeft(value.exponent);
        return whole;
    }
    return nearestWhole(value.significand, powerOfTwo(-value.exponent));
}

// The decimal exponent E of 2^e, 10^(E - 1) <= 2^e < 10^E, counted on the
// digits of 2^|e|: with d digits, 10^(d - 1) < 2^|e| < 10^d (no power of two
// above 1 is one of ten), so E = d, or 1 - d for 2^e = 1 / 2^-e below 1.
// The rules estimate E from log10(2) as 19728 / 2^16; over the modelled range
// (and a double's whole range but for +-681 and +-877) the estimate is this.
int decimalExponentOfPowerOfTwo(int e) {
    const int digits = static_cast<int>(powerOfTwo(e < 0 ? -e : e).toDecimal().size());
    return e >= 0 ? digits : 1 - digits;
}

std::string layout(const std::string& digits, int exponent, bool negative, char separator) {
    const int n = static_cast<int>(digits.size());
    std::string text = negative ? "-" : "";
    if (exponent >= 1 && exponent <= 15) {
        if (n <= exponent) {
            text += digits;
            text.append(static_cast<std::size_t>(exponent - n), '0');
        } else {
            text += digits.substr(0, static_cast<std::size_t>(exponent));
            text += separator;
            text += digits.substr(static_cast<std::size_t>(exponent));
        }
    } else if (exponent <= 0 && exponent >= -3) {
        text += '0';
        text += separator;
        text.append(static_cast<std::size_t>(-exponent), '0');
        text += digits;
    } else {
        text += digits[0];
        if (n > 1) {
            text += separator;
            text += digits.substr(1);
        }
        const int shown = exponent - 1;
        text += 'E';
        if (shown < 0) {
            text += '-';
        }
        text += std::to_string(shown < 0 ? -shown : shown);
    }
    return text;
}

} // namespace

bool inResultRange(double value) {
    const double magnitude = std::fabs(value);
    return value == 0.0 || (magnitude >= std::ldexp(1.0, -31) && magnitude <= std::ldexp(1.0, 62));
}

std::string referenceFormatResult(double value, char separator) {
    if (!inResultRange(value)) {
        throw std::logic_error("referenceFormatResult: value outside the modelled range");
    }
    if (value == 0.0) {
        return "0";
    }

    // |v| = fraction * 2^power with fraction in [1/2, 1): a 53-bit integer
    // times 2^(power - 53), and 2^(power - 1) <= |v| < 2^power.
    int power = 0;
    const double fraction = std::frexp(std::fabs(value), &power);
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    int exponent = decimalExponentOfPowerOfTwo(power - 1);
    const int scale = 18 - exponent;

    // y = significand * 2^(power - 53) * 10^scale as numerator / denominator.
    BigUnsigned numerator = BigUnsigned::fromU64(significand);
    BigUnsigned denominator = BigUnsigned::fromU64(1);
    if (power - 53 >= 0) {
        numerator.shiftLeft(power - 53);
    } else {
        denominator.shiftLeft(53 - power);
    }
    if (scale >= 0) {
        for (int i = 0; i < scale; ++i) {
            numerator.multiplySmall(10);
        }
    } else {
        for (int i = 0; i < -scale; ++i) {
            denominator.multiplySmall(10);
        }
    }

    BigUnsigned n = roundToInteger(roundTo64Bits(numerator, denominator));
    if (compare(n, BigUnsigned::powerOfTen(18)) >= 0) {
        n = nearestWhole(n, BigUnsigned::fromU64(10));
        ++exponent;
    }
    return referenceTextOfDigits(n.toDecimal(), exponent, std::signbit(value), separator);
}

std::string referenceTextOfDigits(const std::string& eighteen, int exponent, bool negative,
                                  char separator) {
    if (eighteen.size() != 18 || eighteen[0] == '0') {
        throw std::logic_error("the 18-digit step gave N = " + eighteen + ", which has " +
                               std::to_string(eighteen.size()) + " digits");
    }

    std::string digits = eighteen.substr(0, 15);
    if (eighteen[15] >= '5') {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') {
            digits[--i] = '0';
        }
        if (i == 0) {
            digits = "1";
            ++exponent;
        } else {
            ++digits[i - 1];
        }
    }
    digits.erase(digits.find_last_not_of('0') + 1);

    return layout(digits, exponent, negative, separator);
}

} // namespace vortela::fuzz
