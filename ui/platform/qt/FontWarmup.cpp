#include "ui/platform/qt/FontWarmup.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>
#include <malloc.h>
#include <sched.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace vortela::platform::qt {

namespace {

// On a single processor the warm-up could only take turns with the main
// thread, which would then wait for it: no gain, and the switching to pay.
bool oneProcessor() {
#ifdef CPU_COUNT
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    return sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) == 1;
#else
    return false;
#endif
}

class FontWarmup {
public:
    FontWarmup() = default;
    FontWarmup(const FontWarmup&) = delete;
    FontWarmup& operator=(const FontWarmup&) = delete;
    // Also at exit, when the program ends before the window was measured.
    ~FontWarmup() { finish(); }

    void start() {
        if (thread_.joinable() || oneProcessor()) {
            return;
        }
        step_ = Step::waitingForQt;
#ifdef M_ARENA_MAX
        // With a second thread allocating while the main thread does, glibc
        // gives each an arena of its own, and what one frees cannot serve the
        // other: about a quarter of a MiB more at the peak. One arena for the
        // whole program keeps the peak where it was with one thread; nothing
        // here allocates often enough from two threads for the lock to count.
        mallopt(M_ARENA_MAX, 1);
#endif
        thread_ = std::thread([this] { run(); });
    }

    void qtReady() {
        advance(Step::qtReady);
    }

    void finish() {
        advance(Step::stopped);
        if (thread_.joinable()) {
            thread_.join();
        }
    }

private:
    enum class Step { waitingForQt, qtReady, stopped };

    void advance(Step to) {
        {
            const std::lock_guard lock(mutex_);
            if (step_ != Step::waitingForQt) {
                return;
            }
            step_ = to;
        }
        changed_.notify_one();
    }

    void run() {
        FcInit();
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return step_ != Step::waitingForQt; });
        if (step_ == Step::stopped) {
            return;
        }
        lock.unlock();
        // Fills the font database, which the QApplication's platform
        // integration owns: only once that exists.
        static_cast<void>(QFontDatabase::families());
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    Step step_ = Step::stopped;
    std::thread thread_;
};

FontWarmup warmup;

} // namespace

void startFontWarmup() {
    warmup.start();
}

void fontWarmupQtReady() {
    warmup.qtReady();
}

void finishFontWarmup() {
    warmup.finish();
}

} // namespace vortela::platform::qt
