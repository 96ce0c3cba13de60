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
// Its design, below the class, is plain data: the window applies it when it
// is made, tools/print-design prints it for the tests and scripts (as JSON)
// without linking the window, and the C++ tests read it.
#pragma once

#include "core/CalcEngine.h"
#include "core/CalcKey.h"
#include "core/CalcView.h"
#include "ui/platform/Graphics.h"
#include "ui/platform/TButton.h"
#include "ui/platform/TForm.h"
#include "ui/platform/TLabel.h"

#include <cstddef>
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
    // The display's whole texts for the decimal symbol in use, made anew
    // when the symbol changed since (the system's settings changed).
    void followDecimalSeparator();

    char wholeTextsSeparator_ = 0;

    TCalcEngine engine_;
};

// The one main window, made by the program's entry.
extern TForm1* Form1;

// Form1's design: the window, its display and its keys, as plain data that
// names no control, handler or toolkit type. The window binds its rows to
// its controls and handlers (Unit1.cpp); tools/print-design prints them for
// the tests and scripts, and the C++ tests read them here.
namespace design {

// The fonts the design uses; a row of `fonts` each, in this order.
enum class Font {
    window,  // the window's, which the digit keys follow
    keyBold, // the operator keys' and CE's own
    display, // the display's own
};

struct FontDesign {
    Font font;
    const char* name;
    int height; // negative: character height in pixels
    platform::TFontStyles style;
};

inline constexpr FontDesign fonts[] = {
    {Font::window, "MS Sans Serif", -11, {}},
    {Font::keyBold, "MS Sans Serif", -15, platform::TFontStyle::fsBold},
    {Font::display, "MS Sans Serif", -16, platform::TFontStyle::fsBold},
};

constexpr const FontDesign& fontOf(Font font) {
    return fonts[static_cast<std::size_t>(font)];
}

static_assert([] {
    for (std::size_t i = 0; i < std::size(fonts); ++i) {
        if (static_cast<std::size_t>(fonts[i].font) != i) {
            return false;
        }
    }
    return true;
}());

struct FormDesign {
    int left, top;
    int clientWidth, clientHeight;
    platform::TBorderStyle borderStyle;
    const char* caption;
    platform::TColor color;
    Font font;
    int pixelsPerInch;
    int textHeight; // of "0" in the window's font, at pixelsPerInch
};

// Its OnCreate is FormCreate.
inline constexpr FormDesign formDesign{
    .left = 377,
    .top = 141,
    .clientWidth = 176,
    .clientHeight = 204,
    .borderStyle = platform::TBorderStyle::bsDialog,
    .caption = "Vortela V 1.0 Lvx",
    .color = platform::TColor::clBtnFace,
    .font = Font::window,
    .pixelsPerInch = 96,
    .textHeight = 13,
};

struct LabelDesign {
    const char* name; // the control's
    int left, top, width, height;
    platform::TAlignment alignment;
    const char* caption;
    platform::TColor color;
    Font font;
};

inline constexpr LabelDesign displayDesign{
    .name = "display",
    .left = 11,
    .top = 8,
    .width = 157,
    .height = 25,
    .alignment = platform::TAlignment::taRightJustify,
    .caption = "0",
    .color = platform::TColor::clWhite,
    .font = Font::display,
};

struct KeyDesign {
    CalcKey key; // gives the caption, the control, its name and its handler
    int left, top, width, height;
    Font font; // the window's: the key follows the window's font
    // What a screen reader says; the caption's symbols read badly.
    const char* accessibleName;
};

// In tab order, which is not the grid's: a key's row is its tab order.
inline constexpr KeyDesign keyDesign[] = {
    {CalcKey::btn1, 12, 120, 33, 33, Font::window, "1"},
    {CalcKey::btn2, 52, 120, 33, 33, Font::window, "2"},
    {CalcKey::btn3, 92, 120, 33, 33, Font::window, "3"},
    {CalcKey::btnborrar, 132, 40, 33, 33, Font::keyBold, "clear entry"},
    {CalcKey::btn4, 12, 80, 33, 33, Font::window, "4"},
    {CalcKey::btn5, 52, 80, 33, 33, Font::window, "5"},
    {CalcKey::btn7, 12, 40, 33, 33, Font::window, "7"},
    {CalcKey::btn8, 52, 40, 33, 33, Font::window, "8"},
    {CalcKey::btn9, 92, 40, 33, 33, Font::window, "9"},
    {CalcKey::btnsumar, 92, 160, 33, 33, Font::keyBold, "plus"},
    {CalcKey::btndividir, 132, 160, 33, 33, Font::keyBold, "divide"},
    {CalcKey::btn6, 92, 80, 33, 33, Font::window, "6"},
    {CalcKey::btn0, 12, 160, 33, 33, Font::window, "0"},
    {CalcKey::btnrestar, 132, 120, 33, 33, Font::keyBold, "minus"},
    {CalcKey::btnigual, 52, 160, 33, 33, Font::keyBold, "equals"},
    {CalcKey::btnmultiplicar, 132, 80, 33, 33, Font::keyBold, "multiply"},
};

static_assert(std::size(keyDesign) == calcKeyCount);

// The key's row.
constexpr const KeyDesign& keyDesignOf(CalcKey key) {
    for (const KeyDesign& k : keyDesign) {
        if (k.key == key) {
            return k;
        }
    }
    return keyDesign[0]; // unreachable: the table holds every key
}

} // namespace design

} // namespace vortela
