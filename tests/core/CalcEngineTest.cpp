// TCalcEngine driven key by key through a view held in memory.
//
// A row is a key sequence written as captions ("7 + 5 ="; a number of several
// digits stands for its digit keys, "FormCreate" runs that operation again, a
// "!" behind a key means that key raises an error and the sequence goes on as
// the application's message loop would). The engine is created and
// FormCreate run before the sequence. The row gives what the display and the
// non-digit keys show afterwards, the error raised by the last key if any, and
// where it matters the engine's four fields.
//   {"7 + 5 =", "12", kResultSet, ok, {}, CalcState{0, 0, 0, '+'}}
#include "core/CalcEngine.h"
#include "core/CalcKey.h"
#include "core/CalcView.h"
#include "core/Errors.h"
#include "core/HeadlessView.h"
#include "core/NumberText.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using vortela::CalcKey;
using vortela::CalcState;
using vortela::TCalcEngine;

// The four key sets a run of the calculator moves between, as the captions
// of the non-digit keys they enable.
constexpr const char* kStartSet = "";
constexpr const char* kFullSet = "= + / X CE -";
constexpr const char* kChainedSet = "=";
constexpr const char* kResultSet = "CE";

enum class Fault { none, convertError, zeroDivide, invalidOp };
constexpr Fault ok = Fault::none;

constexpr const char* kZeroDivideMessage = "Floating point division by zero";
constexpr const char* kInvalidOpMessage = "Invalid floating point operation";

std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> out;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;) {
        out.push_back(word);
    }
    return out;
}

// Non-digit captions in one fixed order, so that sets compare as text.
std::string canonicalKeySet(const std::set<std::string>& captions) {
    std::string out;
    for (CalcKey key : vortela::allCalcKeys) {
        const std::string caption(vortela::keyCaption(key));
        if (!vortela::isDigitKey(key) && captions.count(caption) != 0) {
            out += out.empty() ? caption : " " + caption;
        }
    }
    return out;
}

std::string canonicalKeySet(std::string_view captions) {
    const std::vector<std::string> list = words(captions);
    return canonicalKeySet(std::set<std::string>(list.begin(), list.end()));
}

template <class View>
std::string enabledNonDigitKeys(const View& view) {
    std::set<std::string> captions;
    for (CalcKey key : vortela::allCalcKeys) {
        if (!vortela::isDigitKey(key) && view.isEnabled(key)) {
            captions.insert(std::string(vortela::keyCaption(key)));
        }
    }
    return canonicalKeySet(captions);
}

void expectState(const CalcState& actual, const CalcState& expected) {
    EXPECT_EQ(actual.firstOperand, expected.firstOperand) << "firstOperand";
    EXPECT_EQ(actual.secondOperand, expected.secondOperand) << "secondOperand";
    EXPECT_EQ(actual.resultValue, expected.resultValue) << "resultValue";
    EXPECT_EQ(actual.pendingOperator, expected.pendingOperator) << "pendingOperator";
}

struct Raised {
    Fault fault = Fault::none;
    std::string className;
    std::string message;
};

Fault faultOf(const vortela::Exception& e) {
    if (dynamic_cast<const vortela::EConvertError*>(&e) != nullptr) {
        return Fault::convertError;
    }
    if (dynamic_cast<const vortela::EZeroDivide*>(&e) != nullptr) {
        return Fault::zeroDivide;
    }
    if (dynamic_cast<const vortela::EInvalidOp*>(&e) != nullptr) {
        return Fault::invalidOp;
    }
    return Fault::none;
}

