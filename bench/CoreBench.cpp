// formatResult and parseOperand side by side with the standard library's
// conversions on the same inputs, and the engine's key throughput.
#include "BenchData.h"

#include "core/CalcEngine.h"
#include "core/HeadlessView.h"
#include "core/NumberText.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using vortela::bench::displayTexts;
using vortela::bench::resultValues;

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

// The rivals read decimal only; hexadecimal texts go through base 16 after
// their prefix, which is what a caller of theirs would have to do.
void fromCharsInt32(benchmark::State& state) {
    const auto& texts = displayTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& t = texts[i];
        std::int32_t v = 0;
        const char* first = t.data();
        int base = 10;
        if (*first == '$' || *first == 'X') {
            ++first;
            base = 16;
        } else if (t.size() > 1 && first[1] == 'x') {
            first += 2;
            base = 16;
        }
        benchmark::DoNotOptimize(std::from_chars(first, t.data() + t.size(), v, base));
        benchmark::DoNotOptimize(v);
        i = (i + 1) % texts.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(fromCharsInt32);

void strtolTexts(benchmark::State& state) {
    const auto& texts = displayTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& t = texts[i];
        const char* first = t.c_str();
        int base = 10;
        if (*first == '$' || *first == 'X') {
            ++first;
            base = 16;
        }
        char* end = nullptr;
        benchmark::DoNotOptimize(std::strtol(first, &end, base));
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
