// One time base for the start-up helper and the programs it starts.
// monotonicNs() reads CLOCK_MONOTONIC, which every process on the machine shares, so a stamp
// taken in a child just before exec can be subtracted from one taken later in the parent.
// Example: auto t0 = startup::monotonicNs(); ...; auto us = (startup::monotonicNs() - t0) / 1000;
#pragma once

#include <cstdint>
#include <ctime>

namespace startup {

inline std::int64_t monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec;
}

} // namespace startup