// Runs one caption, or one number of several digits, as the window would:
// only enabled keys are pressed, and an error is caught the way the
// application's loop catches it. Returns false if a key was disabled.
template <class View>
bool pressToken(TCalcEngine& engine, View& view, const std::string& token,
                std::optional<Raised>& raised) {
    raised.reset();
    const auto run = [&](auto&& operation) {
        try {
            operation();
        } catch (const vortela::Exception& e) {
            raised = Raised{faultOf(e), e.className(), e.message()};
        }
    };
    if (token == "FormCreate") {
        run([&] { engine.FormCreate(); });
        return true;
    }
    std::vector<CalcKey> keys;
    if (const auto key = vortela::keyFromCaption(token)) {
        keys.push_back(*key);
    } else {
        for (char c : token) {
            const auto digit = vortela::keyFromCaption(std::string_view(&c, 1));
            if (!digit || !vortela::isDigitKey(*digit)) {
                ADD_FAILURE() << "no key for [" << token << "]";
                return false;
            }
            keys.push_back(*digit);
        }
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const CalcKey key = keys[i];
        if (!view.isEnabled(key)) {
            ADD_FAILURE() << "key " << vortela::keyCaption(key) << " of [" << token
                          << "] is disabled";
            return false;
        }
        run([&] { engine.press(key); });
        if (raised && i + 1 != keys.size()) {
            ADD_FAILURE() << "digit key raised " << raised->className;
            return false;
        }
    }
    return true;
}

struct Snapshot {
    std::string display;
    std::string keys;
    CalcState state;
};

template <class View>
Snapshot snapshot(const TCalcEngine& engine, const View& view) {
    return {view.displayText(), enabledNonDigitKeys(view), engine.state()};
}

struct EngineCase {
    const char* keys;
    const char* display;
    const char* enabled;
    Fault fault = Fault::none;        // raised by the last key
    const char* message = nullptr;    // its message
    std::optional<CalcState> state{}; // the four fields afterwards
};

class CalcEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedSeparator_ = vortela::decimalSeparator;
        vortela::decimalSeparator = '.';
    }
    void TearDown() override { vortela::decimalSeparator = savedSeparator_; }

    // Runs a row on a fresh window and engine and checks what it states.
    void runCase(const EngineCase& row) {
        SCOPED_TRACE(std::string("keys [") + row.keys + "]");
        vortela::HeadlessView view;
        TCalcEngine engine(view);
        engine.FormCreate();

        const std::vector<std::string> tokens = words(row.keys);
        std::optional<Raised> raised;
        Snapshot before = snapshot(engine, view);
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            std::string token = tokens[i];
            const bool last = i + 1 == tokens.size();
            const bool mustFail = token.size() > 1 && token.back() == '!';
            if (mustFail) {
                token.pop_back();
            }
            before = snapshot(engine, view);
            if (!pressToken(engine, view, token, raised)) {
                return;
            }
            if (!last) {
                EXPECT_EQ(raised.has_value(), mustFail)
                    << "at [" << token
                    << "]: " << (raised ? raised->className + " " + raised->message : "no error");
            }
            for (CalcKey key : vortela::allCalcKeys) {
                if (vortela::isDigitKey(key)) {
                    EXPECT_TRUE(view.isEnabled(key))
                        << "digit " << vortela::keyCaption(key) << " disabled at [" << token << "]";
                }
            }
        }

        EXPECT_EQ(view.displayText(), row.display);
        EXPECT_EQ(enabledNonDigitKeys(view), canonicalKeySet(row.enabled));
        if (row.state) {
            expectState(engine.state(), *row.state);
        }

        if (row.fault == Fault::none) {
            EXPECT_FALSE(raised.has_value())
                << "last key raised " << raised->className << ": " << raised->message;
            return;
        }
        if (!raised) {
            ADD_FAILURE() << "last key raised no error";
            return;
        }
        EXPECT_EQ(raised->fault, row.fault) << "raised " << raised->className;
        EXPECT_EQ(raised->message, row.message);

        // A failed operation leaves everything as it was, except that a
        // failed division has already stored the divisor it read.
        CalcState expected = before.state;
        if (row.fault != Fault::convertError) {
            expected.secondOperand = 0.0;
        }
        EXPECT_EQ(view.displayText(), before.display);
        EXPECT_EQ(enabledNonDigitKeys(view), before.keys);
        expectState(engine.state(), expected);
    }

private:
    char savedSeparator_ = '.';
};

constexpr char none = '\0';

