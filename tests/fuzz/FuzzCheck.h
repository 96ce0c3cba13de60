// The checks behind the fuzz targets, shared by the libFuzzer entry and the
// GoogleTest replay of the corpus and of a seeded random sweep.
//
// A check takes any bytes, runs the core on them and throws CheckFailure,
// with what went wrong, when the core breaks a rule; a crash or a sanitizer
// report is a failure too. Each target also knows how to make random inputs
// that reach its interesting corners more often than uniform bytes would.
//
//   const std::uint8_t text[] = {'$', '8', '0', '0', '0', '0', '0', '0', '0'};
//   checkParseOperand(text);          // passes: -2147483648, as the rules say
//   runCheck(checkEngine, input);     // "" or the failure's text
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vortela::fuzz {

using Bytes = std::span<const std::uint8_t>;
using Check = void (*)(Bytes input);
using Generator = std::vector<std::uint8_t> (*)(std::mt19937_64& random);

class CheckFailure : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// parseOperand on the bytes as a text, against referenceParseOperand.
void checkParseOperand(Bytes input);
std::vector<std::uint8_t> randomParseOperandInput(std::mt19937_64& random);

// formatResult on the first 8 bytes (little-endian, zero-padded) as a
// double's bit pattern; bit 0 of a ninth byte picks ',' over '.'.
void checkFormatResult(Bytes input);
std::vector<std::uint8_t> randomFormatResultInput(std::mt19937_64& random);

// The engine on the bytes as keys (byte % 16 in CalcKey order), a disabled
// key not being pressed; only the first maxEngineKeys bytes count.
inline constexpr std::size_t maxEngineKeys = 4096;
void checkEngine(Bytes input);
std::vector<std::uint8_t> randomEngineInput(std::mt19937_64& random);

// The check's failure text, or "" when it passed.
inline std::string runCheck(Check check, Bytes input) {
    try {
        check(input);
    } catch (const CheckFailure& failure) {
        return failure.what();
    }
    return {};
}

// A uniform number in [0, bound), the same for a seed on every standard
// library (std::uniform_int_distribution is not).
inline std::uint64_t below(std::mt19937_64& random, std::uint64_t bound) {
    return random() % bound;
}

// The same for an index or a length, of std::size_t on a 32-bit target too.
inline std::size_t belowIndex(std::mt19937_64& random, std::size_t bound) {
    return static_cast<std::size_t>(random() % bound);
}

// A text quoted for a failure message, unprintable bytes as \xNN.
std::string quoted(std::string_view text);

inline std::string_view asText(Bytes input) {
    return {reinterpret_cast<const char*>(input.data()), input.size()};
}

} // namespace vortela::fuzz
