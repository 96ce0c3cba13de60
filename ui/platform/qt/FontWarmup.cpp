#include "ui/platform/qt/FontWarmup.h"

#include <fontconfig/fontconfig.h>
#include <malloc.h>
#include <sched.h>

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
#ifdef M_ARENA_MAX
        // With a second thread allocating while the main thread does, glibc
        // gives each an arena of its own, and what one frees cannot serve the
        // other: about a quarter of a MiB more at the peak. One arena for the
        // whole program keeps the peak where it was with one thread; nothing
        // here allocates often enough from two threads for the lock to count.
        mallopt(M_ARENA_MAX, 1);
#endif
        thread_ = std::thread([] { FcInit(); });
    }

    void finish() {
        if (thread_.joinable()) {
            thread_.join();
        }
    }

private:
    std::thread thread_;
};

FontWarmup warmup;

} // namespace

void startFontWarmup() {
    warmup.start();
}

void finishFontWarmup() {
    warmup.finish();
}

} // namespace vortela::platform::qt
