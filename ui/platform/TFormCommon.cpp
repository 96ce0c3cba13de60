// The parts of TForm that every backend shares: its list of controls, its
// defaults, its creation (scaling the design once, then OnCreate), and the
// tab order.
#include "ui/platform/Backend.h"
#include "ui/platform/DesignScaling.h"
#include "ui/platform/TApplication.h"
#include "ui/platform/TButton.h"
#include "ui/platform/TForm.h"

#include <algorithm>

namespace vortela::platform {

void TForm::setDesignMetrics(int pixelsPerInch, int textHeight) {
    designPixelsPerInch_ = pixelsPerInch;
    designTextHeight_ = textHeight;
}

void TForm::applyDefaults() {
    setBorderStyle(TBorderStyle::bsSizeable);
    setColor(TColor::clBtnFace);
    setFont(font_);
}

void TForm::afterConstruction() {
    scaleToSystem();
    // An error from OnCreate is reported like any other; creation goes on.
    application_.handleEvent([this] {
        if (OnCreate) {
            OnCreate(this);
        }
    });
}

void TForm::addControl(TControl& control) {
    controls_.push_back(&control);
}

void TForm::removeControl(TControl& control) {
    std::erase(controls_, &control);
}

void TForm::scaleToSystem() {
    const int pixelsPerInch = backend::systemPixelsPerInch();
    if (pixelsPerInch != designPixelsPerInch_) {
        TFont windowFont = font_;
        windowFont.height = windowFontHeightFor(font_.height, designPixelsPerInch_, pixelsPerInch);
        setFont(windowFont);
    }
    const int measured = backend::measureTextHeight(font_, "0");
    if (designTextHeight_ <= 0 || measured <= 0 || measured == designTextHeight_) {
        return;
    }
    const ScaleRatio ratio{measured, designTextHeight_};
    for (TControl* control : controls_) {
        control->setBounds(ratio.scale(control->bounds()));
        if (!control->parentFont()) {
            TFont own = control->font();
            own.height = scaleFontHeight(own.height, ratio, pixelsPerInch);
            control->setFont(own);
        }
    }
    setClientSize(ratio.scale(clientWidth_), ratio.scale(clientHeight_));
}

std::vector<TButton*> TForm::tabOrderList() const {
    std::vector<TButton*> buttons;
    for (TControl* control : controls_) {
        if (auto* button = dynamic_cast<TButton*>(control)) {
            buttons.push_back(button);
        }
    }
    std::stable_sort(buttons.begin(), buttons.end(), [](const TButton* a, const TButton* b) {
        return a->tabOrder() < b->tabOrder();
    });
    return buttons;
}

} // namespace vortela::platform
