// formatResult: the text written for each result the engine can compute, the
// special values, and the layout rules around the switch between fixed and
// scientific notation.
//
// Each value is computed as the engine computes it: sums, differences and
// products in double, quotients with divideExtended.
//   7 / 2 -> "3.5", with ',' as separator "3,5"
#include "core/ExtendedArithmetic.h"
#include "core/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

using vortela::formatResult;

struct Operation {
    double a;
    char op; // '+', '-', '*', '/'
    double b;
};

double compute(const Operation& o) {
    switch (o.op) {
    case '+':
        return o.a + o.b;
    case '-':
        return o.a - o.b;
    case '*':
        return o.a * o.b;
    default:
        return vortela::divideExtended(o.a, o.b);
    }
}

std::string describe(const Operation& o) {
    return std::to_string(static_cast<long long>(o.a)) + " " + o.op + " " +
           std::to_string(static_cast<long long>(o.b));
}

struct OperationCase {
    Operation operation;
    const char* text;
};

constexpr double kMin = -2147483648.0;
constexpr double kMax = 2147483647.0;

constexpr OperationCase kWorkedExamples[] = {
    {{3, '-', 2}, "1"},
    {{1, '/', 2}, "0.5"},
    {{7, '/', 2}, "3.5"},
    {{1, '/', 8}, "0.125"},
    {{1, '/', 3}, "0.333333333333333"},
    {{2, '/', 3}, "0.666666666666667"},
    {{-15, '/', 45}, "-0.333333333333333"},
    {{22, '/', 7}, "3.14285714285714"},
    // The double is 0.91735537190082649949...; the 18-digit step gives
    // ...826500, which then rounds up.
    {{111, '/', 121}, "0.917355371900827"},
    {{3, '-', 7}, "-4"},
    {{-41, '*', 0}, "0"},
    {{kMax, '+', kMax}, "4294967294"},
    {{kMin, '-', kMax}, "-4294967295"},
    {{123456789, '*', 1000}, "123456789000"},
    {{100000, '*', 1000000000}, "100000000000000"},
    {{932511, '*', 1072373409}, "999999999999999"},
    {{1000000, '*', 1000000000}, "1E15"},
    {{100000000, '*', 100000000}, "1E16"},
    {{999999999, '*', 1000001}, "1.000000999E15"},
    {{12345678, '*', 123456789}, "1.52415776390794E15"},
    // 1000000025191725: a tie on the 16th digit goes up.
    {{31622775, '*', 31622779}, "1.00000002519173E15"},
    // 9999999999999996: fifteen nines carry over into one more digit.
    {{5263158, '*', 1899999962}, "1E16"},
    {{kMax, '*', kMax}, "4.61168601413242E18"},
    {{kMin, '*', kMax}, "-4.6116860162799E18"},
    {{1, '/', 1000}, "0.001"},
    {{1, '/', 3000}, "0.000333333333333333"},
    {{1, '/', 10000}, "0.0001"},
    {{1, '/', 10001}, "9.99900009999E-5"},
    {{1, '/', 20000}, "5E-5"},
    {{1, '/', 30000}, "3.33333333333333E-5"},
    {{1, '/', 300000}, "3.33333333333333E-6"},
    {{1, '/', 3000000}, "3.33333333333333E-7"},
    {{1, '/', kMax}, "4.6566128752458E-10"},
};

TEST(FormatResult, WorkedExamples) {
    for (const OperationCase& row : kWorkedExamples) {
        SCOPED_TRACE(describe(row.operation));
        EXPECT_EQ(formatResult(compute(row.operation), '.'), row.text);
    }
}

// Further results the engine can reach, each probing one step of the rules.
constexpr OperationCase kFurtherResults[] = {
    // A tie on the 16th digit goes away from zero for negatives too.
    {{-31622775, '*', 31622779}, "-1.00000002519173E15"},
    // 2^62, the largest product.
    {{kMin, '*', kMin}, "4.61168601842739E18"},
    // The quotient rounded through a 64-bit significand is one unit above the
    // double nearest to the exact quotient; 15 digits show the difference.
    {{478783212, '/', 168870712}, "2.83520574011674"},
    // No power of ten lies in this quotient's binade: scaled by the decimal
    // exponent's estimate to 18 digits it ends ...359; by one less, through
    // 19 digits and their tenth, ...358.
    {{496, '/', 8480}, "0.0584905660377359"},
    {{0, '/', 7}, "0"},
    {{-1, '/', kMax}, "-4.6566128752458E-10"},
    {{1, '/', kMin}, "-4.65661287307739E-10"},
    {{kMin, '/', -1}, "2147483648"},
    {{kMax, '-', kMin}, "4294967295"},
};

