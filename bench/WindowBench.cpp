// What a key press costs on the real window, on Qt's offscreen platform,
// with a display 1, 13 (about the label's width), 1000 and 100000
// characters long: the mouse click on the key "1", the display's update and
// its repaint (processed at once, so the drawing is counted). Before that,
// the memory a display of a million digits takes.
// A press should cost about the same whatever the display's length; the
// ratios to the 1-character press are printed at the end.
//
//   window_bench                                    # all of it
//   window_bench --benchmark_filter=keyPress        # the presses only
//
// Counters: paints_per_press (1: the display really was repainted),
// rss_bytes_per_char (the growth of the peak resident set over a million
// presses, per display character).
#include "core/NumberText.h"
#include "ui/Unit1.h"
#include "ui/platform/TApplication.h"
#include "ui/platform/qt/Handles.h"

#include <QApplication>
#include <QMouseEvent>
#include <QObject>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace {

using vortela::Form1;

// Counts the paint events that reach a widget.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    long paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

// A left click on the key as the mouse makes it: press, then release.
void clickKey(QWidget& key) {
    const QPointF centre(key.width() / 2.0, key.height() / 2.0);
    const QPointF global = key.mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&key, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&key, &release);
}

long peakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Registered first, so it runs first (leave random interleaving off for its
// figure): the peak resident set only ever grows, and a later run would see
// the peak that the benchmarks before it left.
void millionPressesMemory(benchmark::State& state) {
    constexpr long presses = 1'000'000;
    QWidget& key = *vortela::platform::widgetOf(Form1->btn1);
    QWidget& label = *vortela::platform::widgetOf(Form1->display);
    for (auto _ : state) {
        Form1->setDisplayText("1");
        label.repaint();
        const long before = peakResidentKiB();
        for (long i = 0; i < presses; ++i) {
            Form1->btn1.click();
            if (i % 10'000 == 0) {
                label.repaint();
            }
        }
        label.repaint();
        const long after = peakResidentKiB();
        state.counters["display_chars"] = static_cast<double>(Form1->displayText().size());
        state.counters["rss_bytes_per_char"] =
            static_cast<double>(after - before) * 1024.0 / static_cast<double>(presses);
        Form1->setDisplayText("1");
        clickKey(key); // leave nothing pending for the next benchmark
        label.repaint();
    }
    state.SetItemsProcessed(state.iterations() * presses);
}
BENCHMARK(millionPressesMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void keyPress(benchmark::State& state) {
    const auto length = static_cast<std::size_t>(state.range(0));
    // Presses between two resets of the display to `length` characters: it
    // stays within 1% of that length, and is rewritten (which touches all
    // of it, as no press does) no more often than that.
    const std::size_t drift = length / 100;
    QWidget& key = *vortela::platform::widgetOf(Form1->btn1);
    QWidget& label = *vortela::platform::widgetOf(Form1->display);
    PaintCounter counter(label);
    long paints = 0;
    // With room for the digits to come, as a display that grows one digit
    // at a time has.
    const auto reset = [&] {
        std::string text;
        text.reserve(length + drift + 16);
        text.assign(length, '1');
        Form1->setDisplayText(std::move(text));
    };
    reset(); // a "0" would be replaced, not added to
    for (auto _ : state) {
        if (Form1->displayText().size() > length + drift) {
            reset(); // untimed
        }
        // Painted now, or the key's own repaint on the press would paint it.
        label.repaint();
        const std::size_t before = Form1->displayText().size();
        const long paintsBefore = counter.paints;

        const auto start = std::chrono::steady_clock::now();
        clickKey(key);
        label.repaint();
        const auto end = std::chrono::steady_clock::now();

        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        paints += counter.paints - paintsBefore;
        if (Form1->displayText().size() != before + 1) {
            state.SkipWithError("the press did not add a digit");
            break;
        }
    }
    state.counters["paints_per_press"] =
        benchmark::Counter(static_cast<double>(paints), benchmark::Counter::kAvgIterations);
}
BENCHMARK(keyPress)->Arg(1)->Arg(13)->Arg(1000)->Arg(100000)->UseManualTime()->Unit(
    benchmark::kMicrosecond);

// The console report, and each keyPress length's time per press for the
// ratios printed at the end: the median of the repetitions when there are
// several (--benchmark_repetitions), else the one run's.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_name.function_name != "keyPress") {
                continue;
            }
            const long length = std::stol(run.run_name.args);
            if (run.run_type == Run::RT_Iteration) {
                single_[length] = run.GetAdjustedRealTime();
            } else if (run.aggregate_name == "median") {
                median_[length] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const {
        const std::map<long, double>& perPress = median_.empty() ? single_ : median_;
        const auto shortest = perPress.find(1);
        if (shortest == perPress.end()) {
            return;
        }
        for (const auto& [length, time] : perPress) {
            std::printf("keyPress/%ld / keyPress/1: %.2f%s\n", length, time / shortest->second,
                        median_.empty() ? "" : " (medians)");
        }
    }

private:
    std::map<long, double> single_;
    std::map<long, double> median_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    vortela::readDecimalSeparator();
    vortela::platform::TApplication application;
    application.createForm(Form1);
    Form1->show();
    QWidget* window = vortela::platform::windowOf(*Form1);
    for (int i = 0; i < 100 && !window->isActiveWindow(); ++i) {
        QApplication::processEvents();
    }

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    application.destroyForm(Form1);
    return 0;
}