// Entering and leaving each key set.
const EngineCase kKeySetTransitions[] = {
    {"", "0", kStartSet, ok, {}, CalcState{0, 0, 0, none}},
    {"0", "0", kStartSet, ok, {}, CalcState{0, 0, 0, none}},
    {"0 0 0", "0", kStartSet},
    {"0 5", "5", kFullSet},
    {"5 3", "53", kFullSet, ok, {}, CalcState{0, 0, 0, none}},
    {"5 0", "50", kFullSet},
    {"5 +", "0", kFullSet, ok, {}, CalcState{5, 0, 0, '+'}},
    {"5 + 3", "3", kFullSet, ok, {}, CalcState{5, 0, 0, '+'}},
    {"5 CE", "0", kFullSet, ok, {}, CalcState{0, 0, 0, none}},
    {"5 =", "0", kResultSet, ok, {}, CalcState{0, 0, 0, none}},
    {"5 + 3 -", "3", kChainedSet, ok, {}, CalcState{5, 3, 0, '-'}},
    {"5 + 3 - 4", "34", kChainedSet, ok, {}, CalcState{5, 3, 0, '-'}},
    {"5 + 3 - 0", "30", kChainedSet},
    {"5 + 3 - 4 =", "-29", kResultSet, ok, {}, CalcState{0, 0, 0, '-'}},
    {"7 + 5 =", "12", kResultSet, ok, {}, CalcState{0, 0, 0, '+'}},
    {"7 + 5 = 3", "123", kFullSet, ok, {}, CalcState{0, 0, 0, '+'}},
    {"7 + 5 = 0", "120", kResultSet},
    {"7 + 5 = 0 3", "1203", kFullSet},
    {"7 + 5 = CE", "0", kResultSet, ok, {}, CalcState{0, 0, 0, '+'}},
    {"5 - 5 =", "0", kResultSet},
    {"5 - 5 = 7", "7", kFullSet},
    {"5 - 5 = 0", "0", kResultSet},
    // FormCreate clears the numbers, keeps the operator and the display.
    {"7 + 3 FormCreate", "3", kStartSet, ok, {}, CalcState{0, 0, 0, '+'}},
    {"7 + 5 = FormCreate", "12", kStartSet, ok, {}, CalcState{0, 0, 0, '+'}},
    {"5 + 3 - FormCreate", "3", kStartSet, ok, {}, CalcState{0, 0, 0, '-'}},
};

TEST_F(CalcEngineTest, KeySetTransitions) {
    for (const EngineCase& row : kKeySetTransitions) {
        runCase(row);
    }
}

// Whole calculations, including the ones where a first operand of 0 counts
// as none and an operator after a second operand computes nothing.
const EngineCase kCalculations[] = {
    {"6 X 7 =", "42", kResultSet, ok, {}, CalcState{0, 0, 0, '*'}},
    {"6 X 7 = 5", "425", kFullSet},
    {"6 X 7 = 5 =", "0", kResultSet, ok, {}, CalcState{0, 0, 0, '*'}},
    {"9 - 4 =", "5", kResultSet},
    {"9 - 4 = 1", "51", kFullSet},
    {"9 - 4 = 1 =", "-51", kResultSet, ok, {}, CalcState{0, 0, 0, '-'}},
    {"5 CE -", "0", kFullSet, ok, {}, CalcState{0, 0, 0, '-'}},
    {"5 CE - 3 =", "-3", kResultSet},
    {"5 CE + 3 X", "0", kFullSet, ok, {}, CalcState{3, 0, 0, '*'}},
    {"5 CE + 3 X 2 =", "6", kResultSet, ok, {}, CalcState{0, 0, 0, '*'}},
    {"5 + X", "0", kChainedSet, ok, {}, CalcState{5, 0, 0, '*'}},
    {"5 + X 3", "3", kChainedSet},
    {"5 + X 3 =", "15", kResultSet},
    {"7 + =", "7", kResultSet},
    {"5 + 3 CE", "0", kFullSet, ok, {}, CalcState{5, 0, 0, '+'}},
    {"5 + 3 CE 4 =", "9", kResultSet},
    {"7 / 2 =", "3.5", kResultSet, ok, {}, CalcState{0, 0, 0, '/'}},
    {"7 / 2 = 1", "3.51", kFullSet},
    {"1 / 2 =", "0.5", kResultSet},
    {"1 / 2 = 3", "0.53", kFullSet},
    {"1 / 3 =", "0.333333333333333", kResultSet},
    {"5 CE / 7 =", "0", kResultSet},
    {"2147483647 +", "0", kFullSet, ok, {}, CalcState{2147483647, 0, 0, '+'}},
    {"2147483647 + 1 =", "2147483648", kResultSet},
    {"3 - 5 =", "-2", kResultSet},
    {"3 - 5 = 1", "-21", kFullSet},
    {"3 - 5 = 1 + 4 =", "-17", kResultSet},
    {"65536 X 65536 =", "4294967296", kResultSet},
    {"2147483647 X 2147483647 =", "4.61168601413242E18", kResultSet},
    // Rounded through a 64-bit significand, one unit above the double
    // nearest to the exact quotient.
    {"478783212 / 168870712 =", "2.83520574011674", kResultSet},
    {"5 - 8 = 2 X", "0", kFullSet, ok, {}, CalcState{-32, 0, 0, '*'}},
    {"5 - 8 = 2 X 0 =", "0", kResultSet, ok, {}, CalcState{0, 0, 0, '*'}},
};