TEST(FormatResult, FurtherResults) {
    for (const OperationCase& row : kFurtherResults) {
        SCOPED_TRACE(describe(row.operation));
        EXPECT_EQ(formatResult(compute(row.operation), '.'), row.text);
    }
}

TEST(FormatResult, CommaSeparator) {
    constexpr OperationCase rows[] = {
        {{7, '/', 2}, "3,5"},
        {{1, '/', 10000}, "0,0001"},
        {{1, '/', 3000000}, "3,33333333333333E-7"},
        {{-15, '/', 45}, "-0,333333333333333"},
        {{1000000, '*', 1000000000}, "1E15"},
        {{123456789, '*', 1000}, "123456789000"},
    };
    for (const OperationCase& row : rows) {
        SCOPED_TRACE(describe(row.operation));
        EXPECT_EQ(formatResult(compute(row.operation), ','), row.text);
    }
}

struct ValueCase {
    double value;
    const char* text;
};

// Special values and the layout at the limits of fixed notation. Values are
// given directly, as doubles.
const ValueCase kValueTable[] = {
    {0.0, "0"},
    {-0.0, "0"},
    {std::numeric_limits<double>::infinity(), "INF"},
    {-std::numeric_limits<double>::infinity(), "-INF"},
    {std::numeric_limits<double>::quiet_NaN(), "NAN"},
    {std::copysign(std::numeric_limits<double>::quiet_NaN(), -1.0), "NAN"},
    // Fixed notation from 0.0001 up to, not including, 1E15 after rounding.
    {999999999999999.0, "999999999999999"},
    {999999999999999.4, "999999999999999"},
    {999999999999999.5, "1E15"},
    {1e15, "1E15"},
    {-1e15, "-1E15"},
    {1e16, "1E16"},
    {0.0001, "0.0001"},
    {std::nextafter(0.0001, 0.0), "0.0001"},
    {0.000099999999999990, "9.999999999999E-5"},
    {0.00005, "5E-5"},
    {-0.00005, "-5E-5"},
    {0.00012345678901234567, "0.000123456789012346"},
    {123.456, "123.456"},
    {-2.5, "-2.5"},
    {4294967296.0, "4294967296"},
    {1e-5, "1E-5"},
    // The smallest and largest magnitudes a result can have.
    {0x1p-31, "4.65661287307739E-10"},
    {0x1p62, "4.61168601842739E18"},
};

TEST(FormatResult, ValueTable) {
    for (const ValueCase& row : kValueTable) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(formatResult(row.value, '.'), row.text);
    }
}

// Whatever it writes, the text never shows a negative zero, a plus sign, a
// leading exponent zero, a trailing separator or fraction zero, or more than
// 15 digits: checked over results the tables do not pin, operands of every
// length through all four operations.
TEST(FormatResult, LayoutNeverShows) {
    std::mt19937 random(20240115);
    std::uniform_int_distribution<int> length(1, 10);
    std::uniform_int_distribution<int> opIndex(0, 3);
    const auto operand = [&] {
        const int digits = length(random);
        const long long bound =
            digits == 10 ? 2147483647LL : std::llround(std::pow(10, digits)) - 1;
        std::uniform_int_distribution<long long> any(-bound, bound);
        return static_cast<double>(any(random));
    };
    for (int i = 0; i < 20000; ++i) {
        const Operation operation{operand(), "+-*/"[opIndex(random)], operand()};
        if (operation.op == '/' && operation.b == 0) {
            continue;
        }
        const std::string text = formatResult(compute(operation), '.');
        SCOPED_TRACE(describe(operation) + " = " + text);
        EXPECT_NE(text, "-0");
        EXPECT_EQ(text.find('+'), std::string::npos);
        EXPECT_EQ(text.find("E0"), std::string::npos);
        EXPECT_EQ(text.find("E-0"), std::string::npos);
        const std::string mantissa = text.substr(0, text.find('E'));
        EXPECT_NE(mantissa.back(), '.');
        if (mantissa.find('.') != std::string::npos) {
            EXPECT_NE(mantissa.back(), '0');
        }
        const std::size_t firstSignificant = mantissa.find_first_of("123456789");
        if (firstSignificant == std::string::npos) {
            EXPECT_EQ(text, "0");
            continue;
        }
        const auto significant =
            std::count_if(mantissa.begin() + static_cast<long>(firstSignificant), mantissa.end(),
                          [](char c) { return c != '.'; });
        // Trailing zeros of a whole number are place, not precision.
        if (mantissa.find('.') != std::string::npos || text.find('E') != std::string::npos) {
            EXPECT_LE(significant, 15);
        }
    }
}

