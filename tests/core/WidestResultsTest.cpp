// widestResults: no result the engine computes has more characters of any
// kind than one of the texts, and each text has as many of each kind as a
// real result (so none is wider than a result can be).
#include "core/WidestResults.h"
#include "core/ExtendedArithmetic.h"
#include "core/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <vector>

namespace {

using vortela::formatResult;
using vortela::widestResults;

constexpr double kMin = -2147483648.0;
constexpr double kMax = 2147483647.0;

double compute(double a, char op, double b) {
    switch (op) {
    case '+':
        return a + b;
    case '-':
        return a - b;
    case '*':
        return a * b;
    default:
        return vortela::divideExtended(a, b);
    }
}

// Digits as 'd': the text's shape, whichever digits it has.
std::string shape(const std::string& text) {
    std::string s = text;
    std::replace_if(
        s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; }, 'd');
    return s;
}

// Each kind of character at most as often in `text` as in `wider`.
bool dominated(const std::string& text, const std::string& wider) {
    for (const char kind : std::string("d-E.,")) {
        const auto count = [kind](const std::string& s) {
            return std::count(s.begin(), s.end(), kind);
        };
        if (count(shape(text)) > count(shape(wider))) {
            return false;
        }
    }
    return true;
}

// How many characters of each kind, in any order.
std::string kinds(const std::string& text) {
    std::string s = shape(text);
    std::sort(s.begin(), s.end());
    return s;
}

bool covered(const std::string& text, const std::vector<std::string>& widest) {
    return std::any_of(widest.begin(), widest.end(),
                       [&](const std::string& w) { return dominated(text, w); });
}

TEST(WidestResults, EveryResultHasNoMoreOfAnyCharacterThanOneOfThem) {
    for (const char separator : {'.', ','}) {
        const std::vector<std::string> widest = widestResults(separator);
        const double edges[] = {kMin, kMin + 1, -3000, -10001, -7,   -1,       0,
                                1,    2,        3,     7,      3000, kMax - 1, kMax};
        for (const double a : edges) {
            for (const double b : edges) {
                for (const char op : {'+', '-', '*', '/'}) {
                    if (op == '/' && b == 0) {
                        continue;
                    }
                    const std::string text = formatResult(compute(a, op, b), separator);
                    EXPECT_TRUE(covered(text, widest))
                        << a << ' ' << op << ' ' << b << " = " << text;
                }
            }
        }
        std::mt19937 random(26);
        std::uniform_int_distribution<std::int32_t> operand(-2147483647 - 1, 2147483647);
        for (int i = 0; i < 200000; ++i) {
            const double a = operand(random);
            const double b = operand(random) >> (i % 32); // every magnitude of operand
            const char op = "+-*/"[i % 4];
            if (op == '/' && b == 0) {
                continue;
            }
            const std::string text = formatResult(compute(a, op, b), separator);
            ASSERT_TRUE(covered(text, widest)) << a << ' ' << op << ' ' << b << " = " << text;
        }
    }
}

TEST(WidestResults, EachHasTheShapeOfAResult) {
    const std::string results[] = {
        formatResult(compute(-1, '/', 3000), '.'),           // -0.000333333333333333
        formatResult(compute(-2, '/', kMax), '.'),           // -9.31322574615479E-10
        formatResult(compute(kMin + 1, '*', kMax - 1), '.'), // -4.61168601199758E18
        formatResult(compute(-kMax, '/', 7), '.'),           // -306783378.142857
    };
    for (const std::string& text : widestResults('.')) {
        const bool real =
            std::any_of(std::begin(results), std::end(results),
                        [&](const std::string& r) { return kinds(r) == kinds(text); });
        EXPECT_TRUE(real) << text;
    }
}

} // namespace
