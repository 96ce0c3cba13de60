#include "ui/Unit1.h"

#include "ui/platform/Graphics.h"

#include <iterator>

namespace vortela {

TForm1* Form1 = nullptr;

namespace {

using platform::TAlignment;
using platform::TBorderStyle;
using platform::TButton;
using platform::TColor;
using platform::TFontStyle;
using platform::TFontStyles;
using platform::TLabel;
using platform::TObject;

struct FontDesign {
    const char* name;
    int height; // negative: character height in pixels
    TFontStyles style;

    platform::TFont font() const { return {name, height, style, TColor::clWindowText}; }
};

constexpr FontDesign windowFont{"MS Sans Serif", -11, {}};
constexpr FontDesign keyBoldFont{"MS Sans Serif", -15, TFontStyle::fsBold};
constexpr FontDesign displayFont{"MS Sans Serif", -16, TFontStyle::fsBold};

using Handler = void (TForm1::*)(TObject*);

struct FormDesign {
    int left, top;
    int clientWidth, clientHeight;
    TBorderStyle borderStyle;
    const char* caption;
    TColor color;
    FontDesign font;
    int pixelsPerInch;
    int textHeight; // of "0" in the window's font, at pixelsPerInch
    Handler onCreate;
};

constexpr FormDesign formDesign{
    .left = 377,
    .top = 141,
    .clientWidth = 176,
    .clientHeight = 204,
    .borderStyle = TBorderStyle::bsDialog,
    .caption = "Vortela V 1.0 Lvx",
    .color = TColor::clBtnFace,
    .font = windowFont,
    .pixelsPerInch = 96,
    .textHeight = 13,
    .onCreate = &TForm1::FormCreate,
};

struct LabelDesign {
    TLabel TForm1::*control;
    const char* name;
    int left, top, width, height;
    TAlignment alignment;
    const char* caption;
    TColor color;
    FontDesign font;
};

constexpr LabelDesign displayDesign{
    .control = &TForm1::display,
    .name = "display",
    .left = 11,
    .top = 8,
    .width = 157,
    .height = 25,
    .alignment = TAlignment::taRightJustify,
    .caption = "0",
    .color = TColor::clWhite,
    .font = displayFont,
};

struct KeyDesign {
    TButton TForm1::*control;
    CalcKey key; // gives the caption and the control's name
    int left, top, width, height;
    const FontDesign* font; // none: the window's
    Handler onClick;
    // What a screen reader says; the caption's symbols read badly.
    const char* accessibleName;
};

// In tab order, which is not the grid's: a key's row is its tab order.
constexpr KeyDesign keyDesign[] = {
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

} // namespace

TForm1::TForm1(platform::TApplication& owner) : TForm(owner), engine_(*this) {
    applyDesign();
}

TForm1::~TForm1() = default;

void TForm1::applyDesign() {
    const FormDesign& f = formDesign;
    setBorderStyle(f.borderStyle);
    setCaption(f.caption);
    setColor(f.color);
    setFont(f.font.font());
    setPosition(f.left, f.top);
    setClientSize(f.clientWidth, f.clientHeight);
    setDesignMetrics(f.pixelsPerInch, f.textHeight);
    OnCreate = [this, handler = f.onCreate](TObject* sender) { (this->*handler)(sender); };

    for (int tabOrder = 0; tabOrder < calcKeyCount; ++tabOrder) {
        const KeyDesign& k = keyDesign[tabOrder];
        TButton& key = this->*k.control;
        key.setName(std::string(keyControlName(k.key)));
        key.setCaption(std::string(keyCaption(k.key)));
        key.setBounds({k.left, k.top, k.width, k.height});
        key.setTabOrder(tabOrder);
        if (k.font != nullptr) {
            key.setFont(k.font->font());
        }
        key.setAccessibleName(k.accessibleName);
        key.OnClick = [this, handler = k.onClick](TObject* sender) { (this->*handler)(sender); };
    }

    const LabelDesign& d = displayDesign;
    TLabel& label = this->*d.control;
    label.setName(d.name);
    label.setBounds({d.left, d.top, d.width, d.height});
    label.setAlignment(d.alignment);
    label.setColor(d.color);
    label.setFont(d.font.font());
    label.setCaption(d.caption);
}

TButton& TForm1::keyControl(CalcKey key) {
    for (const KeyDesign& k : keyDesign) {
        if (k.key == key) {
            return this->*k.control;
        }
    }
    return btn0; // unreachable: the table holds every key
}

const std::string& TForm1::displayText() const {
    return display.caption();
}

void TForm1::setDisplayText(std::string text) {
    display.setCaption(std::move(text));
}

void TForm1::appendToDisplayText(char c) {
    display.appendToCaption(c);
}

void TForm1::setKeyEnabled(CalcKey key, bool enabled) {
    keyControl(key).setEnabled(enabled);
}

void TForm1::btn1Click(TObject*) {
    engine_.btn1Click();
}
void TForm1::btn0Click(TObject*) {
    engine_.btn0Click();
}
void TForm1::btn2Click(TObject*) {
    engine_.btn2Click();
}
void TForm1::btn3Click(TObject*) {
    engine_.btn3Click();
}
void TForm1::btn4Click(TObject*) {
    engine_.btn4Click();
}
void TForm1::btn5Click(TObject*) {
    engine_.btn5Click();
}
void TForm1::btn6Click(TObject*) {
    engine_.btn6Click();
}
void TForm1::btn7Click(TObject*) {
    engine_.btn7Click();
}
void TForm1::btn8Click(TObject*) {
    engine_.btn8Click();
}
void TForm1::btn9Click(TObject*) {
    engine_.btn9Click();
}
void TForm1::btnsumarClick(TObject*) {
    engine_.btnsumarClick();
}
void TForm1::FormCreate(TObject*) {
    engine_.FormCreate();
}
void TForm1::btnigualClick(TObject*) {
    engine_.btnigualClick();
}
void TForm1::btnborrarClick(TObject*) {
    engine_.btnborrarClick();
}
void TForm1::btndividirClick(TObject*) {
    engine_.btndividirClick();
}
void TForm1::btnrestarClick(TObject*) {
    engine_.btnrestarClick();
}
void TForm1::btnmultiplicarClick(TObject*) {
    engine_.btnmultiplicarClick();
}

} // namespace vortela
