// The calculator's logic: one operation per key, plus FormCreate.
//
// The engine holds two operands, a result and the pending operator; the number
// being entered lives only in the view's display text. Each operation either
// runs to its end or stops at the first error (EConvertError, EZeroDivide,
// EInvalidOp), leaving in place what its earlier steps did. Nothing here
// catches an error.
//
//   HeadlessView view;            // display "0"
//   TCalcEngine engine(view);
//   engine.FormCreate();          // "=", "+", "/", "X", "CE", "-" disabled
//   engine.btn7Click();           // "7", the six keys enabled
//   engine.btnsumarClick();       // first operand 7, display "0"
//   engine.btn5Click();           // "5"
//   engine.btnigualClick();       // "12", only the digits and "CE" enabled
#pragma once

#include "core/CalcKey.h"
#include "core/CalcView.h"

namespace vortela {

// The engine's four fields. A first operand of 0.0 counts as none taken.
struct CalcState {
    double firstOperand = 0.0;
    double secondOperand = 0.0;
    double resultValue = 0.0;
    char pendingOperator = '\0'; // '+', '-', '*', '/' or none
};

class TCalcEngine {
public:
    explicit TCalcEngine(CalcView& view) : view_(view) {}
    TCalcEngine(const TCalcEngine&) = delete;
    TCalcEngine& operator=(const TCalcEngine&) = delete;

    void FormCreate();

    void btn0Click();
    void btn1Click() { digitClick('1'); }
    void btn2Click() { digitClick('2'); }
    void btn3Click() { digitClick('3'); }
    void btn4Click() { digitClick('4'); }
    void btn5Click() { digitClick('5'); }
    void btn6Click() { digitClick('6'); }
    void btn7Click() { digitClick('7'); }
    void btn8Click() { digitClick('8'); }
    void btn9Click() { digitClick('9'); }
    void btnsumarClick() { operatorClick('+'); }
    void btnrestarClick() { operatorClick('-'); }
    void btnmultiplicarClick() { operatorClick('*'); }
    void btndividirClick() { operatorClick('/'); }
    void btnigualClick();
    void btnborrarClick();

    // Runs the operation of `key`, as a click on that key does.
    void press(CalcKey key);

    const CalcState& state() const { return state_; }

private:
    void appendDigit(char digit);
    void digitClick(char digit);
    void operatorClick(char op);

    CalcView& view_;
    CalcState state_;
};

} // namespace vortela
