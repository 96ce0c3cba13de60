// Division with a 64-bit significand and the digit generation behind
// formatResult, checked against known values and, where long double has a
// 64-bit significand (x87), against the hardware doing the same roundings.
#include "core/ExtendedArithmetic.h"
#include "core/DecimalForm.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>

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
        // Rounded to 64 bits first, this quotient lands one unit above the
        // double nearest to the exact value.
        {478783212, 168870712, 0x1.6ae8058d9dce2p+1},
    };
    for (const Quotient& c : cases) {
        EXPECT_EQ(divideExtended(c.a, c.b), c.expected) << c.a << " / " << c.b;
    }
    EXPECT_NE(478783212.0 / 168870712.0, 0x1.6ae8058d9dce2p+1);
}

TEST(DivideExtended, ZeroDividendKeepsTheQuotientSign) {
    EXPECT_FALSE(std::signbit(divideExtended(0.0, 7)));
    EXPECT_TRUE(std::signbit(divideExtended(0.0, -7)));
    EXPECT_EQ(divideExtended(0.0, -7), 0.0);
}

TEST(DecimalForm, DigitsAndExponent) {
    struct Row {
        double value;
        DecimalForm expected;
    };
    const Row rows[] = {
        {3.5, {35, 2, 1, false}},
        {-4, {4, 1, 1, true}},
        {1e15, {1, 1, 16, false}},
        {0.0001, {1, 1, -3, false}},
        {999999999999999.0, {999999999999999u, 15, 15, false}},
        {9999999999999996.0, {1, 1, 17, false}},
        {1000000025191725.0, {100000002519173u, 15, 16, false}},
        {divideExtended(111, 121), {917355371900827u, 15, 0, false}},
        {4611686014132420608.0, {461168601413242u, 15, 19, false}},
        {0x1p62, {461168601842739u, 15, 19, false}},
        {0x1p-31, {465661287307739u, 15, -9, false}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(decimalForm(r.value), r.expected) << r.value;
    }
}

TEST(DecimalForm, ValuesOutsideTheCalculatorsRangeStillFollowTheForm) {
    const double values[] = {1e300, -1e-300, 5e-324, DBL_MAX, DBL_MIN, 1e45, 1e46, 1e-10, 1e-11};
    for (double v : values) {
        const DecimalForm f = decimalForm(v);
        EXPECT_GE(f.count, 1) << v;
        EXPECT_LE(f.count, 15) << v;
        EXPECT_NE(f.digits % 10, 0u) << v;
        EXPECT_EQ(f.negative, std::signbit(v)) << v;
        if (std::fabs(v) < 1e-290 || std::fabs(v) > 1e290) {
            continue; // the check itself would underflow or overflow
        }
        // 0.D1...Dn * 10^E must be within half a unit of the 15th digit.
        const double back = static_cast<double>(f.digits) * std::pow(10.0, f.exponent - f.count);
        EXPECT_NEAR(back / std::fabs(v), 1.0, 1e-14) << v;
    }
}

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64

// The same steps done by the x87 unit: long double arithmetic rounds to a
// 64-bit significand, nearest-even.
DecimalForm x87DecimalForm(double value) {
    const long double x = std::fabs(static_cast<long double>(value));
    const int e = std::ilogb(value);
    int exponent = ((e * 19728) >> 16) + 1;
    const int s = 18 - exponent;
    long double power = 1;
    for (int i = 0; i < (s < 0 ? -s : s); ++i) {
        power *= 10;
    }
    const long double y = s >= 0 ? x * power : x / power;
    auto n = static_cast<std::uint64_t>(std::nearbyint(y));
    if (n >= 1'000'000'000'000'000'000u) {
        const std::uint64_t r = n % 10;
        n /= 10;
        if (r > 5 || (r == 5 && (n & 1u) != 0)) {
            ++n;
        }
        ++exponent;
    }
    std::uint64_t digits = n / 1000;
    if ((n / 100) % 10 >= 5 && ++digits == 1'000'000'000'000'000u) {
        digits /= 10;
        ++exponent;
    }
    int count = 15;
    while (digits % 10 == 0) {
        digits /= 10;
        --count;
    }
    return {digits, count, exponent, std::signbit(value)};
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

TEST(X87Oracle, DecimalFormMatchesExtendedPrecisionHardware) {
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
        ASSERT_EQ(decimalForm(v), x87DecimalForm(v)) << a << " op" << i % 4 << " " << b;
    }
}

#endif

} // namespace
} // namespace vortela