TEST_F(CalcEngineTest, Calculations) {
    for (const EngineCase& row : kCalculations) {
        runCase(row);
    }
}

constexpr Fault convert = Fault::convertError;

// Display texts that are not valid operands: the key that reads one fails
// and changes nothing, and the calculator goes on from there.
const EngineCase kConvertErrors[] = {
    {"7 / 2 = 1 +", "3.51", kFullSet, convert, "'3.51' is not a valid integer value",
     CalcState{0, 0, 0, '/'}},
    {"7 / 2 = 1 X", "3.51", kFullSet, convert, "'3.51' is not a valid integer value",
     CalcState{0, 0, 0, '/'}},
    {"7 / 2 = 1 =", "3.51", kFullSet, convert, "'3.51' is not a valid integer value",
     CalcState{0, 0, 0, '/'}},
    {"7 / 2 = 1 +! CE", "0", kFullSet, ok, {}, CalcState{0, 0, 0, '/'}},
    {"7 / 2 = 1 +! CE 4 + 2 =", "6", kResultSet},
    {"2147483648 +", "2147483648", kFullSet, convert, "'2147483648' is not a valid integer value",
     CalcState{0, 0, 0, none}},
    {"2147483648 =", "2147483648", kFullSet, convert, "'2147483648' is not a valid integer value",
     CalcState{0, 0, 0, none}},
    // With a first operand held, the operator fails before it locks keys.
    {"5 + 2147483648 -", "2147483648", kFullSet, convert,
     "'2147483648' is not a valid integer value", CalcState{5, 0, 0, '+'}},
    {"5 + 2147483648 =", "2147483648", kFullSet, convert,
     "'2147483648' is not a valid integer value", CalcState{5, 0, 0, '+'}},
    {"65536 X 65536 = 1 +", "42949672961", kFullSet, convert,
     "'42949672961' is not a valid integer value", CalcState{0, 0, 0, '*'}},
    {"65536 X 65536 = 1 =", "42949672961", kFullSet, convert,
     "'42949672961' is not a valid integer value"},
    {"65536 X 65536 = 1 =! CE", "0", kFullSet},
    {"65536 X 65536 = 1 =! CE 3 + 4 =", "7", kResultSet},
    // In the chained set nothing leads out of an invalid display text.
    {"5 + 3 - 2147483648 =", "32147483648", kChainedSet, convert,
     "'32147483648' is not a valid integer value", CalcState{5, 3, 0, '-'}},
    {"5 + 3 - 2147483648 =! 1 =", "321474836481", kChainedSet, convert,
     "'321474836481' is not a valid integer value", CalcState{5, 3, 0, '-'}},
};

