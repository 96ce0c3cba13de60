#include "ui/platform/qt/DisplayStartup.h"

#include <QByteArray>
#include <QMessageLogContext>
#include <QRegularExpression>
#include <QString>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace vortela::platform::qt {

namespace {

using Clock = std::chrono::steady_clock;

class Socket {
public:
    // Non-blocking: a compositor that takes no connections (its backlog full,
    // the process stopped) must not hold the probe beyond its limit.
    Socket() : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) {}
    ~Socket() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

int millisecondsLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

enum class Transfer { done, timedOut, failed };

// A Unix socket's non-blocking connect does not wait for a listener's full
// backlog (EAGAIN) and cannot be polled for: it is tried again until the
// deadline.
Transfer connectBy(int fd, const sockaddr_un& address, Clock::time_point deadline) {
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            return Transfer::done;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EAGAIN) {
            return Transfer::failed;
        }
        if (millisecondsLeft(deadline) == 0) {
            return Transfer::timedOut;
        }
        ::poll(nullptr, 0, std::min(10, millisecondsLeft(deadline)));
    }
}

Transfer readFully(int fd, unsigned char* out, std::size_t size, Clock::time_point deadline) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, out + got, size - got);
        if (n > 0) {
            got += static_cast<std::size_t>(n);
            continue;
        }
        if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
            return Transfer::failed;
        }
        pollfd wanted{fd, POLLIN, 0};
        const int left = millisecondsLeft(deadline);
        if (left == 0 || ::poll(&wanted, 1, left) == 0) {
            return Transfer::timedOut;
        }
    }
    return Transfer::done;
}

ServerDecorations outcome(Transfer transfer) {
    return transfer == Transfer::timedOut ? ServerDecorations::noAnswer
                                          : ServerDecorations::unknown;
}

std::uint32_t word(const unsigned char* bytes) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

std::string environment(const char* name) {
    return qEnvironmentVariable(name).toStdString();
}

std::string waylandSocketPath() {
    const std::string name = environment("WAYLAND_DISPLAY");
    if (name.empty() || name.front() == '/') {
        return name;
    }
    const std::string runtime = environment("XDG_RUNTIME_DIR");
    return runtime.empty() ? std::string() : runtime + "/" + name;
}

// "cannot open a window on the Wayland display "wayland-0"", the start of
// every line about Wayland.
std::string onWayland() {
    const std::string display = environment("WAYLAND_DISPLAY");
    return "cannot open a window on the Wayland display \"" +
           (display.empty() ? std::string("wayland-0") : display) + "\"";
}

// Qt's messages while it looks for a display, in the order they came.
struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};
std::mutex heldLock;
std::vector<HeldMessage> held;
QtMessageHandler previousHandler = nullptr;

// What went wrong with one platform plugin Qt tried, in the user's terms.
std::string attempt(const std::string& plugin, bool missing, bool refused) {
    if (plugin.rfind("wayland", 0) == 0) {
        std::string display = environment("WAYLAND_DISPLAY");
        const std::string where = "on the Wayland display \"" +
                                  (display.empty() ? std::string("wayland-0") : display) + "\"";
        if (missing) {
            return where + ": Qt's Wayland plugin is missing, install the package qt6-wayland";
        }
        if (display.empty() || display.front() != '/') {
            if (environment("XDG_RUNTIME_DIR").empty()) {
                return where + ": XDG_RUNTIME_DIR is not set, which names the folder of its socket";
            }
        }
        return where + ": it does not answer, check WAYLAND_DISPLAY";
    }
    if (plugin == "xcb") {
        const std::string display = environment("DISPLAY");
        if (display.empty()) {
            return "on X11: DISPLAY is not set";
        }
        const std::string where = "on the X display \"" + display + "\"";
        if (missing) {
            return where + ": Qt's X11 plugin is missing, install the package libqt6gui6";
        }
        return where + (refused ? ": it does not answer, check DISPLAY and XAUTHORITY"
                                : ": Qt's X11 plugin does not start (QT_DEBUG_PLUGINS=1 says why)");
    }
    return "with Qt's platform plugin \"" + plugin + "\"" +
           (missing ? ": Qt has no such plugin, check QT_QPA_PLATFORM" : ": it does not start");
}

// One line for the user instead of Qt's own, which ends in advice to
// reinstall the program: what to install or set.
std::string failureLine(const QString& fatal) {
    static const QRegularExpression missingPlugin(
        QStringLiteral("Could not find the Qt platform plugin \"([^\"]*)\""));
    static const QRegularExpression failedPlugin(
        QStringLiteral("Could not load the Qt platform plugin \"([^\"]*)\""));
    std::vector<std::pair<std::string, bool>> tried; // the plugin, and whether it was missing
    bool refused = false;
    {
        const std::lock_guard<std::mutex> lock(heldLock);
        for (const HeldMessage& message : held) {
            if (const auto match = missingPlugin.match(message.text); match.hasMatch()) {
                tried.emplace_back(match.captured(1).toStdString(), true);
            } else if (const auto failed = failedPlugin.match(message.text); failed.hasMatch()) {
                tried.emplace_back(failed.captured(1).toStdString(), false);
            } else if (message.text.contains(QLatin1String("could not connect to display"))) {
                refused = true;
            }
        }
    }
    std::string line = "cannot open a window";
    if (tried.empty()) {
        QString reason = fatal.section(QLatin1Char('\n'), 0, 0);
        reason.remove(QStringLiteral(" Reinstalling the application may fix this problem."));
        return line + ": " + reason.toStdString();
    }
    for (std::size_t i = 0; i < tried.size(); ++i) {
        line += (i == 0 ? " " : "; nor ") + attempt(tried[i].first, tried[i].second, refused);
    }
    return line + ".";
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        // Qt would abort() and dump core.
        std::fprintf(stderr, "vortela: %s\n", failureLine(message).c_str());
        std::_Exit(EXIT_FAILURE);
    }
    const std::lock_guard<std::mutex> lock(heldLock);
    held.push_back({type, context.category != nullptr ? context.category : "", message});
}

} // namespace

