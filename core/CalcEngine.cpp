/*
 * Turns key presses into arithmetic on two operands. Digits build up the view's display text, an
 * operator parses that text into an operand, and equals parses it again, computes, shows the
 * result and zeroes the operands. The same steps switch groups of keys on and off, so the view's
 * enabled keys follow the state of the entry. A first operand of 0.0 marks that none is held, and
 * both digits and operators branch on it.
 */
#include "core/CalcEngine.h"

#include "core/Errors.h"
#include "core/ExtendedArithmetic.h"
#include "core/NumberText.h"

#include <cstddef>

namespace vortela {
namespace {

// The groups of keys each operation enables or disables, in the order it
// does so.
constexpr CalcKey operationKeys[] = {CalcKey::btnigual,   CalcKey::btnsumar,
                                     CalcKey::btndividir, CalcKey::btnmultiplicar,
                                     CalcKey::btnborrar,  CalcKey::btnrestar};
// Leaves out btnigual, so equals stays available after a second operator.
constexpr CalcKey chainedOperatorKeys[] = {CalcKey::btnsumar, CalcKey::btndividir,
                                           CalcKey::btnmultiplicar, CalcKey::btnborrar,
                                           CalcKey::btnrestar};
constexpr CalcKey resultKeys[] = {CalcKey::btnigual, CalcKey::btnsumar, CalcKey::btndividir,
                                  CalcKey::btnmultiplicar, CalcKey::btnrestar};

template <std::size_t N>
void setKeysEnabled(CalcView& view, const CalcKey (&keys)[N], bool enabled) {
    for (CalcKey key : keys) {
        view.setKeyEnabled(key, enabled);
    }
}

} // namespace

// Leaves pendingOperator and the display text as they were.
void TCalcEngine::FormCreate() {
    state_.firstOperand = 0.0;
    state_.secondOperand = 0.0;
    state_.resultValue = 0.0;
    setKeysEnabled(view_, operationKeys, false);
}

void TCalcEngine::appendDigit(char digit) {
    // A lone "0" is replaced, not extended: "0" then 7 gives "7", and another 0 leaves "0".
    if (view_.displayText() == "0") {
        view_.setDisplayText(std::string(1, digit));
    } else {
        view_.appendToDisplayText(digit);
    }
}

// Unlike digitClick, this enables no keys.
void TCalcEngine::btn0Click() {
    appendDigit('0');
}

void TCalcEngine::digitClick(char digit) {
    appendDigit(digit);
    if (state_.firstOperand == 0.0) {
        setKeysEnabled(view_, operationKeys, true);
    }
}

void TCalcEngine::operatorClick(char op) {
    // Parsed before any state changes, so a throw here leaves the operands, operator and keys
    // untouched.
    const double operand = parseOperand(view_.displayText());
    if (state_.firstOperand == 0.0) {
        state_.firstOperand = operand;
        view_.setDisplayText("0");
    } else {
        state_.secondOperand = operand;
        setKeysEnabled(view_, chainedOperatorKeys, false);
    }
    // Set on both paths, so the last operator wins: 7 + 5 - then equals gives 2.
    state_.pendingOperator = op;
}

void TCalcEngine::btnigualClick() {
    state_.secondOperand = parseOperand(view_.displayText());
    const double a = state_.firstOperand;
    const double b = state_.secondOperand;
    // Kept when no operator is pending; FormCreate and each completed equals leave it at 0.0.
    double result = state_.resultValue;
    switch (state_.pendingOperator) {
    case '+':
        result = a + b;
        break;
    case '-':
        result = a - b;
        break;
    case '*':
        result = a * b;
        break;
    case '/':
        // Tested before dividing, so no infinity or NaN is ever made and no
        // floating-point trap is needed.
        if (b == 0.0) {
            if (a == 0.0) {
                throw EInvalidOp();
            }
            // Either throw leaves the operands, display and keys as they stood, since the resets
            // come later.
            throw EZeroDivide();
        }
        result = divideExtended(a, b);
        break;
    default:
        break;
    }
    state_.resultValue = result;
    view_.setDisplayText(formatResult(state_.resultValue));
    state_.firstOperand = 0.0;
    state_.secondOperand = 0.0;
    state_.resultValue = 0.0;
    setKeysEnabled(view_, resultKeys, false);
    // Enabled separately because a second operator may have disabled it.
    view_.setKeyEnabled(CalcKey::btnborrar, true);
}

// Clears only the entry: 7 + 5, CE, 3, equals gives 10.
void TCalcEngine::btnborrarClick() {
    view_.setDisplayText("0");
}

// Does not check whether the key is enabled.
void TCalcEngine::press(CalcKey key) {
    switch (key) {
    case CalcKey::btn0:
        btn0Click();
        break;
    case CalcKey::btn1:
        btn1Click();
        break;
    case CalcKey::btn2:
        btn2Click();
        break;
    case CalcKey::btn3:
        btn3Click();
        break;
    case CalcKey::btn4:
        btn4Click();
        break;
    case CalcKey::btn5:
        btn5Click();
        break;
    case CalcKey::btn6:
        btn6Click();
        break;
    case CalcKey::btn7:
        btn7Click();
        break;
    case CalcKey::btn8:
        btn8Click();
        break;
    case CalcKey::btn9:
        btn9Click();
        break;
    case CalcKey::btnsumar:
        btnsumarClick();
        break;
    case CalcKey::btnrestar:
        btnrestarClick();
        break;
    case CalcKey::btnmultiplicar:
        btnmultiplicarClick();
        break;
    case CalcKey::btndividir:
        btndividirClick();
        break;
    case CalcKey::btnigual:
        btnigualClick();
        break;
    case CalcKey::btnborrar:
        btnborrarClick();
        break;
    }
}

} // namespace vortela
