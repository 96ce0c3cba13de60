// The calculator's main window: a display line and sixteen keys, and no
// logic of its own. It is the engine's view (display text, keys' enabled
// state) and hands every key's click, and its own creation, to the engine
// operation of the same name.
//
//   TForm1* form = nullptr;
//   application.createForm(form);   // display "0"; "=", "+", "/", "X",
//                                   // "CE", "-" disabled; focus goes to "1"
//   form->btn7.click();             // engine.btn7Click(): display "7"
#pragma once

#include "core/CalcEngine.h"
#include "core/CalcView.h"
#include "ui/platform/TButton.h"
#include "ui/platform/TForm.h"
#include "ui/platform/TLabel.h"

#include <string>

namespace vortela {

class TForm1 : public platform::TForm, public CalcView {
public:
    explicit TForm1(platform::TApplication& owner);
    ~TForm1() override;

    // CalcView over the label and the keys.
    const std::string& displayText() const override;
    void setDisplayText(std::string text) override;
    void appendToDisplayText(char c) override;
    void setKeyEnabled(CalcKey key, bool enabled) override;

    // The controls, in the order the window creates them (its tab order).
    platform::TButton btn1{*this};
    platform::TButton btn2{*this};
    platform::TButton btn3{*this};
    platform::TButton btnborrar{*this};
    platform::TButton btn4{*this};
    platform::TButton btn5{*this};
    platform::TButton btn7{*this};
    platform::TButton btn8{*this};
    platform::TButton btn9{*this};
    platform::TButton btnsumar{*this};
    platform::TButton btndividir{*this};
    platform::TButton btn6{*this};
    platform::TButton btn0{*this};
    platform::TButton btnrestar{*this};
    platform::TButton btnigual{*this};
    platform::TButton btnmultiplicar{*this};
    platform::TLabel display{*this};

    // The handlers the design names; each forwards to the engine.
    void btn1Click(platform::TObject* Sender);
    void btn0Click(platform::TObject* Sender);
    void btn2Click(platform::TObject* Sender);
    void btn3Click(platform::TObject* Sender);
    void btn4Click(platform::TObject* Sender);
    void btn5Click(platform::TObject* Sender);
    void btn6Click(platform::TObject* Sender);
    void btn7Click(platform::TObject* Sender);
    void btn8Click(platform::TObject* Sender);
    void btn9Click(platform::TObject* Sender);
    void btnsumarClick(platform::TObject* Sender);
    void FormCreate(platform::TObject* Sender);
    void btnigualClick(platform::TObject* Sender);
    void btnborrarClick(platform::TObject* Sender);
    void btndividirClick(platform::TObject* Sender);
    void btnrestarClick(platform::TObject* Sender);
    void btnmultiplicarClick(platform::TObject* Sender);

    // The key's control.
    platform::TButton& keyControl(CalcKey key);

private:
    void applyDesign();

    TCalcEngine engine_;
};

// The one main window, made by the program's entry.
extern TForm1* Form1;

} // namespace vortela
