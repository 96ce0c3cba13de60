#include "tests/fuzz/ReferenceFormat.h"

#include "tests/fuzz/BigUnsigned.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <utility>

namespace vortela::fuzz {
namespace {

// floor(a / b) for b > 0, rounding towards minus infinity as the rule says
// (C++ division truncates towards zero).
long long floorDivide(long long a, long long b) {
    long long q = a / b;
    if (a % b != 0 && a < 0) {
        --q;
    }
    return q;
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
        auto [quotient, remainder] = BigUnsigned::divide(a, b);
        const int length = quotient.bitLength();
        if (length != 64) {
            exponent += length > 64 ? 1 : -1;
            continue;
        }
        remainder.shiftLeft(1);
        const int half = compare(remainder, b);
        if (half > 0 || (half == 0 && quotient.bit(0))) {
            quotient.addSmall(1);
            if (quotient.bitLength() > 64) {
                quotient.shiftRight(1);
                ++exponent;
            }
        }
        return {quotient, exponent};
    }
}

// significand * 2^exponent rounded to nearest-even to a whole number.
BigUnsigned roundToInteger(Binary value) {
    if (value.exponent >= 0) {
        value.significand.shiftLeft(value.exponent);
        return value.significand;
    }
    const int dropped = -value.exponent;
    const bool halfBit = value.significand.bit(dropped - 1);
    const bool below = value.significand.anyBitBelow(dropped - 1);
    BigUnsigned whole = value.significand;
    whole.shiftRight(dropped);
    if (halfBit && (below || whole.bit(0))) {
        whole.addSmall(1);
    }
    return whole;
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
    const int binaryExponent = power - 1;
    int exponent = static_cast<int>(floorDivide(binaryExponent * 19728LL, 65536) + 1);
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
        const std::uint32_t last = n.divideSmall(10);
        if (last > 5 || (last == 5 && n.bit(0))) {
            n.addSmall(1);
        }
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
