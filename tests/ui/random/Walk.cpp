#include "tests/ui/random/Walk.h"

#include "tests/ui/random/RandomInput.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace vortela::test {
namespace {

// A modal loop nobody answers, or a focus chase that never ends, would hang
// the test silently; this names the walk and how far it got instead. (A hang,
// not slowness: no single event takes anywhere near this long.)
class HangWatch {
public:
    explicit HangWatch(std::string walk) : walk_(std::move(walk)), thread_([this] { watch(); }) {}
    ~HangWatch() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    HangWatch(const HangWatch&) = delete;
    HangWatch& operator=(const HangWatch&) = delete;

private:
    void watch() {
        constexpr auto patience = std::chrono::seconds(120);
        std::unique_lock lock(mutex_);
        std::size_t seen = eventsFinished();
        while (!wake_.wait_for(lock, patience, [this] { return done_; })) {
            const std::size_t now = eventsFinished();
            if (now == seen) {
                std::fprintf(stderr, "%s: no event finished for 120 s, %zu events in\n",
                             walk_.c_str(), now - start_);
                std::abort();
            }
            seen = now;
        }
    }

    std::string walk_;
    std::size_t start_ = eventsFinished();
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread thread_;
};

// Qt's offscreen platform warns about every fixed-size window it opens; the
// hundreds a walk opens would bury a failure's report.
QtMessageHandler previousHandler = nullptr;

void dropOffscreenSizeHintWarning(QtMsgType type, const QMessageLogContext& context,
                                  const QString& text) {
    if (text != QLatin1String("This plugin does not support propagateSizeHints()")) {
        previousHandler(type, context, text);
    }
}

// For the rest of the program.
void quietOffscreenWindows() {
    if (previousHandler == nullptr) {
        previousHandler = qInstallMessageHandler(dropOffscreenSizeHintWarning);
    }
}

// A fault of one kind as first seen in a walk, and how often it came back.
struct Found {
    Fault fault;
    std::vector<Event> events; // of its window, up to the failing one
    std::string clicks;
    std::size_t at = 0; // events into the walk
    std::size_t times = 1;
};

} // namespace

std::optional<Fault> runEvents(const std::vector<Event>& events, BoxAnswer answer) {
    quietOffscreenWindows();
    CheckedWindow w(answer);
    for (const Event& e : events) {
        w.apply(e);
    }
    w.finishRun();
    return w.fault();
}

// Drops chunks of events, halving the chunk size, as long as the rest still
// fails the same check; gives up on further cuts after `budget` events.
std::vector<Event> shrink(std::vector<Event> events, const std::string& kind, BoxAnswer answer) {
    std::size_t budget = 100'000;
    for (std::size_t chunk = std::max<std::size_t>(events.size() / 2, 1); chunk >= 1;) {
        bool cut = false;
        for (std::size_t at = 0; at < events.size() && budget > events.size();) {
            std::vector<Event> candidate = events;
            const auto end = std::min(events.size(), at + chunk);
            candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(at),
                            candidate.begin() + static_cast<std::ptrdiff_t>(end));
            budget -= candidate.size();
            const std::optional<Fault> fault = runEvents(candidate, answer);
            if (fault && fault->kind == kind) {
                events = std::move(candidate);
                cut = true;
            } else {
                at += chunk;
            }
        }
        if (budget <= events.size() || (!cut && chunk == 1)) {
            break;
        }
        if (!cut) {
            chunk /= 2;
        }
    }
    return events;
}

void walk(std::uint64_t seed, std::size_t events, BoxAnswer answer, const std::string& name) {
    const std::string replayHint = name + ", seed " + std::to_string(seed);
    SCOPED_TRACE(replayHint);
    quietOffscreenWindows();
    HangWatch hangs(replayHint);
    RandomInput input(seed);
    std::optional<CheckedWindow> w(std::in_place, answer);
    std::vector<Found> found;
    std::size_t faults = 0;
    const auto note = [&](std::size_t at) {
        ++faults;
        const Fault& fault = *w->fault();
        for (Found& f : found) {
            if (f.fault.kind == fault.kind) {
                ++f.times;
                return;
            }
        }
        found.push_back({fault, w->runEvents(), keyLine(w->clicks()), at});
    };
    // Beyond this many, something basic is broken and walking on tells nothing.
    constexpr std::size_t maxFaults = 500;
    std::size_t i = 0;
    while (i < events && faults < maxFaults) {
        w->apply(input.next(*w));
        ++i;
        if (w->fault()) {
            note(i);
            input.restart();
            w->restart();
        }
    }
    w->finishRun();
    if (w->fault()) {
        note(i);
    }
    std::printf("%s: %zu events, %s, %zu faults\n", name.c_str(), i, w->summary().c_str(), faults);
    // Its window goes before the shrinking opens windows of its own.
    w.reset();
    for (const Found& f : found) {
        const std::vector<Event> shortest = shrink(f.events, f.fault.kind, answer);
        ADD_FAILURE() << "[" << f.fault.kind << "] " << f.fault.detail << "\nfirst at event "
                      << f.at << " of the walk, " << f.events.size()
                      << " events into its window, then " << f.times - 1
                      << " times more; clicks there: " << f.clicks
                      << "\nshortest failing events found (" << shortest.size()
                      << "): " << toScript(shortest);
    }
}

} // namespace vortela::test
