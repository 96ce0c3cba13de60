// The random events of a walk, drawn from a seeded generator with the
// window's state in view: mostly clicks (on enabled keys more often than on
// greyed ones), then the dialog keys with and without modifiers, held and
// repeated keys, typed characters, split and double clicks, and now and then
// another window's activation or a fresh window.
//
//   RandomInput input(42);
//   CheckedWindow w(BoxAnswer::okButton);
//   w.apply(input.next(w));   // the same events for the same seed, anywhere
//
// The display may grow past the label's width; beyond longDisplay characters
// CE is preferred, or a fresh window where CE is greyed (an operand too long
// for an integer, after an operator, can only grow), and it never passes
// maxDisplay. Each window lasts 500 to 3000 events.
#pragma once

#include "tests/ui/random/CheckedWindow.h"
#include "tests/ui/random/WalkEvent.h"

#include <cstddef>
#include <cstdint>
#include <random>

namespace vortela::test {

inline constexpr std::size_t longDisplay = 200;
inline constexpr std::size_t maxDisplay = 600;

class RandomInput {
public:
    explicit RandomInput(std::uint64_t seed);

    Event next(const CheckedWindow& w);
    // The window was replaced by a fresh one.
    void restart();

private:
    // std::mt19937_64's output is fixed by the standard; the library's
    // distributions are not, so the draws are made here.
    unsigned pick(unsigned n) { return static_cast<unsigned>(rng_() % n); }
    bool chance(unsigned oneIn) { return pick(oneIn) == 0; }
    template <class T, std::size_t N>
    T oneOf(const T (&items)[N]) {
        return items[pick(static_cast<unsigned>(N))];
    }
    CalcKey anyKey() { return allCalcKeys[pick(calcKeyCount)]; }
    CalcKey enabledKey(const CheckedWindow& w);
    Qt::KeyboardModifiers someModifiers();

    std::mt19937_64 rng_;
    std::size_t runLength_ = 0;
    std::size_t runLimit_ = 0;
};

} // namespace vortela::test
