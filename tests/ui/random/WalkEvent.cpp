/*
 * Turns events into one-word tokens and back. toScript joins what toToken writes with single
 * spaces; parseScript splits at white space and hands each word to parseToken. The tables of key
 * names and modifier prefixes serve both directions, so a row added there is both written and
 * read. A new action, though, needs its own case in toToken and its own branch in parseToken.
 */
#include "tests/ui/random/WalkEvent.h"

#include <sstream>

namespace vortela::test {
namespace {

struct KeyName {
    Qt::Key key;
    const char* name;
};
// A key without a row here is written as "?", which loses which key it was, so each key that a
// walk strokes or holds needs one.
constexpr KeyName keyNames[] = {
    {Qt::Key_Tab, "Tab"},       {Qt::Key_Backtab, "Backtab"}, {Qt::Key_Left, "Left"},
    {Qt::Key_Right, "Right"},   {Qt::Key_Up, "Up"},           {Qt::Key_Down, "Down"},
    {Qt::Key_Return, "Return"}, {Qt::Key_Enter, "Enter"},     {Qt::Key_Escape, "Esc"},
    {Qt::Key_Space, "Space"},
};

struct ModifierName {
    Qt::KeyboardModifier modifier;
    const char* prefix;
};
// Rows are in the order the prefixes are written: Shift and Control with Tab give "S+C+Tab". Each
// prefix must be two characters long, because parseToken removes exactly two.
constexpr ModifierName modifierNames[] = {
    {Qt::ShiftModifier, "S+"},
    {Qt::ControlModifier, "C+"},
    {Qt::AltModifier, "A+"},
    {Qt::KeypadModifier, "K+"},
};

std::string qtKeyName(Qt::Key key) {
    for (const KeyName& k : keyNames) {
        if (k.key == key) {
            return k.name;
        }
    }
    return "?";
}

// The whole name must match, case included: "Esc" is found, "esc" is not.
std::optional<Qt::Key> qtKeyFromName(std::string_view name) {
    for (const KeyName& k : keyNames) {
        if (name == k.name) {
            return k.key;
        }
    }
    return std::nullopt;
}

} // namespace

std::string toToken(const Event& e) {
    const std::string key(keyCaption(e.key));
    switch (e.action) {
    case Action::click:
        return key;
    case Action::widgetClick:
        return "w:" + key;
    case Action::doubleClick:
        return "dbl:" + key;
    case Action::rightClick:
        return "right:" + key;
    case Action::press:
        return "press:" + key;
    case Action::release:
        return "release:" + key;
    case Action::releaseOff:
        return "release:-";
    case Action::stroke: {
        std::string token;
        for (const ModifierName& m : modifierNames) {
            if (e.modifiers & m.modifier) {
                token += m.prefix;
            }
        }
        return token + qtKeyName(e.qtKey);
    }
    case Action::keyDown:
        return "down:" + qtKeyName(e.qtKey);
    case Action::keyUp:
        return "up:" + qtKeyName(e.qtKey);
    case Action::keyRepeat:
        return "repeat:" + qtKeyName(e.qtKey);
    case Action::type:
        // The std::string comes first so that + appends the character instead of moving a char
        // pointer. Of the modifiers only the keypad one has a written form here.
        return std::string(e.modifiers & Qt::KeypadModifier ? "pad:" : "type:") + e.character;
    case Action::activate:
        return "activate";
    case Action::fresh:
        return "fresh";
    }
    // Reached only by a value outside the enumeration, since each action returns above.
    return "?";
}

std::string toScript(const std::vector<Event>& events) {
    std::string script;
    for (const Event& e : events) {
        if (!script.empty()) {
            script += ' ';
        }
        script += toToken(e);
    }
    return script;
}

std::optional<Event> parseToken(std::string_view token) {
    Event e;
    // Captions are tried before anything else, so a word that is a key's caption is a click
    // whatever characters it holds. A new Event is already a click; only the key is filled in.
    if (const auto key = keyFromCaption(token)) {
        e.key = *key;
        return e;
    }
    if (token == "activate" || token == "fresh") {
        e.action = token == "fresh" ? Action::fresh : Action::activate;
        return e;
    }
    // The first colon splits the word, so a typed colon works: "type::" gives the kind "type" and
    // the argument ":".
    if (const std::size_t colon = token.find(':'); colon != std::string_view::npos) {
        const std::string_view kind = token.substr(0, colon);
        const std::string_view arg = token.substr(colon + 1);
        struct Prefix {
            const char* kind;
            Action action;
        };
        for (const Prefix p : {Prefix{"w", Action::widgetClick}, Prefix{"dbl", Action::doubleClick},
                               Prefix{"right", Action::rightClick}, Prefix{"press", Action::press},
                               Prefix{"release", Action::release}}) {
            if (kind == p.kind) {
                e.action = p.action;
                // Tested before the caption lookup, so "-" here means off every key even if a key
                // has that caption.
                if (e.action == Action::release && arg == "-") {
                    e.action = Action::releaseOff;
                    return e;
                }
                const auto key = keyFromCaption(arg);
                if (!key) {
                    return std::nullopt;
                }
                e.key = *key;
                return e;
            }
        }
        for (const Prefix p : {Prefix{"down", Action::keyDown}, Prefix{"up", Action::keyUp},
                               Prefix{"repeat", Action::keyRepeat}}) {
            if (kind == p.kind) {
                const auto key = qtKeyFromName(arg);
                if (!key) {
                    return std::nullopt;
                }
                e.action = p.action;
                e.qtKey = *key;
                return e;
            }
        }
        if ((kind == "type" || kind == "pad") && arg.size() == 1) {
            e.action = Action::type;
            e.character = arg[0];
            if (kind == "pad") {
                e.modifiers = Qt::KeypadModifier;
            }
            return e;
        }
        // A word with a colon and no known kind ends here and is never tried as a stroke.
        return std::nullopt;
    }
    e.action = Action::stroke;
    // Passes repeat until one removes nothing, so prefixes may come in any order. "C+S+Tab" loses
    // "C+" in the first pass and "S+" in the second; the third finds none and leaves "Tab".
    for (bool found = true; found;) {
        found = false;
        for (const ModifierName& m : modifierNames) {
            if (token.starts_with(m.prefix)) {
                e.modifiers |= m.modifier;
                token.remove_prefix(2);
                found = true;
            }
        }
    }
    const auto key = qtKeyFromName(token);
    if (!key) {
        return std::nullopt;
    }
    e.qtKey = *key;
    return e;
}

// Stops at the first word that does not parse: the events before it stay in the result, so a
// caller has to look at `unknown` to tell a cut script from a whole one. An empty script gives no
// events and no unknown word.
Script parseScript(std::string_view script) {
    Script parsed;
    std::istringstream words{std::string(script)};
    for (std::string word; words >> word;) {
        const std::optional<Event> e = parseToken(word);
        if (!e) {
            parsed.unknown = word;
            break;
        }
        parsed.events.push_back(*e);
    }
    return parsed;
}

} // namespace vortela::test
