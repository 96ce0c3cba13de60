// The engine on any key sequence, pressed as the window presses keys (a
// disabled key is not pressed): no crash, an error exactly where the rules
// raise one and of the class they name, and after every error the display,
// the keys and the fields as they were before the key, but for the second
// operand that a failed division has just read (0). Between keys the
// operands are whole 32-bit values, the result is back at 0, no digit key is
// disabled and the display grows by at most one character a key.
//   {7, 13, 14} ("7", "/", "=") -> EZeroDivide, display "0", secondOperand 0
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/ReferenceParse.h"

#include "core/CalcEngine.h"
#include "core/CalcView.h"
#include "core/Errors.h"
#include "core/NumberText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

namespace vortela::fuzz {
namespace {

// The window as the engine sees it, plus a log of what the engine asked of
// it during the current key, written out only for a failure message.
class RecordingView final : public CalcView {
public:
    const std::string& displayText() const override { return display_; }
    void setDisplayText(std::string text) override {
        display_ = std::move(text);
        log_.push_back({std::nullopt, false});
    }
    void appendToDisplayText(char c) override {
        display_ += c;
        log_.push_back({std::nullopt, false});
    }
    void setKeyEnabled(CalcKey key, bool enabled) override {
        if (isDigitKey(key) && !enabled) {
            digitDisabled_ = true;
        }
        enabled_[static_cast<std::size_t>(keyIndex(key))] = enabled;
        log_.push_back({key, enabled});
    }

    bool isEnabled(CalcKey key) const { return enabled_[static_cast<std::size_t>(keyIndex(key))]; }
    const std::array<bool, calcKeyCount>& keys() const { return enabled_; }
    bool digitDisabled() const { return digitDisabled_; }
    void clearLog() { log_.clear(); }

    // As " display +CE -=": the calls in order, a display change as "display".
    std::string log() const {
        std::string out;
        for (const Call& call : log_) {
            if (!call.key) {
                out += " display";
            } else {
                out += call.enabled ? " +" : " -";
                out += keyCaption(*call.key);
            }
        }
        return out;
    }

private:
    struct Call {
        std::optional<CalcKey> key; // none: the display text was set
        bool enabled;
    };

