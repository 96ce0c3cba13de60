// qt-phases: where a Qt Widgets program's start-up goes, phase by phase, on $DISPLAY.
// Usage: qt-phases [RUNS]   (default 15)
// Each run forks and execs this program afresh in a child mode that builds a window like the
// calculator's (a label over a 4x4 grid of push buttons) and stamps CLOCK_MONOTONIC at each step:
// entering main (the dynamic loader and static initialisers), QApplication (platform plugin,
// X connection, input method, accessibility bridge), the first font metrics (fontconfig and the
// font database), the widgets, show(), the first paint event and the first return to the event
// loop after it (the image is with the X server). All times are from the exec, taken in the
// child just before execv. It prints, per phase, the median time at its end and the median of
// what the phase itself took:
//   phase               ends at ms   takes ms
//   main                     13.80      13.80
//   QApplication             28.59      14.79
//   ...
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* childFlag = "--phases-child";
constexpr const char* phaseNames[] = {"main",   "QApplication", "first font", "widgets",
                                      "show()", "paint event",  "flushed"};
constexpr int phaseCount = static_cast<int>(std::size(phaseNames));

std::int64_t monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec;
}

std::int64_t execNs = 0;
int phase = 0;

// One line per phase on stdout, which the parent reads through a pipe.
void mark() {
    std::printf("%d %lld\n", phase++, static_cast<long long>(monotonicNs() - execNs));
    std::fflush(stdout);
}

class Window : public QWidget {
protected:
    void paintEvent(QPaintEvent* event) override {
        QWidget::paintEvent(event);
        if (!painted_) {
            painted_ = true;
            mark();
            // The backing store is flushed to the server once this event returns.
            QTimer::singleShot(0, [] {
                mark();
                std::exit(0);
            });
        }
    }

private:
    bool painted_ = false;
};

int runChild(int argc, char** argv) {
    mark();
    QApplication application(argc, argv);
    mark();
    (void)QFontMetrics(QApplication::font()).height();
    mark();
    Window window;
    auto* grid = new QGridLayout(&window);
    grid->addWidget(new QLabel(QStringLiteral("0")), 0, 0, 1, 4);
    const char* keys[] = {"7", "8", "9", "/", "4", "5",  "6", "X",
                          "1", "2", "3", "-", "0", "CE", "=", "+"};
    for (int i = 0; i < 16; ++i) {
        grid->addWidget(new QPushButton(QString::fromLatin1(keys[i])), 1 + i / 4, i % 4);
    }
    mark();
    window.show();
    mark();
    return QApplication::exec();
}

// One child run; its phase end times in ns, or an empty vector if it failed.
std::vector<std::int64_t> runOnce(const std::string& self) {
    int fds[2];
    if (pipe(fds) != 0) {
        return {};
    }
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%lld", static_cast<long long>(monotonicNs()));
        execl(self.c_str(), self.c_str(), childFlag, stamp, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::vector<std::int64_t> ends(phaseCount, -1);
    FILE* in = fdopen(fds[0], "r");
    int index = 0;
    long long ns = 0;
    while (in != nullptr && std::fscanf(in, "%d %lld", &index, &ns) == 2) {
        if (index >= 0 && index < phaseCount) {
            ends[static_cast<std::size_t>(index)] = ns;
        }
    }
    if (in != nullptr) {
        std::fclose(in);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::find(ends.begin(), ends.end(), -1) != ends.end()) {
        return {};
    }
    return ends;
}

double medianMs(std::vector<std::int64_t> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double middle =
        n % 2 == 1
            ? static_cast<double>(values[n / 2])
            : (static_cast<double>(values[n / 2 - 1]) + static_cast<double>(values[n / 2])) / 2.0;
    return middle / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], childFlag) == 0) {
        execNs = std::atoll(argv[2]);
        int qtArgc = 1;
        return runChild(qtArgc, argv);
    }
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 15;
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) {
        std::fprintf(stderr, "qt-phases: cannot find this program's own path\n");
        return 2;
    }

    std::vector<std::vector<std::int64_t>> ends(phaseCount);
    std::vector<std::vector<std::int64_t>> takes(phaseCount);
    int failed = 0;
    for (int run = 0; run <= runs; ++run) {
        std::vector<std::int64_t> times = runOnce(self);
        if (times.empty()) {
            ++failed;
            continue;
        }
        if (run == 0) {
            continue; // warms the file cache
        }
        for (std::size_t i = 0; i < times.size(); ++i) {
            ends[i].push_back(times[i]);
            takes[i].push_back(times[i] - (i == 0 ? 0 : times[i - 1]));
        }
    }
    if (ends[0].empty()) {
        std::fprintf(stderr, "qt-phases: no run finished (is DISPLAY set?)\n");
        return 1;
    }
    std::printf("%zu runs, %d failed; medians from the exec\n", ends[0].size(), failed);
    std::printf("%-16s%12s%11s\n", "phase", "ends at ms", "takes ms");
    for (std::size_t i = 0; i < ends.size(); ++i) {
        std::printf("%-16s%12.2f%11.2f\n", phaseNames[i], medianMs(ends[i]), medianMs(takes[i]));
    }
    return 0;
}