ServerDecorations serverDecorations(const std::string& socketPath, int timeoutMs) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.empty() || socketPath.size() >= sizeof address.sun_path) {
        return ServerDecorations::unknown;
    }
    std::memcpy(address.sun_path, socketPath.data(), socketPath.size());
    // One limit for all of it, the connection included.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    const Socket socket;
    if (socket.fd() < 0) {
        return ServerDecorations::unknown;
    }
    if (const Transfer connected = connectBy(socket.fd(), address, deadline);
        connected != Transfer::done) {
        return outcome(connected);
    }
    // The wire protocol in the host's byte order: the display (object 1)
    // makes its registry object 2 (get_registry, opcode 1), then a callback
    // object 3 (sync, opcode 0), whose done event follows the last global the
    // registry announces. 24 bytes always fit a new connection's buffer.
    const std::uint32_t requests[] = {1, (12U << 16) | 1U, 2, 1, (12U << 16) | 0U, 3};
    if (::send(socket.fd(), requests, sizeof requests, MSG_NOSIGNAL) !=
        static_cast<ssize_t>(sizeof requests)) {
        return ServerDecorations::unknown;
    }
    std::vector<unsigned char> body;
    for (;;) {
        unsigned char header[8];
        if (const Transfer read = readFully(socket.fd(), header, sizeof header, deadline);
            read != Transfer::done) {
            return outcome(read);
        }
        const std::uint32_t object = word(header);
        const std::uint32_t size = word(header + 4) >> 16;
        const std::uint32_t opcode = word(header + 4) & 0xFFFFU;
        if (size < sizeof header) {
            return ServerDecorations::unknown;
        }
        body.resize(size - sizeof header);
        if (const Transfer read = readFully(socket.fd(), body.data(), body.size(), deadline);
            read != Transfer::done) {
            return outcome(read);
        }
        if (object == 3) {
            return ServerDecorations::notOffered;
        }
        if (object == 1 && opcode == 0) { // the display's error event
            return ServerDecorations::unknown;
        }
        // registry.global: the global's name, its interface as a string
        // (length with the terminating zero, then the bytes), its version.
        if (object == 2 && opcode == 0 && body.size() >= 8) {
            const std::uint32_t length = word(body.data() + 4);
            if (length > 0 && length <= body.size() - 8 &&
                std::string(reinterpret_cast<const char*>(body.data() + 8), length - 1) ==
                    "zxdg_decoration_manager_v1") {
                return ServerDecorations::offered;
            }
        }
    }
}

ServerDecorations displayDecorations() {
    static const ServerDecorations answer = serverDecorations(waylandSocketPath(), 1000);
    return answer;
}

PlatformChoice preferredPlatform() {
    // The user's own choice wins; a socket handed over (WAYLAND_SOCKET) is
    // Qt's to read, not ours. Qt tries Wayland first whenever WAYLAND_DISPLAY
    // is set.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
        qEnvironmentVariableIsSet("WAYLAND_SOCKET")) {
        return {};
    }
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const std::string path = waylandSocketPath();
    if (path.empty()) {
        // libwayland cannot find the socket; X11, if there is one, can work.
        if (x11) {
            return {"xcb", {}};
        }
        return {{},
                onWayland() + ": XDG_RUNTIME_DIR is not set, which names the folder of its "
                              "socket (a login session sets it); nor on X11: DISPLAY is not set."};
    }
    // Qt's Wayland plugin would wait for ever for a compositor that takes the
    // connection and never answers (one hung, or stopped): the program would
    // neither open nor say a word.
    switch (displayDecorations()) {
    case ServerDecorations::noAnswer:
        if (x11) {
            return {"xcb", {}};
        }
        return {{},
                onWayland() + ": it does not answer within a second, check "
                              "WAYLAND_DISPLAY; nor on X11: DISPLAY is not set."};
    case ServerDecorations::notOffered:
        // A compositor that frames no window (GNOME's) leaves the program to
        // draw a frame of its own (FrameChoice.h says why Qt's will not do);
        // its Xwayland frames X11 windows as the window asks, in the
        // desktop's own look, and lets it open at its place. Wayland itself
        // remains, should Xwayland fail.
        return {x11 ? "xcb;wayland" : "", {}};
    case ServerDecorations::offered:
    case ServerDecorations::unknown:
        break;
    }
    return {};
}

StartupMessages::StartupMessages() {
    previousHandler = qInstallMessageHandler(holdMessage);
}

StartupMessages::~StartupMessages() {
    qInstallMessageHandler(previousHandler);
    std::vector<HeldMessage> messages;
    {
        const std::lock_guard<std::mutex> lock(heldLock);
        messages.swap(held);
    }
    for (const HeldMessage& message : messages) {
        const QMessageLogger logger(nullptr, 0, nullptr, message.category.c_str());
        const QByteArray text = message.text.toLocal8Bit();
        switch (message.type) {
        case QtDebugMsg:
            logger.debug("%s", text.constData());
            break;
        case QtInfoMsg:
            logger.info("%s", text.constData());
            break;
        case QtWarningMsg:
            logger.warning("%s", text.constData());
            break;
        default:
            logger.critical("%s", text.constData());
            break;
        }
    }
}

} // namespace vortela::platform::qt
