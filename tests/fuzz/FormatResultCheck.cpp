// formatResult on any double: no crash, no write past maxResultLength, and a
// text that keeps the layout rules (one leading minus at most and only for a
// negative value, no "-0", no trailing separator or fraction zeros, fixed
// notation exactly for decimal exponents -3..15, an exponent without plus
// sign or leading zeros, at most 15 significant digits, INF / -INF / NAN).
// Within the calculator's range (zero, 2^-31 .. 2^62) the text is also
// exactly referenceFormatResult's.
//   0x3FF0000000000000 (1.0) -> "1";  0x4018000000000000 with ',' (6.0) -> "6"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/ReferenceFormat.h"

#include "core/ExtendedArithmetic.h"
#include "core/NumberText.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

namespace vortela::fuzz {
namespace {

std::string describe(double value, char separator) {
    char text[64];
    std::snprintf(text, sizeof text, "%016llx (%.17g), separator '%c'",
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)), value,
                  separator);
    return text;
}

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The significant digits and decimal exponent E (|v| ~ 0.D1...Dn * 10^E)
// that a text of the layout stands for, or the rule it breaks.
struct Reading {
    std::string digits;
    int exponent = 0;
    std::string broken;
};

Reading readFiniteText(std::string_view body, char separator) {
    Reading r;
    const std::size_t e = body.find('E');
    const std::string_view mantissa = body.substr(0, e);
    const std::size_t point = mantissa.find(separator);
    const std::string_view whole = mantissa.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : mantissa.substr(point + 1);
    if (!allDigits(whole)) {
        r.broken = "the integer part is not a run of digits";
    } else if (point != std::string_view::npos && !allDigits(fraction)) {
        r.broken = "the separator is not followed by digits only";
    } else if (!fraction.empty() && fraction.back() == '0') {
        r.broken = "trailing fraction zeros";
    } else if (e != std::string_view::npos) {
        std::string_view power = body.substr(e + 1);
        const bool negative = power.starts_with('-');
        power.remove_prefix(negative ? 1 : 0);
        int shown = 0;
        if (whole.size() != 1 || whole == "0") {
            r.broken = "scientific notation needs one non-zero digit before the separator";
        } else if (!allDigits(power) || power.size() > 4) {
            r.broken = "the exponent is not digits with at most a minus sign in front";
        } else if (power.size() > 1 && power.front() == '0') {
            r.broken = "leading zeros in the exponent";
        } else {
            std::from_chars(power.data(), power.data() + power.size(), shown);
            r.exponent = (negative ? -shown : shown) + 1;
            r.digits.append(whole).append(fraction);
            if (r.exponent >= -3 && r.exponent <= 15) {
                r.broken = "scientific notation for a decimal exponent in -3..15";
            }
        }
    } else if (whole == "0") {
        const std::size_t zeros = fraction.find_first_not_of('0');
        if (zeros == std::string_view::npos) {
            r.broken = "a non-zero value written as zero";
        } else {
            r.exponent = -static_cast<int>(zeros);
            r.digits = std::string(fraction.substr(zeros));
        }
    } else if (whole.front() == '0') {
        r.broken = "leading zeros in the integer part";
    } else {
        r.exponent = static_cast<int>(whole.size());
        r.digits.append(whole).append(fraction);
        r.digits.erase(r.digits.find_last_not_of('0') + 1);
    }
    if (r.broken.empty() && (r.exponent < -3 || r.exponent > 15) && e == std::string_view::npos) {
        r.broken = "fixed notation for a decimal exponent outside -3..15";
    }
    if (r.broken.empty() && r.digits.size() > 15) {
        r.broken = "more than 15 significant digits";
    }
    return r;
}

// Whether 0.digits * 10^exponent is within one unit of the 15th digit of the
// value's correctly rounded 15 digits: the two-step rounding may move the
// last digit by one, never more.
bool standsFor(const Reading& r, double magnitude) {
    char text[40];
    const auto end =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 14).ptr;
    const std::string_view exact(text, static_cast<std::size_t>(end - text));
    const std::size_t e = exact.find('e');
    std::string exactDigits(exact.substr(0, 1));
    exactDigits.append(exact.substr(2, e - 2));
    int shown = 0;
    const std::string_view power = exact.substr(e + 1);
    std::from_chars(power.data() + (power.front() == '+' ? 1 : 0), power.data() + power.size(),
                    shown);
    const int exactExponent = shown + 1;

    std::string digits = r.digits;
    digits.resize(15, '0');
    auto a = std::stoll(digits);
    auto b = std::stoll(exactDigits);
    if (r.exponent == exactExponent + 1) {
        a *= 10;
    } else if (exactExponent == r.exponent + 1) {
        b *= 10;
    } else if (r.exponent != exactExponent) {
        return false;
    }
    const long long unit = r.exponent == exactExponent ? 1 : 10;
    return a - b <= unit && b - a <= unit;
}

