#include "Child.h"

#include "Clock.h"

#include <sys/resource.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace startup {

namespace {

// Reads exactly n bytes unless the pipe closes first; returns how many arrived.
std::size_t readFully(int fd, void* buffer, std::size_t n) {
    auto* bytes = static_cast<char*>(buffer);
    std::size_t got = 0;
    while (got < n) {
        ssize_t r = read(fd, bytes + got, n - got);
        if (r < 0 && errno == EINTR) {
            continue;
        }
        if (r <= 0) {
            break;
        }
        got += static_cast<std::size_t>(r);
    }
    return got;
}

// Nothing but async-signal-safe calls between fork and exec, with argv built before the fork:
// nothing can deadlock in the child, and the stamp is taken as close to execvp as it can be.
[[noreturn]] void execChild(char* const* argv, int stampFd) {
    setpgid(0, 0);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    std::int64_t stamp = monotonicNs();
    (void)!write(stampFd, &stamp, sizeof stamp);
    execvp(argv[0], argv);
    int error = errno;
    (void)!write(stampFd, &error, sizeof error);
    _exit(127);
}

} // namespace

std::optional<Child> Child::start(const std::vector<std::string>& argv, std::string& error) {
    if (argv.empty()) {
        error = "no program to start";
        return std::nullopt;
    }
    std::vector<char*> cargv;
    cargv.reserve(argv.size() + 1);
    for (const auto& arg : argv) {
        cargv.push_back(const_cast<char*>(arg.c_str()));
    }
    cargv.push_back(nullptr);

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        error = std::string("pipe2: ") + std::strerror(errno);
        return std::nullopt;
    }
    pid_t pid = fork();
    if (pid < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        close(fds[0]);
        close(fds[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        close(fds[0]);
        execChild(cargv.data(), fds[1]);
    }
    // Set the group from this side too, so a signal to the group cannot precede the child's own
    // setpgid; EACCES after the exec is harmless.
    setpgid(pid, pid);
    close(fds[1]);

    std::int64_t stamp = 0;
    int execErrno = 0;
    bool stamped = readFully(fds[0], &stamp, sizeof stamp) == sizeof stamp;
    bool execFailed = stamped && readFully(fds[0], &execErrno, sizeof execErrno) > 0;
    close(fds[0]);

    Child child(pid, stamp);
    if (!stamped || execFailed) {
        child.reap(0);
        error = "cannot run " + argv[0] + ": " +
                (stamped ? std::strerror(execErrno) : "the child died before exec");
        return std::nullopt;
    }
    return child;
}

Child::Child(Child&& other) noexcept
    : pid_(other.pid_), execNs_(other.execNs_), ended_(other.ended_), status_(other.status_),
      maxRssKib_(other.maxRssKib_) {
    other.pid_ = -1;
}

Child::~Child() {
    if (pid_ > 0 && !ended_) {
        end(std::chrono::milliseconds(0));
    }
}

bool Child::reap(int options) {
    if (ended_) {
        return true;
    }
    int status = 0;
    rusage usage{};
    pid_t r;
    do {
        r = wait4(pid_, &status, options, &usage);
    } while (r < 0 && errno == EINTR);
    if (r != pid_) {
        return false;
    }
    ended_ = true;
    status_ = status;
    maxRssKib_ = usage.ru_maxrss;
    return true;
}

bool Child::reapIfEnded() {
    return reap(WNOHANG);
}

void Child::end(std::chrono::milliseconds grace) {
    if (pid_ <= 0) {
        return;
    }
    if (!reap(WNOHANG)) {
        kill(-pid_, SIGTERM);
        auto deadline = std::chrono::steady_clock::now() + grace;
        while (!reap(WNOHANG) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (!ended_) {
            kill(-pid_, SIGKILL);
            reap(0);
        }
    }
    // Whatever the program left behind in its group (a shell under xterm, say) goes too.
    kill(-pid_, SIGKILL);
}

std::string describeStatus(int status) {
    if (WIFEXITED(status)) {
        return "exited with status " + std::to_string(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        const char* name = sigabbrev_np(WTERMSIG(status));
        return std::string("killed by SIG") + (name ? name : std::to_string(WTERMSIG(status)));
    }
    return "ended with wait status " + std::to_string(status);
}

} // namespace startup
