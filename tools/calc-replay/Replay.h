// Replaying key sequences on a fresh engine and writing what the window
// would show, one line per key.
//
// Input line: key captions separated by blanks ("7 / 2 ="). Output per key,
// four tab-separated fields: the key; the display text after it; the enabled
// non-digit keys in the order "=", "+", "-", "X", "/", "CE" joined by commas,
// or "none"; and "" (no error), "disabled" (the key was greyed and did
// nothing) or "<class>: <message>". An empty line closes each sequence.
//
//   "7 / 2 ="  ->  "7\t7\t=,+,-,X,/,CE\t\n"
//                  "/\t0\t=,+,-,X,/,CE\t\n"
//                  "2\t2\t=,+,-,X,/,CE\t\n"
//                  "=\t3.5\tCE\t\n"
//                  "\n"
#pragma once

#include "core/CalcKey.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vortela::replay {

// Splits a line into keys, appending them to `keys`. On an unknown token,
// returns that token and leaves `keys` in an unspecified state.
std::optional<std::string> parseKeyLine(std::string_view line, std::vector<CalcKey>& keys);

// Runs `keys` on a newly created engine (display "0", FormCreate done) and
// appends the transcript, closing empty line included, to `out`. Results use
// the global decimalSeparator.
void replayKeys(std::span<const CalcKey> keys, std::string& out);

// Convenience for tests: parses and replays every line of `input`.
std::string replayText(std::string_view input);

} // namespace vortela::replay
