/*
 * Turns lines of key captions into a transcript of what the calculator shows. replayText cuts the
 * input into lines, parseKeyLine turns each into keys, and replayKeys presses them on an engine
 * wired to a HeadlessView, which it reads back after each key. Each line gets its own engine and
 * view, so no state passes from one line to the next.
 */
#include "Replay.h"

#include "core/CalcEngine.h"
#include "core/Errors.h"
#include "core/HeadlessView.h"

#include <array>

namespace vortela::replay {
namespace {

constexpr std::array<CalcKey, 6> reportedKeys = {
    CalcKey::btnigual,       CalcKey::btnsumar,   CalcKey::btnrestar,
    CalcKey::btnmultiplicar, CalcKey::btndividir, CalcKey::btnborrar,
};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

void appendEnabledKeys(const HeadlessView& view, std::string& out) {
    bool any = false;
    for (CalcKey key : reportedKeys) {
        if (view.isEnabled(key)) {
            if (any) {
                out += ',';
            }
            out += keyCaption(key);
            any = true;
        }
    }
    if (!any) {
        out += "none";
    }
}

} // namespace

std::optional<std::string> parseKeyLine(std::string_view line, std::vector<CalcKey>& keys) {
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i])) {
            ++i;
        }
        // Only blanks were left, as after the last key of "7 / ": i has reached the end and there
        // is no token.
        if (start == i) {
            break;
        }
        const std::string_view token = line.substr(start, i - start);
        const std::optional<CalcKey> key = keyFromCaption(token);
        if (!key) {
            return std::string(token);
        }
        keys.push_back(*key);
    }
    return std::nullopt;
}

void replayKeys(std::span<const CalcKey> keys, std::string& out) {
    HeadlessView view;
    TCalcEngine engine(view);
    engine.FormCreate();
    for (CalcKey key : keys) {
        out += keyCaption(key);
        out += '\t';
        // A disabled key never reaches the engine, yet it still gets its line, with the display as
        // it stands.
        if (!view.isEnabled(key)) {
            out += view.displayText();
            out += '\t';
            appendEnabledKeys(view, out);
            out += "\tdisabled\n";
            continue;
        }
        try {
            engine.press(key);
        } catch (const Exception& e) {
            // The view is read after the throw, so the line shows what the failed key left behind.
            // The same engine then takes the next key.
            out += view.displayText();
            out += '\t';
            appendEnabledKeys(view, out);
            out += '\t';
            out += e.className();
            out += ": ";
            out += e.message();
            out += '\n';
            continue;
        }
        out += view.displayText();
        out += '\t';
        appendEnabledKeys(view, out);
        out += "\t\n";
    }
    out += '\n';
}

std::string replayText(std::string_view input) {
    std::string out;
    std::vector<CalcKey> keys;
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        std::string_view line = input.substr(0, end);
        // Without a newline the rest of the input is the last line, and emptying the input ends
        // the loop. "1\n2\n" gives two lines, not a third empty one.
        input = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // parseKeyLine appends, so without this the second line would replay the first line's keys
        // again.
        keys.clear();
        if (parseKeyLine(line, keys)) {
            break;
        }
        replayKeys(keys, out);
    }
    return out;
}

} // namespace vortela::replay
