// Child: one program started in a process group of its own, stamped at exec and ended again.
// start() forks; the child writes its CLOCK_MONOTONIC stamp to a close-on-exec pipe immediately
// before execvp, so the parent learns when exec began (not when fork returned) and, if execvp
// fails, why. The child's stdout goes to the helper's stderr, so the helper's stdout carries only
// its result line. end() sends SIGTERM to the whole group, SIGKILL after the grace period, and
// reaps the child with wait4, whose rusage gives the child's peak resident set.
// Example:
//   std::string error;
//   auto child = startup::Child::start({"xcalc"}, error);   // nullopt and error on failure
//   ... watch it start ...
//   child->end(std::chrono::milliseconds(1000));
//   long kib = child->maxRssKib();
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace startup {

class Child {
public:
    static std::optional<Child> start(const std::vector<std::string>& argv, std::string& error);

    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    Child(Child&& other) noexcept;
    Child& operator=(Child&&) = delete;
    ~Child();

    pid_t pid() const { return pid_; }
    // CLOCK_MONOTONIC nanoseconds taken in the child right before execvp.
    std::int64_t execNs() const { return execNs_; }

    // Reaps the child if it has already ended; never blocks. True once it has ended.
    bool reapIfEnded();
    // Ends the child and its group (SIGTERM, then SIGKILL after grace) and reaps it.
    void end(std::chrono::milliseconds grace);

    bool ended() const { return ended_; }
    // wait4 status and peak resident set (KiB); meaningful once ended() is true.
    int status() const { return status_; }
    long maxRssKib() const { return maxRssKib_; }

private:
    Child(pid_t pid, std::int64_t execNs) : pid_(pid), execNs_(execNs) {}
    bool reap(int options);

    pid_t pid_ = -1;
    std::int64_t execNs_ = 0;
    bool ended_ = false;
    int status_ = 0;
    long maxRssKib_ = 0;
};

// "exited with status 3", "killed by SIGSEGV": for messages about a wait status.
std::string describeStatus(int status);

} // namespace startup
