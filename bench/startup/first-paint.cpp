// first-paint: how long a program takes from exec to the first paint of its first window.
// Usage: first-paint [--settle-ms N] [--timeout-s N] [--trace] (--floor | PROGRAM [ARG...])
// It watches the root window of $DISPLAY, starts PROGRAM, waits for the first DamageNotify on the
// first top-level window that PROGRAM maps, then for painting to settle (no damage for N ms,
// default 300), ends PROGRAM and prints one line on stdout, all times from the exec:
//   $ first-paint xcalc
//   first_paint_us=30884 settled_us=33583 mapped_us=30883 maxrss_kib=5152 owner=pid
// owner says how the timed window is known to be PROGRAM's: "pid" when its _NET_WM_PID names
// PROGRAM's process, "unchecked" when the window carries no _NET_WM_PID (a window whose
// _NET_WM_PID names another process fails the run, as someone else's window). maxrss_kib is the
// peak resident set of PROGRAM up to its end (wait4's ru_maxrss). --floor times a bare Xlib window
// that this helper opens in a freshly exec'd child of its own. Exit status 0 on a figure, 1 when
// the run gave none (the reason on stderr), 2 on a usage or setup error.
#include "Child.h"
#include "Clock.h"
#include "FloorWindow.h"
#include "PaintWatch.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* floorWindowFlag = "--floor-window";

struct Options {
    long settleMs = 300;
    long timeoutS = 30;
    bool trace = false;
    std::vector<std::string> program;
};

[[noreturn]] void usage(const char* problem) {
    if (problem != nullptr) {
        std::fprintf(stderr, "first-paint: %s\n", problem);
    }
    std::fprintf(stderr, "usage: first-paint [--settle-ms N] [--timeout-s N] [--trace] "
                         "(--floor | PROGRAM [ARG...])\n");
    std::exit(2);
}

long positiveNumber(const char* text) {
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value <= 0) {
        usage("expected a positive whole number");
    }
    return value;
}

std::string selfPath() {
    std::vector<char> buffer(4096);
    ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) {
        usage("cannot find this program's own path in /proc/self/exe");
    }
    return std::string(buffer.data(), static_cast<std::size_t>(n));
}

Options parse(int argc, char** argv) {
    Options options;
    bool floor = false;
    int i = 1;
    for (; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (arg.empty() || arg[0] != '-') {
            break;
        }
        if (arg == "--floor") {
            floor = true;
        } else if (arg == "--trace") {
            options.trace = true;
        } else if ((arg == "--settle-ms" || arg == "--timeout-s") && i + 1 < argc) {
            (arg == "--settle-ms" ? options.settleMs : options.timeoutS) =
                positiveNumber(argv[++i]);
        } else if (arg == "--help" || arg == "-h") {
            usage(nullptr);
        } else {
            usage(("unknown option " + std::string(arg)).c_str());
        }
    }
    for (; i < argc; ++i) {
        options.program.emplace_back(argv[i]);
    }
    if (floor == !options.program.empty()) {
        usage("give either --floor or a program to start");
    }
    if (floor) {
        options.program = {selfPath(), floorWindowFlag};
    }
    return options;
}

std::string startupHex(unsigned long value) {
    char text[32];
    std::snprintf(text, sizeof text, "%lx", value);
    return text;
}

// The _NET_WM_PID of window, if it has one.
std::optional<long> windowPid(Display* dpy, Window window) {
    const Atom property = XInternAtom(dpy, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::optional<long> pid;
    if (XGetWindowProperty(dpy, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &remaining, &data) == Success &&
        type == XA_CARDINAL && format == 32 && count == 1) {
        pid = *reinterpret_cast<const long*>(data); // Xlib hands 32-bit items out as longs
    }
    if (data != nullptr) {
        XFree(data);
    }
    return pid;
}

long microseconds(std::int64_t fromNs, std::int64_t toNs) {
    return static_cast<long>((toNs - fromNs) / 1000);
}

// Runs the program and watches it until it has painted and settled, failed, or run out of time.
int measure(const Options& options) {
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) {
        const char* name = XDisplayName(nullptr);
        if (*name == '\0') {
            std::fprintf(stderr, "first-paint: DISPLAY is not set\n");
        } else {
            std::fprintf(stderr, "first-paint: cannot open display %s\n", name);
        }
        return 2;
    }
    fcntl(ConnectionNumber(dpy), F_SETFD, FD_CLOEXEC);

    std::optional<startup::PaintWatch> watch;
    try {
        watch.emplace(dpy);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "first-paint: %s\n", e.what());
        return 2;
    }
    XSync(dpy, False);

    std::string error;
    auto child = startup::Child::start(options.program, error);
    if (!child) {
        std::fprintf(stderr, "first-paint: %s\n", error.c_str());
        return 2;
    }
    const std::int64_t execNs = child->execNs();
    if (options.trace) {
        watch->traceTo(stderr, execNs);
    }
    const std::int64_t settleNs = std::int64_t{options.settleMs} * 1'000'000;
    const std::int64_t deadlineNs = execNs + std::int64_t{options.timeoutS} * 1'000'000'000;

    std::string failure;
    for (;;) {
        while (XPending(dpy) > 0) {
            XEvent event;
            XNextEvent(dpy, &event);
            watch->handle(event, startup::monotonicNs());
        }
        const std::int64_t now = startup::monotonicNs();
        if (!watch->failure().empty()) {
            failure = watch->failure();
            break;
        }
        if (watch->firstPaintNs() && now - watch->lastPaintNs() >= settleNs) {
            break;
        }
        if (child->reapIfEnded()) {
            if (!watch->firstPaintNs()) {
                failure = "the program " + startup::describeStatus(child->status()) +
                          " before painting a window";
            }
            break;
        }
        if (now >= deadlineNs) {
            failure = watch->firstPaintNs() ? "painting did not settle before the time-out"
                                            : "no window was painted before the time-out";
            break;
        }
        // Events wake the poll at once; the cap only bounds how late an exit is noticed.
        std::int64_t waitNs = std::min<std::int64_t>(deadlineNs - now, 20'000'000);
        if (watch->firstPaintNs()) {
            waitNs = std::min(waitNs, watch->lastPaintNs() + settleNs - now);
        }
        pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(waitNs / 1'000'000) + 1);
    }

    // Asked while the program still runs, so its window still exists.
    std::optional<long> ownerPid;
    if (failure.empty() && watch->window() != None) {
        ownerPid = windowPid(dpy, watch->window());
        if (ownerPid && *ownerPid != child->pid()) {
            failure = "the timed window 0x" + startupHex(watch->window()) + " belongs to process " +
                      std::to_string(*ownerPid) + ", not to " + std::to_string(child->pid());
        }
    }
    child->end(std::chrono::milliseconds(1000));
    XCloseDisplay(dpy);
    if (!failure.empty()) {
        std::fprintf(stderr, "first-paint: %s: %s\n", options.program[0].c_str(), failure.c_str());
        return 1;
    }
    std::printf("first_paint_us=%ld settled_us=%ld mapped_us=%ld maxrss_kib=%ld owner=%s\n",
                microseconds(execNs, *watch->firstPaintNs()),
                microseconds(execNs, watch->lastPaintNs()),
                microseconds(execNs, *watch->mappedNs()), child->maxRssKib(),
                ownerPid ? "pid" : "unchecked");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == floorWindowFlag) {
        return startup::runFloorWindow();
    }
    return measure(parse(argc, argv));
}
