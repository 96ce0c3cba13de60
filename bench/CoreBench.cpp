// formatResult and parseOperand side by side with the standard library's
// conversions on the same inputs, each rival first checked to give the same
// numbers on every input, and the engine's key throughput.
#include "BenchData.h"

#include "core/CalcEngine.h"
#include "core/Errors.h"
#include "core/HeadlessView.h"
#include "core/NumberText.h"

#include <benchmark/benchmark.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

using vortela::bench::displayTexts;
using vortela::bench::resultValues;

// What a text of formatResult's or a rival's says, read back exactly: two
// texts of at most 15 significant digits stand for the same decimal number
// exactly when they read back as the same double.
double readBack(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size()
               ? value
               : std::numeric_limits<double>::quiet_NaN();
}

// Ends the benchmark unless `rival` writes the same number as formatResult
// for every value: a rival that did less would only look fast.
bool sameNumbersAsFormatResult(benchmark::State& state,
                               const std::function<std::string(double)>& rival) {
    for (const double value : resultValues()) {
        const std::string ours = vortela::formatResult(value, '.');
        const std::string theirs = rival(value);
        if (!(readBack(ours) == readBack(theirs))) {
            state.SkipWithError(("differs at " + ours + ": " + theirs).c_str());
            return false;
        }
    }
    return true;
}

std::string toCharsText(double value) {
    char buffer[64];
    const auto r =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, r.ptr);
}

std::string snprintfText(double value) {
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%.15G", value);
    return std::string(buffer, static_cast<std::size_t>(length));
}

void formatResultIntoBuffer(benchmark::State& state) {
    const auto& values = resultValues();
    char buffer[vortela::maxResultLength];
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vortela::formatResult(values[i], '.', buffer));
        benchmark::ClobberMemory();
        i = (i + 1) % values.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(formatResultIntoBuffer);

void formatResultString(benchmark::State& state) {
    const auto& values = resultValues();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vortela::formatResult(values[i], '.'));
        i = (i + 1) % values.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(formatResultString);

void toCharsGeneral15(benchmark::State& state) {
    if (!sameNumbersAsFormatResult(state, toCharsText)) {
        return;
    }
    const auto& values = resultValues();
    char buffer[64];
    std::size_t i = 0;
    for (auto _ : state) {
        auto r = std::to_chars(buffer, buffer + sizeof buffer, values[i],
                               std::chars_format::general, 15);
        benchmark::DoNotOptimize(r.ptr);
        benchmark::ClobberMemory();
        i = (i + 1) % values.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(toCharsGeneral15);

void snprintfG15(benchmark::State& state) {
    if (!sameNumbersAsFormatResult(state, snprintfText)) {
        return;
    }
    const auto& values = resultValues();
    char buffer[64];
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.15G", values[i]));
        benchmark::ClobberMemory();
        i = (i + 1) % values.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(snprintfG15);

// The rivals do parseOperand's job on these texts: a hexadecimal prefix
// ("$", "x", "X", "0x", "0X") selects base 16 and the digits give a 32-bit
// pattern ("$ffffffff" is -1); the text must be read to its end and its
// value fit. They skip no blanks and take no "+", which the texts hold none
// of; the check before each run holds them to it.
struct Digits {
    std::string_view text;
    int base;
};

Digits withoutPrefix(std::string_view t) {
    if (!t.empty() && (t[0] == '$' || t[0] == 'x' || t[0] == 'X')) {
        return {t.substr(1), 16};
    }
    if (t.size() > 1 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        return {t.substr(2), 16};
    }
    return {t, 10};
}

std::optional<std::int32_t> fromCharsOperand(std::string_view t) {
    const Digits d = withoutPrefix(t);
    const char* last = d.text.data() + d.text.size();
    if (d.base == 16) {
        std::uint32_t pattern = 0;
        const auto [end, error] = std::from_chars(d.text.data(), last, pattern, 16);
        if (error != std::errc() || end != last) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(pattern);
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(d.text.data(), last, value);
    if (error != std::errc() || end != last) {
        return std::nullopt;
    }
    return value;
}

// `t` must be the whole of a string: strtol reads up to its terminator.
std::optional<std::int32_t> strtolOperand(const std::string& t) {
    const Digits d = withoutPrefix(t);
    if (d.text.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(d.text.data(), &end, d.base);
    if (errno != 0 || end != t.data() + t.size()) {
        return std::nullopt;
    }
    if (d.base == 16) {
        if (value < 0 || value > 0xFFFFFFFFL) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }
    if (value < INT32_MIN || value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> ourOperand(const std::string& t) {
    try {
        return vortela::parseOperand(t);
    } catch (const vortela::EConvertError&) {
        return std::nullopt;
    }
}

// Ends the benchmark unless `rival` reads every text as parseOperand does.
bool sameValuesAsParseOperand(
    benchmark::State& state,
    const std::function<std::optional<std::int32_t>(const std::string&)>& rival) {
    for (const std::string& text : displayTexts()) {
        if (rival(text) != ourOperand(text)) {
            state.SkipWithError(("reads '" + text + "' otherwise").c_str());
            return false;
        }
    }
    return true;
}

void parseOperandTexts(benchmark::State& state) {
    const auto& texts = displayTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vortela::parseOperand(texts[i]));
        i = (i + 1) % texts.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(parseOperandTexts);

void fromCharsInt32(benchmark::State& state) {
    if (!sameValuesAsParseOperand(state, fromCharsOperand)) {
        return;
    }
    const auto& texts = displayTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fromCharsOperand(texts[i]));
        i = (i + 1) % texts.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(fromCharsInt32);

void strtolTexts(benchmark::State& state) {
    if (!sameValuesAsParseOperand(state, strtolOperand)) {
        return;
    }
    const auto& texts = displayTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(strtolOperand(texts[i]));
        i = (i + 1) % texts.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(strtolTexts);

// One typical calculation, "1234 X 5678 =" then "CE", through a view in memory.
void engineKeySequence(benchmark::State& state) {
    using vortela::CalcKey;
    static constexpr CalcKey keys[] = {CalcKey::btn1,     CalcKey::btn2,           CalcKey::btn3,
                                       CalcKey::btn4,     CalcKey::btnmultiplicar, CalcKey::btn5,
                                       CalcKey::btn6,     CalcKey::btn7,           CalcKey::btn8,
                                       CalcKey::btnigual, CalcKey::btnborrar};
    vortela::HeadlessView view;
    vortela::TCalcEngine engine(view);
    engine.FormCreate();
    for (auto _ : state) {
        for (CalcKey key : keys) {
            engine.press(key);
        }
        benchmark::DoNotOptimize(view.displayText().data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(keys)));
}
BENCHMARK(engineKeySequence);

} // namespace

BENCHMARK_MAIN();
