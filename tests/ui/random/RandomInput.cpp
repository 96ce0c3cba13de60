/*
 * Chooses the next event for a random walk from a seeded generator and the window's present state.
 * next() first sees to the limits, ending a run that is too long or clearing an overlong display,
 * and only then rolls for an ordinary event. It changes nothing in the window, so the caller has
 * to apply each event before asking for another.
 */
#include "tests/ui/random/RandomInput.h"

#include <vector>

namespace vortela::test {
namespace {

Event mouse(Action action, CalcKey key) {
    return Event{.action = action, .key = key};
}
Event stroke(Qt::Key k, Qt::KeyboardModifiers modifiers) {
    return Event{.action = Action::stroke, .qtKey = k, .modifiers = modifiers};
}
Event key(Action action, Qt::Key k) {
    return Event{.action = action, .qtKey = k};
}

} // namespace

RandomInput::RandomInput(std::uint64_t seed) : rng_(seed) {
    restart();
}

void RandomInput::restart() {
    runLength_ = 0;
    // pick(n) is used as an index throughout, so it stays below n, and a run's limit lies between
    // 500 and 2999 events.
    runLimit_ = 500 + pick(2500);
}

Event RandomInput::next(const CheckedWindow& w) {
    ++runLength_;
    const std::size_t length = w.displayLength();
    const bool ce = w.enabled(CalcKey::btnborrar);
    if (runLength_ > runLimit_ || (length > maxDisplay && !ce) ||
        (length > longDisplay && !ce && chance(20))) {
        // A held button is let go first, away from the keys. The run is not restarted yet, so with
        // a limit of 500 call 501 releases and call 502 opens the fresh window.
        if (w.mouseHeld()) {
            return mouse(Action::releaseOff, CalcKey::btn0);
        }
        restart();
        return Event{.action = Action::fresh};
    }
    if (ce && (length > maxDisplay || (length > longDisplay && chance(2)))) {
        return mouse(Action::click, CalcKey::btnborrar);
    }
    // Each band's width is its share in a thousand: below 330 is 33 percent, 330 to 379 is 5
    // percent.
    const unsigned roll = pick(1000);
    if (roll < 330) {
        // anyKey() lets greyed keys be tried as well, which must not take the click.
        return mouse(Action::click, chance(3) ? anyKey() : enabledKey(w));
    }
    if (roll < 380) {
        return mouse(Action::widgetClick, anyKey());
    }
    if (roll < 450) {
        // Repeated entries give the plain Tab and Shift more weight.
        static constexpr Qt::KeyboardModifiers tabModifiers[] = {
            Qt::NoModifier,    Qt::NoModifier,      Qt::NoModifier, Qt::ShiftModifier,
            Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier};
        return chance(10) ? stroke(Qt::Key_Backtab, Qt::ShiftModifier)
                          : stroke(Qt::Key_Tab, oneOf(tabModifiers));
    }
    if (roll < 520) {
        static constexpr Qt::Key arrows[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
        return stroke(oneOf(arrows), someModifiers());
    }
    if (roll < 620) {
        return chance(4) ? stroke(Qt::Key_Enter, someModifiers() | Qt::KeypadModifier)
                         : stroke(Qt::Key_Return, someModifiers());
    }
    if (roll < 650) {
        return stroke(Qt::Key_Space, someModifiers());
    }
    if (roll < 690) {
        return key(Action::keyDown, Qt::Key_Space);
    }
    // Rolls from 740 to 779 release Space only while it is held; otherwise they fall through and
    // become key repeats.
    if (roll < 740 || (roll < 780 && w.spaceHeld())) {
        return key(Action::keyUp, Qt::Key_Space);
    }
    if (roll < 800) {
        return key(Action::keyRepeat, chance(2) ? Qt::Key_Space : Qt::Key_Return);
    }
    if (roll < 820) {
        return stroke(Qt::Key_Escape, Qt::NoModifier);
    }
    if (roll < 890) {
        static constexpr char typed[] = "0123456789+-*/=xXcCeE.,q%&!";
        Event e{.action = Action::type};
        // The size includes the terminating null, which must not be drawn.
        e.character = typed[pick(sizeof typed - 1)];
        if (chance(5)) {
            e.modifiers = Qt::KeypadModifier;
        }
        return e;
    }
    if (roll < 950) {
        if (w.mouseHeld()) {
            return chance(3) ? mouse(Action::releaseOff, CalcKey::btn0)
                             : mouse(Action::release, anyKey());
        }
        return mouse(Action::press, anyKey());
    }
    if (roll < 975) {
        return mouse(Action::doubleClick, anyKey());
    }
    if (roll < 995) {
        return mouse(Action::rightClick, anyKey());
    }
    // With the button held, rolls 995 and 996 fall through to the plain click at the end.
    if (roll < 997 && !w.mouseHeld()) {
        return Event{.action = Action::activate};
    }
    return mouse(Action::click, enabledKey(w));
}

CalcKey RandomInput::enabledKey(const CheckedWindow& w) {
    std::vector<CalcKey> keys;
    for (CalcKey k : allCalcKeys) {
        if (w.enabled(k)) {
            keys.push_back(k);
        }
    }
    // Needs at least one enabled key. The digit keys provide that, as CheckedWindow reports a
    // fault when one is greyed.
    return keys[pick(static_cast<unsigned>(keys.size()))];
}

// Mostly none.
Qt::KeyboardModifiers RandomInput::someModifiers() {
    // Four of the eleven values give modifiers, the other seven none.
    switch (pick(11)) {
    case 0:
        return Qt::ShiftModifier;
    case 1:
        return Qt::ControlModifier;
    case 2:
        return Qt::AltModifier;
    case 3:
        return Qt::ShiftModifier | Qt::ControlModifier;
    default:
        return Qt::NoModifier;
    }
}

} // namespace vortela::test
