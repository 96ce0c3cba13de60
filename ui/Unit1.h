// The calculator's main window: a display line and sixteen keys, and no
// logic of its own. It is the engine's view (display text, keys' enabled
// state) and hands every key's click, and its own creation, to the engine
// operation of the same name.
//
//   TForm1* form = nullptr;
//   application.createForm(form);   // display "0"; "=", "+", "/", "X",
//                                   // "CE", "-" disabled; focus goes to "1"
//   form->btn7.click();             // engine.btn7Click(): display "7"
//
// Its design, below the class, is data: the window applies it when it is
// made, and tools/print-design reads it at compile time to print it for the
// tests and scripts (as JSON), without linking the window.
#pragma once

#include "core/CalcEngine.h"
#include "core/CalcView.h"
#include "ui/platform/Graphics.h"
#include "ui/platform/TButton.h"
#include "ui/platform/TForm.h"
#include "ui/platform/TLabel.h"

#include <iterator>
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

// Form1's design: the window, its display and its keys. It names the
// window's controls and handlers, so a program that reads it without the
// window reads it at compile time only (tools/print-design).
namespace design {

struct FontDesign {
    const char* name;
    int height; // negative: character height in pixels
    platform::TFontStyles style;

    platform::TFont font() const { return {name, height, style, platform::TColor::clWindowText}; }
};

inline constexpr FontDesign windowFont{"MS Sans Serif", -11, {}};
inline constexpr FontDesign keyBoldFont{"MS Sans Serif", -15, platform::TFontStyle::fsBold};
inline constexpr FontDesign displayFont{"MS Sans Serif", -16, platform::TFontStyle::fsBold};

using Handler = void (TForm1::*)(platform::TObject*);

struct FormDesign {
    int left, top;
    int clientWidth, clientHeight;
    platform::TBorderStyle borderStyle;
    const char* caption;
    platform::TColor color;
    FontDesign font;
    int pixelsPerInch;
    int textHeight; // of "0" in the window's font, at pixelsPerInch
    Handler onCreate;
};

inline constexpr FormDesign formDesign{
    .left = 377,
    .top = 141,
    .clientWidth = 176,
    .clientHeight = 204,
    .borderStyle = platform::TBorderStyle::bsDialog,
    .caption = "Vortela V 1.0 Lvx",
    .color = platform::TColor::clBtnFace,
    .font = windowFont,
    .pixelsPerInch = 96,
    .textHeight = 13,
    .onCreate = &TForm1::FormCreate,
};

struct LabelDesign {
    platform::TLabel TForm1::*control;
    const char* name;
    int left, top, width, height;
    platform::TAlignment alignment;
    const char* caption;
    platform::TColor color;
    FontDesign font;
};

inline constexpr LabelDesign displayDesign{
    .control = &TForm1::display,
    .name = "display",
    .left = 11,
    .top = 8,
    .width = 157,
    .height = 25,
    .alignment = platform::TAlignment::taRightJustify,
    .caption = "0",
    .color = platform::TColor::clWhite,
    .font = displayFont,
};

struct KeyDesign {
    platform::TButton TForm1::*control;
    CalcKey key; // gives the caption and the control's name
    int left, top, width, height;
    const FontDesign* font; // none: the window's
    Handler onClick;
    // What a screen reader says; the caption's symbols read badly.
    const char* accessibleName;
};

// In tab order, which is not the grid's: a key's row is its tab order.
inline constexpr KeyDesign keyDesign[] = {
    {&TForm1::btn1, CalcKey::btn1, 12, 120, 33, 33, nullptr, &TForm1::btn1Click, "1"},
    {&TForm1::btn2, CalcKey::btn2, 52, 120, 33, 33, nullptr, &TForm1::btn2Click, "2"},
    {&TForm1::btn3, CalcKey::btn3, 92, 120, 33, 33, nullptr, &TForm1::btn3Click, "3"},
    {&TForm1::btnborrar, CalcKey::btnborrar, 132, 40, 33, 33, &keyBoldFont, &TForm1::btnborrarClick,
     "clear entry"},
    {&TForm1::btn4, CalcKey::btn4, 12, 80, 33, 33, nullptr, &TForm1::btn4Click, "4"},
    {&TForm1::btn5, CalcKey::btn5, 52, 80, 33, 33, nullptr, &TForm1::btn5Click, "5"},
    {&TForm1::btn7, CalcKey::btn7, 12, 40, 33, 33, nullptr, &TForm1::btn7Click, "7"},
    {&TForm1::btn8, CalcKey::btn8, 52, 40, 33, 33, nullptr, &TForm1::btn8Click, "8"},
    {&TForm1::btn9, CalcKey::btn9, 92, 40, 33, 33, nullptr, &TForm1::btn9Click, "9"},
    {&TForm1::btnsumar, CalcKey::btnsumar, 92, 160, 33, 33, &keyBoldFont, &TForm1::btnsumarClick,
     "plus"},
    {&TForm1::btndividir, CalcKey::btndividir, 132, 160, 33, 33, &keyBoldFont,
     &TForm1::btndividirClick, "divide"},
    {&TForm1::btn6, CalcKey::btn6, 92, 80, 33, 33, nullptr, &TForm1::btn6Click, "6"},
    {&TForm1::btn0, CalcKey::btn0, 12, 160, 33, 33, nullptr, &TForm1::btn0Click, "0"},
    {&TForm1::btnrestar, CalcKey::btnrestar, 132, 120, 33, 33, &keyBoldFont,
     &TForm1::btnrestarClick, "minus"},
    {&TForm1::btnigual, CalcKey::btnigual, 52, 160, 33, 33, &keyBoldFont, &TForm1::btnigualClick,
     "equals"},
    {&TForm1::btnmultiplicar, CalcKey::btnmultiplicar, 132, 80, 33, 33, &keyBoldFont,
     &TForm1::btnmultiplicarClick, "multiply"},
};

static_assert(std::size(keyDesign) == calcKeyCount);

} // namespace design

} // namespace vortela
