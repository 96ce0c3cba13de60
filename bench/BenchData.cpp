/*
 * Builds two tables of 4096 benchmark inputs, doubles and texts, each in a function-local static
 * filled on the first call and shared by reference afterwards. Separate fixed seeds keep either
 * table's contents independent of which is requested first.
 */
#include "BenchData.h"

#include "core/ExtendedArithmetic.h"

#include <cstdint>
#include <random>

namespace vortela::bench {

const std::vector<double>& resultValues() {
    static const std::vector<double> values = [] {
        std::mt19937_64 rng(42);
        std::uniform_int_distribution<std::int32_t> any(INT32_MIN, INT32_MAX);
        std::uniform_int_distribution<std::int32_t> everyday(1, 999);
        std::vector<double> out;
        out.reserve(4096);
        for (int i = 0; i < 4096; ++i) {
            const bool small = i % 2 == 0;
            const double a = small ? everyday(rng) : any(rng);
            double b = small ? everyday(rng) : any(rng);
            // Only the full-range draw can give 0; replacing it keeps the divisor below nonzero.
            if (b == 0) {
                b = 7;
            }
            // i % 4 has the parity of i, so sums and products get operands from 1 to 999,
            // differences and quotients full-range ones.
            switch (i % 4) {
            case 0:
                out.push_back(a + b);
                break;
            case 1:
                out.push_back(a - b);
                break;
            case 2:
                out.push_back(a * b);
                break;
            default:
                out.push_back(divideExtended(a, b));
                break;
            }
        }
        return out;
    }();
    return values;
}

const std::vector<std::string>& displayTexts() {
    static const std::vector<std::string> texts = [] {
        std::mt19937_64 rng(43);
        std::uniform_int_distribution<std::int32_t> any(INT32_MIN, INT32_MAX);
        std::uniform_int_distribution<std::int32_t> everyday(0, 999);
        std::vector<std::string> out;
        out.reserve(4096);
        for (int i = 0; i < 4096; ++i) {
            // Tested before parity, because 15, 31, 47 and so on are odd and would otherwise
            // become decimal texts.
            if (i % 16 == 15) {
                static const char* const hex[] = {"$7FFFFFFF", "0x1F", "$ffffffff", "X1f"};
                // i = 15, 31, 47, 63 take entries 0 to 3, and 79 starts again at 0.
                out.emplace_back(hex[(i / 16) % 4]);
            } else if (i % 2 == 0) {
                out.push_back(std::to_string(everyday(rng)));
            } else {
                out.push_back(std::to_string(any(rng)));
            }
        }
        return out;
    }();
    return texts;
}

} // namespace vortela::bench
