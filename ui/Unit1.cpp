#include "ui/Unit1.h"

#include "core/NumberText.h"
#include "core/WidestResults.h"

#include <cstddef>
#include <iterator>
#include <string>
#include <utility>

namespace vortela {

TForm1* Form1 = nullptr;

namespace {
using design::displayDesign;
using design::formDesign;
using design::FormDesign;
using design::keyDesign;
using design::KeyDesign;
using design::LabelDesign;
using platform::TButton;
using platform::TObject;

using Handler = void (TForm1::*)(TObject*);

// Which control and handler each key of the design is, in CalcKey order.
struct KeyBinding {
    CalcKey key;
    TButton TForm1::*control;
    Handler onClick;
};

constexpr KeyBinding keyBindings[] = {
    {CalcKey::btn0, &TForm1::btn0, &TForm1::btn0Click},
    {CalcKey::btn1, &TForm1::btn1, &TForm1::btn1Click},
    {CalcKey::btn2, &TForm1::btn2, &TForm1::btn2Click},
    {CalcKey::btn3, &TForm1::btn3, &TForm1::btn3Click},
    {CalcKey::btn4, &TForm1::btn4, &TForm1::btn4Click},
    {CalcKey::btn5, &TForm1::btn5, &TForm1::btn5Click},
    {CalcKey::btn6, &TForm1::btn6, &TForm1::btn6Click},
    {CalcKey::btn7, &TForm1::btn7, &TForm1::btn7Click},
    {CalcKey::btn8, &TForm1::btn8, &TForm1::btn8Click},
    {CalcKey::btn9, &TForm1::btn9, &TForm1::btn9Click},
    {CalcKey::btnsumar, &TForm1::btnsumar, &TForm1::btnsumarClick},
    {CalcKey::btnrestar, &TForm1::btnrestar, &TForm1::btnrestarClick},
    {CalcKey::btnmultiplicar, &TForm1::btnmultiplicar, &TForm1::btnmultiplicarClick},
    {CalcKey::btndividir, &TForm1::btndividir, &TForm1::btndividirClick},
    {CalcKey::btnigual, &TForm1::btnigual, &TForm1::btnigualClick},
    {CalcKey::btnborrar, &TForm1::btnborrar, &TForm1::btnborrarClick},
};

static_assert([] {
    for (const CalcKey key : allCalcKeys) {
        if (keyBindings[static_cast<std::size_t>(keyIndex(key))].key != key) {
            return false;
        }
    }
    return std::size(keyBindings) == allCalcKeys.size();
}());

const KeyBinding& bindingOf(CalcKey key) {
    return keyBindings[static_cast<std::size_t>(keyIndex(key))];
}

platform::TFont toFont(design::Font font) {
    const design::FontDesign& f = design::fontOf(font);
    return {f.name, f.height, f.style, platform::TColor::clWindowText};
}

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
    setFont(toFont(f.font));
    setPosition(f.left, f.top);
    setClientSize(f.clientWidth, f.clientHeight);
    setDesignMetrics(f.pixelsPerInch, f.textHeight);
    OnCreate = [this](TObject* sender) { FormCreate(sender); };

    for (int tabOrder = 0; tabOrder < calcKeyCount; ++tabOrder) {
        const KeyDesign& k = keyDesign[tabOrder];
        const KeyBinding& binding = bindingOf(k.key);
        TButton& key = this->*binding.control;
        key.setName(std::string(keyControlName(k.key)));
        key.setCaption(std::string(keyCaption(k.key)));
        key.setBounds({k.left, k.top, k.width, k.height});
        key.setTabOrder(tabOrder);
        if (k.font != f.font) {
            key.setFont(toFont(k.font));
        }
        key.setAccessibleName(k.accessibleName);
        key.OnClick = [this, handler = binding.onClick](TObject* sender) {
            (this->*handler)(sender);
        };
    }

    const LabelDesign& d = displayDesign;
    display.setName(d.name);
    display.setBounds({d.left, d.top, d.width, d.height});
    display.setAlignment(d.alignment);
    display.setColor(d.color);
    display.setFont(toFont(d.font));
    followDecimalSeparator();
    display.setCaption(d.caption);
}

TButton& TForm1::keyControl(CalcKey key) {
    return this->*bindingOf(key).control;
}

const std::string& TForm1::displayText() const {
    return display.caption();
}

void TForm1::followDecimalSeparator() {
    // Every result the engine writes is shown whole, cut never, in whichever
    // decimal symbol it is written.
    if (decimalSeparator != wholeTextsSeparator_) {
        wholeTextsSeparator_ = decimalSeparator;
        display.setWholeTexts(widestResults(decimalSeparator));
    }
}

void TForm1::setDisplayText(std::string text) {
    followDecimalSeparator();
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
