// Random walks over the window and the shrinking of a failing one.
//
//   walk(42, 100'000, BoxAnswer::okButton, "long walk");
//     // 100000 events from seed 42 on checked windows; each kind of fault
//     // found is reported once as a test failure, with the shortest list
//     // of events found that still fails, in script form
//   runEvents(parseScript("6 / dbl:=").events, BoxAnswer::okButton)
//     // the fault these events find on a fresh window, if any
#pragma once

#include "tests/ui/random/CheckedWindow.h"
#include "tests/ui/random/WalkEvent.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vortela::test {

std::optional<Fault> runEvents(const std::vector<Event>& events, BoxAnswer answer);

// Drops events while the rest still fails the check `kind`.
std::vector<Event> shrink(std::vector<Event> events, const std::string& kind, BoxAnswer answer);

// After a fault the walk goes on in a fresh window, so that a fault already
// known does not hide the others. `name` labels its output and failures.
void walk(std::uint64_t seed, std::size_t events, BoxAnswer answer, const std::string& name);

} // namespace vortela::test