    std::string display_ = "0";
    std::array<bool, calcKeyCount> enabled_ = {true, true, true, true, true, true, true, true,
                                               true, true, true, true, true, true, true, true};
    std::vector<Call> log_;
    bool digitDisabled_ = false;
};

struct Snapshot {
    std::string display;
    std::array<bool, calcKeyCount> keys{};
    CalcState state;
};

Snapshot snapshot(const RecordingView& view, const TCalcEngine& engine) {
    return {view.displayText(), view.keys(), engine.state()};
}

bool same(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

std::string describe(const CalcState& s) {
    char text[160];
    std::snprintf(text, sizeof text, "first %.17g, second %.17g, result %.17g, operator %s",
                  s.firstOperand, s.secondOperand, s.resultValue,
                  s.pendingOperator == '\0' ? "none" : std::string(1, s.pendingOperator).c_str());
    return text;
}

std::string describe(const Snapshot& s) {
    std::string keys;
    for (CalcKey key : allCalcKeys) {
        if (!isDigitKey(key) && s.keys[static_cast<std::size_t>(keyIndex(key))]) {
            keys += ' ';
            keys += keyCaption(key);
        }
    }
    return "display " + quoted(s.display) + ", enabled:" + (keys.empty() ? " none" : keys) + ", " +
           describe(s.state);
}

// What an error may have changed: nothing, or (a failed division) the second
// operand, set to the 0 it read.
void expectUnchanged(const Snapshot& before, const Snapshot& after, bool secondReadAsZero) {
    const bool kept =
        before.display == after.display && before.keys == after.keys &&
        same(before.state.firstOperand, after.state.firstOperand) &&
        same(before.state.resultValue, after.state.resultValue) &&
        before.state.pendingOperator == after.state.pendingOperator &&
        same(after.state.secondOperand, secondReadAsZero ? 0.0 : before.state.secondOperand);
    if (!kept) {
        throw CheckFailure("the error changed the calculator: before " + describe(before) +
                           "; after " + describe(after));
    }
}

bool isWholeOperand(double v) {
    return v == std::floor(v) && v >= -2147483648.0 && v <= 2147483647.0;
}

bool takesOperand(CalcKey key) {
    return !isDigitKey(key) && key != CalcKey::btnborrar;
}

// The class the rules raise for `key` pressed in `before`, or "" for none.
std::string expectedError(CalcKey key, const Snapshot& before) {
    if (!takesOperand(key)) {
        return "";
    }
    const std::optional<std::int32_t> operand = referenceParseOperand(before.display);
    if (!operand) {
        return "EConvertError";
    }
    if (key == CalcKey::btnigual && before.state.pendingOperator == '/' && *operand == 0) {
        return before.state.firstOperand == 0.0 ? "EInvalidOp" : "EZeroDivide";
    }
    return "";
}

std::string expectedMessage(const std::string& errorClass, const Snapshot& before) {
    if (errorClass == "EConvertError") {
        return "'" + before.display + "' is not a valid integer value";
    }
    return errorClass == "EZeroDivide" ? std::string(EZeroDivide::defaultMessage)
                                       : std::string(EInvalidOp::defaultMessage);
}

} // namespace

void checkEngine(Bytes input) {
    RecordingView view;
    TCalcEngine engine(view);
    engine.FormCreate();

    std::size_t pressed = 0;
    std::string keysSoFar;
    for (std::size_t i = 0; i < input.size() && i < maxEngineKeys; ++i) {
        const CalcKey key = allCalcKeys[input[i] % calcKeyCount];
        if (!view.isEnabled(key)) {
            continue;
        }
        ++pressed;
        keysSoFar += ' ';
        keysSoFar += keyCaption(key);
        view.clearLog();
        const Snapshot before = snapshot(view, engine);
        const std::string expected = expectedError(key, before);
        const auto fail = [&](const std::string& why) {
            // The last keys tell the story; the input's bytes are printed too.
            const std::size_t shown = keysSoFar.find(
                ' ', keysSoFar.size() - std::min<std::size_t>(keysSoFar.size(), 200));
            throw CheckFailure("after " + std::to_string(pressed) + " keys, the last ones" +
                               keysSoFar.substr(shown) + " (the last one did:" + view.log() +
                               "; display now " + quoted(view.displayText()) + "): " + why);
        };

        std::string raised;
        try {
            engine.press(key);
        } catch (const Exception& error) {
            raised = error.className();
            if (raised != expected) {
                fail("raised " + raised + " \"" + error.message() + "\", expected " +
                     (expected.empty() ? "no error" : expected) + "; before the key " +
                     describe(before));
            }
            if (error.message() != expectedMessage(raised, before)) {
                fail("the message is " + quoted(error.message()) + ", expected " +
                     quoted(expectedMessage(raised, before)));
            }
            try {
                expectUnchanged(before, snapshot(view, engine), raised != "EConvertError");
            } catch (const CheckFailure& changed) {
                fail(changed.what());
            }
        } catch (const std::exception& error) {
            fail(std::string("an error that is no calculator error escaped: ") + error.what());
        } catch (...) {
            fail("something that is not even a std::exception escaped");
        }
        if (raised.empty() && !expected.empty()) {
            fail("no error, expected " + expected + "; before the key " + describe(before));
        }

        const CalcState& state = engine.state();
        if (!isWholeOperand(state.firstOperand) || !isWholeOperand(state.secondOperand)) {
            fail("an operand is not a whole 32-bit value: " + describe(state));
        }
        if (!same(state.resultValue, 0.0)) {
            fail("the result value is not back at 0 between keys: " + describe(state));
        }
        if (view.digitDisabled()) {
            fail("a digit key was disabled");
        }
        if (view.displayText().size() > maxResultLength + pressed) {
            fail("the display grew past one character a key");
        }
    }
}

std::vector<std::uint8_t> randomEngineInput(std::mt19937_64& random) {
    // Mostly short runs that reach every key set; now and then a long one
    // that pushes the display far past the 32-bit range.
    const std::size_t length =
        below(random, 200) == 0 ? belowIndex(random, maxEngineKeys + 1) : belowIndex(random, 40);
    // Digits are weighted so that operands of several digits are common, and
    // "0" and "/" so that divisions by zero are.
    std::vector<std::uint8_t> input;
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint64_t pick = below(random, 24);
        std::uint8_t key = 0;
        if (pick < 10) {
            key = static_cast<std::uint8_t>(pick);
        } else if (pick < 13) {
            key = 0;
        } else if (pick < 19) {
            key = static_cast<std::uint8_t>(10 + below(random, 6));
        } else if (pick < 21) {
            key = 13; // "/"
        } else {
            key = 14; // "="
        }
        input.push_back(static_cast<std::uint8_t>(key + 16 * below(random, 16)));
    }
    return input;
}

} // namespace vortela::fuzz