void checkLayout(double value, char separator, const std::string& text) {
    const auto fail = [&](const std::string& why) {
        throw CheckFailure(describe(value, separator) + " written " + quoted(text) + ": " + why);
    };
    if (std::isnan(value)) {
        if (text != "NAN") {
            fail("a NaN is written NAN");
        }
        return;
    }
    if (std::isinf(value)) {
        if (text != (value < 0 ? "-INF" : "INF")) {
            fail("an infinity is written INF or -INF");
        }
        return;
    }
    if (value == 0.0) {
        if (text != "0") {
            fail("zero of either sign is written 0");
        }
        return;
    }
    std::string_view body = text;
    if (body.starts_with('-') != std::signbit(value)) {
        fail("a minus sign in front exactly when the value is negative");
    }
    body.remove_prefix(std::signbit(value) ? 1 : 0);
    const Reading reading = readFiniteText(body, separator);
    if (!reading.broken.empty()) {
        fail(reading.broken);
    }
    if (!standsFor(reading, std::fabs(value))) {
        fail("the digits are not the value's 15 significant digits");
    }
}

void checkValue(double value, char separator) {
    const std::string text = formatResult(value, separator);

    // Exactly the promised room, on the heap, so that a write past it is seen.
    const auto room = std::make_unique<char[]>(maxResultLength);
    const std::size_t length = formatResult(value, separator, room.get());
    if (length > maxResultLength || std::string(room.get(), length) != text) {
        throw CheckFailure(describe(value, separator) +
                           ": the buffer form disagrees with the string form " + quoted(text));
    }

    checkLayout(value, separator, text);

    if (inResultRange(value)) {
        std::string expected;
        try {
            expected = referenceFormatResult(value, separator);
        } catch (const std::logic_error& broken) {
            throw CheckFailure(describe(value, separator) + ": " + broken.what());
        }
        if (text != expected) {
            throw CheckFailure(describe(value, separator) + " written " + quoted(text) +
                               ", the exact rules give " + quoted(expected));
        }
    }
}

// The same sign and significand with the binary exponent moved into the
// calculator's range, -31..61, so that most inputs also meet the reference.
double folded(std::uint64_t bits) {
    constexpr std::uint64_t exponentMask = 0x7ffULL << 52;
    const std::uint64_t biased = (bits & exponentMask) >> 52;
    const std::uint64_t inRange = 1023 - 31 + biased % 93;
    return std::bit_cast<double>((bits & ~exponentMask) | (inRange << 52));
}

} // namespace

void checkFormatResult(Bytes input) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < 8 && i < input.size(); ++i) {
        bits |= std::uint64_t{input[i]} << (8 * i);
    }
    const char separator = input.size() > 8 && (input[8] & 1u) != 0 ? ',' : '.';
    checkValue(std::bit_cast<double>(bits), separator);
    checkValue(folded(bits), separator);
}

namespace {

std::int32_t randomOperand(std::mt19937_64& random) {
    switch (below(random, 4)) {
    case 0:
        return static_cast<std::int32_t>(below(random, 2001)) - 1000;
    case 1: {
        constexpr std::array<std::int32_t, 10> powers = {
            1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
        const std::int32_t p = powers[belowIndex(random, powers.size())];
        return p + static_cast<std::int32_t>(below(random, 7)) - 3;
    }
    default:
        return static_cast<std::int32_t>(random() >> below(random, 33));
    }
}

// A result as the engine computes it from two operands.
double randomResult(std::mt19937_64& random) {
    const double a = randomOperand(random);
    const double b = randomOperand(random);
    switch (below(random, 5)) {
    case 0:
        return a + b;
    case 1:
        return a - b;
    case 2:
        return a * b;
    default:
        return b == 0.0 ? a : divideExtended(a, b);
    }
}

double randomValue(std::mt19937_64& random) {
    switch (below(random, 8)) {
    case 0:
        return std::bit_cast<double>(random());
    case 1: {
        // A power of ten or of two from the edges, a few steps off.
        double v = below(random, 2) == 0
                       ? std::pow(10.0, static_cast<double>(below(random, 32)) - 11)
                       : std::ldexp(1.0, below(random, 2) == 0 ? -31 : 62);
        for (auto steps = below(random, 4); steps > 0; --steps) {
            v = std::nextafter(v, below(random, 2) == 0 ? 0.0 : HUGE_VAL);
        }
        return v;
    }
    case 2: {
        // A whole number of 16 digits that ends in 5: a tie on the 16th.
        const std::uint64_t tens = 100000000000000 + below(random, 800719925474099);
        return static_cast<double>(tens * 10 + 5);
    }
    case 3:
    case 4:
    case 5: {
        // The double nearest to 15 digits and a 5, at any scale: its 18
        // digits lie within some hundred units of ...500, where both the
        // 16th-digit step and the roundings before it decide the text.
        const std::string text = std::to_string(100000000000000 + below(random, 900000000000000)) +
                                 "5e" + std::to_string(static_cast<int>(below(random, 30)) - 25);
        double v = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), v);
        return v;
    }
    default:
        return randomResult(random);
    }
}

} // namespace

std::vector<std::uint8_t> randomFormatResultInput(std::mt19937_64& random) {
    double value = randomValue(random);
    if (below(random, 2) == 0) {
        value = -value;
    }
    const auto bits = std::bit_cast<std::uint64_t>(value);
    std::vector<std::uint8_t> input;
    for (int i = 0; i < 8; ++i) {
        input.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    input.push_back(static_cast<std::uint8_t>(below(random, 2)));
    return input;
}

} // namespace vortela::fuzz
