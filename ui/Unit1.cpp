#include "ui/Unit1.h"

#include "core/NumberText.h"
#include "core/WidestResults.h"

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
using platform::TLabel;
using platform::TObject;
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
    // Every result the engine writes is shown whole, cut never.
    label.setWholeTexts(widestResults(decimalSeparator));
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