// The one-argument form reads the global separator at every call.
TEST(FormatResult, UsesGlobalDecimalSeparator) {
    const char saved = vortela::decimalSeparator;
    const double half = vortela::divideExtended(7, 2);
    vortela::decimalSeparator = ',';
    EXPECT_EQ(formatResult(half), "3,5");
    EXPECT_EQ(formatResult(vortela::divideExtended(1, 3000000)), "3,33333333333333E-7");
    vortela::decimalSeparator = '.';
    EXPECT_EQ(formatResult(half), "3.5");
    vortela::decimalSeparator = '\'';
    EXPECT_EQ(formatResult(half), "3'5");
    EXPECT_EQ(formatResult(42.0), "42");
    vortela::decimalSeparator = saved;
}

// The buffer form moves digits in whole blocks, yet writes nothing past
// maxResultLength bytes. (The string form is the buffer form's text.)
TEST(FormatResult, BufferFormStaysInItsRoom) {
    constexpr char sentinel = '#';
    const auto check = [&](double value, char separator) {
        std::array<char, vortela::maxResultLength + 8> buffer{};
        buffer.fill(sentinel);
        const std::size_t length = formatResult(value, separator, buffer.data());
        ASSERT_LE(length, vortela::maxResultLength);
        for (std::size_t i = vortela::maxResultLength; i < buffer.size(); ++i) {
            EXPECT_EQ(buffer[i], sentinel) << "byte " << i << " written";
        }
    };
    for (const OperationCase& row : kWorkedExamples) {
        SCOPED_TRACE(describe(row.operation));
        check(compute(row.operation), '.');
        check(compute(row.operation), ',');
    }
    for (const ValueCase& row : kValueTable) {
        SCOPED_TRACE(row.text);
        check(row.value, '.');
    }
}

// Magnitudes the engine never passes still give a text, within the buffer.
TEST(FormatResult, ExtremeValuesStayInBuffer) {
    const double values[] = {
        std::numeric_limits<double>::max(),
        -std::numeric_limits<double>::max(),
        std::numeric_limits<double>::min(),
        -std::numeric_limits<double>::min(),
        std::numeric_limits<double>::denorm_min(),
        -std::numeric_limits<double>::denorm_min(),
        -1.2345678901234567e-308,
        1e300,
        1e-300,
    };
    for (const double value : values) {
        SCOPED_TRACE(value);
        std::array<char, vortela::maxResultLength + 8> buffer{};
        buffer.fill('#');
        const std::size_t length = formatResult(value, '.', buffer.data());
        EXPECT_GT(length, 0u);
        EXPECT_LE(length, vortela::maxResultLength);
        // The value's leading digits, whatever the layout: the mantissa
        // against the value brought to its exponent (in two steps, since
        // 10^E itself may not be a double).
        const std::string text(buffer.data(), length);
        const std::size_t e = text.find('E');
        ASSERT_NE(e, std::string::npos) << text;
        const int exponent = std::stoi(text.substr(e + 1));
        const double mantissa = std::stod(text.substr(0, e));
        const double scaled = exponent < 0 ? value * 1e300 / std::pow(10.0, exponent + 300)
                                           : value / std::pow(10.0, exponent);
        EXPECT_NEAR(mantissa / scaled, 1.0, 1e-13) << text;
        EXPECT_EQ(buffer[vortela::maxResultLength], '#');
    }
}

} // namespace
