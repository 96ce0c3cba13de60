// Random walks over the real window, with every event sent through Qt's
// window-system event path and checked (see random/CheckedWindow.h), and the
// walks that found faults, shrunk, as a table of scripts.
//
//   ui_random_tests                                the fixed walks CI runs
//   VORTELA_SEED=42 ui_random_tests                other walks; a failure names
//                                                  the seed that replays it
//   VORTELA_RANDOM_EVENTS=2000000 ui_random_tests  longer walks
#include "tests/ui/random/Walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace vortela::test {
namespace {

std::uint64_t environmentNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') {
        return fallback;
    }
    char* end = nullptr;
    const std::uint64_t value = std::strtoull(text, &end, 0);
    EXPECT_EQ(*end, '\0') << name << "=" << text << " is not a number";
    return value;
}

// CI walks the same path every time; VORTELA_SEED picks another.
constexpr std::uint64_t defaultSeed = 20'240'611;

std::uint64_t baseSeed() {
    return environmentNumber("VORTELA_SEED", defaultSeed);
}
std::size_t eventCount() {
    return static_cast<std::size_t>(environmentNumber("VORTELA_RANDOM_EVENTS", 100'000));
}

std::string seedHint() {
    return " (VORTELA_SEED=" + std::to_string(baseSeed()) + ")";
}

TEST(RandomisedWindow, LongWalkWithTheErrorBoxClosedByItsButton) {
    walk(baseSeed(), eventCount(), BoxAnswer::okButton, "long walk" + seedHint());
}

TEST(RandomisedWindow, ShortWalksWithTheErrorBoxAnsweredByTheKeyboard) {
    const std::size_t events = std::max<std::size_t>(eventCount() / 25, 500);
    for (std::uint64_t n = 1; n <= 4; ++n) {
        walk(baseSeed() * 4 + n, events, BoxAnswer::keyboard,
             "keyboard walk " + std::to_string(n) + seedHint());
    }
}

// Walks that found faults, shrunk, in the script form a failure prints.
struct RegressionRow {
    const char* what;
    const char* script;
    BoxAnswer answer;
};

TEST(RandomisedWindow, WalksThatFoundFaults) {
    const RegressionRow rows[] = {
        // The second box opens while the activation that the first one's end
        // asked for is still pending, so no window counts as active then, and
        // none is made active after it.
        {"two failing clicks of one double click leave no window active",
         "6 / dbl:=", BoxAnswer::okButton},
    };
    for (const RegressionRow& row : rows) {
        const Script script = parseScript(row.script);
        ASSERT_EQ(script.unknown, "") << row.script;
        if (const std::optional<Fault> fault = runEvents(script.events, row.answer)) {
            ADD_FAILURE() << row.what << ": " << row.script << "\n[" << fault->kind << "] "
                          << fault->detail;
        }
    }
}

} // namespace
} // namespace vortela::test
