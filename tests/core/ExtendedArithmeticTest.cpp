// Division with a 64-bit significand and the digits behind formatResult's
// text, checked against known values and, where long double has a 64-bit
// significand (x87), against the hardware doing the same roundings.
#include "core/ExtendedArithmetic.h"
#include "core/NumberText.h"
#include "tests/fuzz/ReferenceFormat.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace vortela {
namespace {

struct Quotient {
    double a, b, expected;
};

TEST(DivideExtended, KnownQuotients) {
    const Quotient cases[] = {
        {7, 2, 3.5},
        {-7, 2, -3.5},
        {7, -2, -3.5},
        {1, 3, 1.0 / 3.0},
        {2, 3, 2.0 / 3.0},
        {1, 2147483647, 1.0 / 2147483647.0},
        {-2147483648.0, -1, 2147483648.0},
        {-2147483648.0, 2147483647, -2147483648.0 / 2147483647.0},
        // Rounded to 64 bits first, these quotients land one unit away from
        // the double nearest to the exact value, which a division rounded
        // once gives (its last digits after each): away from zero and
        // towards it, either sign, either side of 1.
        {478783212, 168870712, 0x1.6ae8058d9dce2p+1},     // ...ce1p+1
        {-478783212, 168870712, -0x1.6ae8058d9dce2p+1},   // ...ce1p+1
        {796084278, 799378139, 0x1.fde3e9fb4bdc8p-1},     // ...dc7p-1
        {1600119430, 1987399387, 0x1.9c3a4cd9f55cap-1},   // ...5cbp-1
        {1480392784, -1845890238, -0x1.9a9ef31c252d2p-1}, // ...2d1p-1
    };
    for (const Quotient& c : cases) {
        const double got = divideExtended(c.a, c.b);
        EXPECT_EQ(got, c.expected) << c.a << " / " << c.b << " gave " << std::hexfloat << got;
    }
}

TEST(DivideExtended, ZeroDividendKeepsTheQuotientSign) {
    EXPECT_FALSE(std::signbit(divideExtended(0.0, 7)));
    EXPECT_TRUE(std::signbit(divideExtended(0.0, -7)));
    EXPECT_EQ(divideExtended(0.0, -7), 0.0);
}

// Magnitudes the calculator never produces take their 18 digits from the
// exact value, correctly rounded; those next to the switch (about 1E45 and
// 1E-10) show that both ways meet.
TEST(FormatResult, OutsideTheCalculatorsRange) {
    struct Row {
        double value;
        const char* text;
    };
    const Row rows[] = {
        {1e300, "1E300"},
        {-1e-300, "-1E-300"},
        {5e-324, "4.94065645841247E-324"},
        {DBL_MAX, "1.79769313486232E308"},
        {-DBL_MIN, "-2.2250738585072E-308"},
        {7.777777777777777e100, "7.77777777777778E100"},
        {1e45, "1E45"},
        {1e46, "1E46"},
        {1.2345678901234567e45, "1.23456789012346E45"},
        {1e-10, "1E-10"},
        {1e-11, "1E-11"},
        {-3.3333333333333333e-11, "-3.33333333333333E-11"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(formatResult(r.value, '.'), r.text) << r.value;
    }
}

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64

// The decimal exponent E of 2^e (10^(E - 1) <= 2^e < 10^E) for the binary
// exponents of the calculator's results, -31..62, counted on the digits of
// 2^|e|: E = d, or 1 - d below 1 (no power of two above 1 is one of ten).
int decimalExponentOfPowerOfTwo(int e) {
    int digits = 0;
    for (std::uint64_t p = std::uint64_t{1} << (e < 0 ? -e : e); p != 0; p /= 10) {
        ++digits;
    }
    return e >= 0 ? digits : 1 - digits;
}

// The text the x87 unit's roundings give: |v| * 10^s rounded once to a 64-bit
// significand by the hardware (long double arithmetic, nearest-even), then to
// an integer, and a 19-digit one to a tenth of it, by the hardware again; its
// 18 digits cut to 15 and laid out by the exact model.
std::string x87Text(double value, char separator) {
    const long double x = std::fabs(static_cast<long double>(value));
    int exponent = decimalExponentOfPowerOfTwo(std::ilogb(value));
    const int s = 18 - exponent;
    long double power = 1;
    for (int i = 0; i < (s < 0 ? -s : s); ++i) {
        power *= 10;
    }
    const long double y = s >= 0 ? x * power : x / power;
    auto n = static_cast<std::uint64_t>(std::nearbyint(y));
    if (n >= 1'000'000'000'000'000'000u) {
        // N / 10 < 2^61 keeps three fraction bits or more, so the hardware
        // meets a tie only where there is one: where N ends in 5.
        n = static_cast<std::uint64_t>(std::nearbyint(static_cast<long double>(n) / 10));
        ++exponent;
    }
    return fuzz::referenceTextOfDigits(std::to_string(n), exponent, std::signbit(value), separator);
}

TEST(X87Oracle, DivisionMatchesExtendedPrecisionHardware) {
    std::mt19937_64 rng(1);
    std::uniform_int_distribution<std::int32_t> any(INT32_MIN, INT32_MAX);
    std::uniform_int_distribution<std::int32_t> small(-2000, 2000);
    for (int i = 0; i < 2'000'000; ++i) {
        const double a = (i % 4 == 0) ? small(rng) : any(rng);
        double b = (i % 3 == 0) ? small(rng) : any(rng);
        if (b == 0) {
            b = 1;
        }
        const auto hardware =
            static_cast<double>(static_cast<long double>(a) / static_cast<long double>(b));
        ASSERT_EQ(divideExtended(a, b), hardware) << a << " / " << b;
    }
}

TEST(X87Oracle, DisplayedTextMatchesExtendedPrecisionHardware) {
    std::mt19937_64 rng(2);
    std::uniform_int_distribution<std::int32_t> any(INT32_MIN, INT32_MAX);
    for (int i = 0; i < 2'000'000; ++i) {
        const double a = any(rng) >> (rng() % 31);
        double b = any(rng) >> (rng() % 31);
        if (b == 0) {
            b = 3;
        }
        double v = 0;
        switch (i % 4) {
        case 0:
            v = a + b;
            break;
        case 1:
            v = a - b;
            break;
        case 2:
            v = a * b;
            break;
        default:
            v = divideExtended(a, b);
            break;
        }
        // Through memory: with x87 math a product may stay in a register with
        // its 64-bit significand and reach the inlined reference unrounded,
        // while the calculator rounds it once, to the double it stores.
        volatile double stored = v;
        v = stored;
        if (v == 0) {
            continue;
        }
        const char separator = i % 8 < 4 ? '.' : ',';
        ASSERT_EQ(formatResult(v, separator), x87Text(v, separator))
            << a << " op" << i % 4 << " " << b;
    }
}

#endif

} // namespace
} // namespace vortela
