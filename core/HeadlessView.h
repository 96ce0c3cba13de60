// A CalcView held in memory: the display text and an enabled flag per key,
// as a freshly created window has them (display "0", every key enabled).
//
// It takes the place of the window for tools, tests and benchmarks:
//
//   HeadlessView view;
//   TCalcEngine engine(view);
//   engine.FormCreate();
//   view.isEnabled(CalcKey::btnigual); // false
#pragma once

#include "core/CalcView.h"

#include <array>

namespace vortela {

class HeadlessView final : public CalcView {
public:
    const std::string& displayText() const override { return display_; }
    void setDisplayText(std::string text) override {
        if (text != display_) {
            display_ = std::move(text);
        }
    }
    void appendToDisplayText(char c) override { display_ += c; }
    void setKeyEnabled(CalcKey key, bool enabled) override {
        enabled_[static_cast<std::size_t>(keyIndex(key))] = enabled;
    }

    bool isEnabled(CalcKey key) const { return enabled_[static_cast<std::size_t>(keyIndex(key))]; }

private:
    std::string display_ = "0";
    std::array<bool, calcKeyCount> enabled_ = {true, true, true, true, true, true, true, true,
                                               true, true, true, true, true, true, true, true};
};

} // namespace vortela