TEST_F(CalcEngineTest, ConvertErrors) {
    for (const EngineCase& row : kConvertErrors) {
        runCase(row);
    }
}

constexpr Fault zeroDivide = Fault::zeroDivide;
constexpr Fault invalidOp = Fault::invalidOp;

// Divisions by zero fail after the divisor is stored and before anything
// else changes; the next division works normally.
const EngineCase kDivisionErrors[] = {
    {"6 / =", "0", kFullSet, zeroDivide, kZeroDivideMessage, CalcState{6, 0, 0, '/'}},
    {"6 / =! 4 =", "1.5", kResultSet, ok, {}, CalcState{0, 0, 0, '/'}},
    {"7 / 0 =", "0", kFullSet, zeroDivide, kZeroDivideMessage, CalcState{7, 0, 0, '/'}},
    {"3 - 10 = 1 / 0 =", "0", kFullSet, zeroDivide, kZeroDivideMessage, CalcState{-71, 0, 0, '/'}},
    {"7 + 0 / =", "0", kChainedSet, zeroDivide, kZeroDivideMessage, CalcState{7, 0, 0, '/'}},
    {"5 CE / =", "0", kFullSet, invalidOp, kInvalidOpMessage, CalcState{0, 0, 0, '/'}},
    {"5 CE / =! 4 =", "0", kResultSet, ok, {}, CalcState{0, 0, 0, '/'}},
    {"6 / =! =", "0", kFullSet, zeroDivide, kZeroDivideMessage, CalcState{6, 0, 0, '/'}},
};

TEST_F(CalcEngineTest, DivisionErrors) {
    for (const EngineCase& row : kDivisionErrors) {
        runCase(row);
    }
}

// "=" writes with the separator of the moment; a text already shown keeps
// the one it was written with.
TEST_F(CalcEngineTest, ResultUsesSeparatorOfTheMoment) {
    vortela::HeadlessView view;
    TCalcEngine engine(view);
    engine.FormCreate();
    vortela::decimalSeparator = ',';
    for (const char* caption : {"7", "/", "2", "="}) {
        engine.press(*vortela::keyFromCaption(caption));
    }
    EXPECT_EQ(view.displayText(), "3,5");
    vortela::decimalSeparator = '.';
    EXPECT_EQ(view.displayText(), "3,5");
    for (const char* caption : {"CE", "1", "/", "2", "="}) {
        engine.press(*vortela::keyFromCaption(caption));
    }
    EXPECT_EQ(view.displayText(), "0.5");
}

// A view that records every key call, to check the order in which an
// operation sets its keys.
class RecordingView final : public vortela::CalcView {
public:
    const std::string& displayText() const override { return display_; }
    void setDisplayText(std::string text) override {
        ++displayWrites;
        display_ = std::move(text);
    }
    void setKeyEnabled(CalcKey key, bool enabled) override {
        const std::string call =
            std::string(enabled ? "on " : "off ") + std::string(vortela::keyCaption(key));
        calls += calls.empty() ? call : " " + call;
        enabled_[static_cast<std::size_t>(vortela::keyIndex(key))] = enabled;
    }
    bool isEnabled(CalcKey key) const {
        return enabled_[static_cast<std::size_t>(vortela::keyIndex(key))];
    }

    std::string calls;
    int displayWrites = 0;

private:
    std::string display_ = "0";
    std::array<bool, vortela::calcKeyCount> enabled_ = {true, true, true, true, true, true,
                                                        true, true, true, true, true, true,
                                                        true, true, true, true};
};

struct OrderCase {
    const char* keys; // the calls of the last key are compared
    const char* calls;
};

constexpr const char* kEnableSix = "on = on + on / on X on CE on -";

