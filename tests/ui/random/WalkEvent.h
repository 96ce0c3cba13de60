// One input event of a random walk over the window, and its script form: one
// word per event, as failures print them and regression rows hold them.
//
//   parseScript("7 / press:= release:- K+Enter type:x fresh").events
//     // a click on "7" and on "/", the button pressed on "=" and released
//     // off every key, keypad Enter, "x" typed, a fresh window
//   toScript(events) == "7 / press:= release:- K+Enter type:x fresh"
#pragma once

#include "core/CalcKey.h"

#include <Qt>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vortela::test {

enum class Action {
    click,       // "7": left click through the window, as the system sends it
    widgetClick, // "w:7": left click sent to the key's widget itself
    doubleClick, // "dbl:7"
    rightClick,  // "right:7"
    press,       // "press:7": left button down on the key
    release,     // "release:7": left button up over the key
    releaseOff,  // "release:-": left button up over the display, off every key
    stroke,      // "S+Tab", "K+Enter", "Esc": press and release, modifiers S+ C+ A+ K+
    keyDown,     // "down:Space"
    keyUp,       // "up:Space"
    keyRepeat,   // "repeat:Return": an auto-repeated press
    type,        // "type:x", "pad:5" (on the keypad): a typed character
    activate,    // "activate": another window is activated, then this one again
    fresh,       // "fresh": the window is closed and a new one opened
};

struct Event {
    Action action = Action::click;
    CalcKey key = CalcKey::btn0;                      // the mouse actions
    Qt::Key qtKey = Qt::Key_unknown;                  // stroke, keyDown, keyUp, keyRepeat
    Qt::KeyboardModifiers modifiers = Qt::NoModifier; // stroke, type
    char character = 0;                               // type
};

std::string toToken(const Event& event);
std::string toScript(const std::vector<Event>& events);

std::optional<Event> parseToken(std::string_view token);

struct Script {
    std::vector<Event> events;
    std::string unknown; // the first word that is no event, if any
};
Script parseScript(std::string_view script);

} // namespace vortela::test