const OrderCase kKeyCallOrder[] = {
    {"FormCreate", "off = off + off / off X off CE off -"},
    {"FormCreate 0", ""},
    {"FormCreate 5", kEnableSix},
    {"FormCreate 5 3", kEnableSix},
    {"FormCreate 5 0", ""},
    {"FormCreate 5 +", ""},
    {"FormCreate 5 + 3", ""},
    {"FormCreate 5 + 0", ""},
    {"FormCreate 5 + 3 -", "off + off / off X off CE off -"},
    {"FormCreate 5 + 3 - 4", ""},
    {"FormCreate 5 CE", ""},
    {"FormCreate 7 + 5 =", "off = off + off / off X off - on CE"},
    {"FormCreate 7 + 5 = 0", ""},
    {"FormCreate 7 + 5 = 3", kEnableSix},
    {"FormCreate 7 + 5 = CE", ""},
};

TEST(CalcEngineKeyOrder, EachOperationSetsItsKeysInOrder) {
    for (const OrderCase& row : kKeyCallOrder) {
        SCOPED_TRACE(std::string("keys [") + row.keys + "]");
        RecordingView view;
        TCalcEngine engine(view);
        const std::vector<std::string> tokens = words(row.keys);
        std::optional<Raised> raised;
        for (const std::string& token : tokens) {
            view.calls.clear();
            ASSERT_TRUE(pressToken(engine, view, token, raised));
            ASSERT_FALSE(raised.has_value()) << raised->className << ": " << raised->message;
        }
        EXPECT_EQ(view.calls, row.calls);
    }
}

TEST(CalcEngineLifecycle, CreationAndFormCreate) {
    RecordingView view;
    view.setDisplayText("77");
    view.displayWrites = 0;
    TCalcEngine engine(view);
    expectState(engine.state(), CalcState{0, 0, 0, none});
    EXPECT_EQ(view.calls, "") << "the constructor touches no key";

    engine.FormCreate();
    EXPECT_EQ(view.displayWrites, 0) << "FormCreate writes no display text";
    EXPECT_EQ(view.displayText(), "77");
    expectState(engine.state(), CalcState{0, 0, 0, none});
}

// press(key) runs the operation named after the key.
TEST(CalcEngineLifecycle, PressMatchesNamedOperation) {
    using Operation = void (TCalcEngine::*)();
    struct Named {
        CalcKey key;
        Operation operation;
    };
    const Named named[] = {
        {CalcKey::btn0, &TCalcEngine::btn0Click},
        {CalcKey::btn1, &TCalcEngine::btn1Click},
        {CalcKey::btn2, &TCalcEngine::btn2Click},
        {CalcKey::btn3, &TCalcEngine::btn3Click},
        {CalcKey::btn4, &TCalcEngine::btn4Click},
        {CalcKey::btn5, &TCalcEngine::btn5Click},
        {CalcKey::btn6, &TCalcEngine::btn6Click},
        {CalcKey::btn7, &TCalcEngine::btn7Click},
        {CalcKey::btn8, &TCalcEngine::btn8Click},
        {CalcKey::btn9, &TCalcEngine::btn9Click},
        {CalcKey::btnsumar, &TCalcEngine::btnsumarClick},
        {CalcKey::btnrestar, &TCalcEngine::btnrestarClick},
        {CalcKey::btnmultiplicar, &TCalcEngine::btnmultiplicarClick},
        {CalcKey::btndividir, &TCalcEngine::btndividirClick},
        {CalcKey::btnigual, &TCalcEngine::btnigualClick},
        {CalcKey::btnborrar, &TCalcEngine::btnborrarClick},
    };
    // From "4 +" every key is enabled and each one leaves a different trace.
    for (const Named& n : named) {
        SCOPED_TRACE(std::string(vortela::keyControlName(n.key)));
        RecordingView byPress;
        RecordingView byName;
        TCalcEngine a(byPress);
        TCalcEngine b(byName);
        for (TCalcEngine* engine : {&a, &b}) {
            engine->FormCreate();
            engine->btn4Click();
            engine->btn2Click();
            engine->btnsumarClick();
            engine->btn3Click();
        }
        byPress.calls.clear();
        byName.calls.clear();
        a.press(n.key);
        (b.*n.operation)();
        EXPECT_EQ(byPress.displayText(), byName.displayText());
        EXPECT_EQ(byPress.calls, byName.calls);
        expectState(a.state(), b.state());
    }
}

} // namespace
