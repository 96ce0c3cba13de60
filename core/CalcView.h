// What the engine sees of its window: the display text and the keys' states.
//
// The engine reads and writes the display and enables or disables keys only
// through this interface; the window implements it over its label and its
// buttons, tests and tools over plain memory (see HeadlessView).
//
//   view.setDisplayText("12");
//   view.setKeyEnabled(CalcKey::btnigual, false);
#pragma once

#include "core/CalcKey.h"

#include <string>
#include <utility>

namespace vortela {

class CalcView {
public:
    virtual ~CalcView() = default;

    // The current display text, a string of 8-bit characters.
    virtual const std::string& displayText() const = 0;
    // Makes `text` the display text; the text already shown changes nothing.
    virtual void setDisplayText(std::string text) = 0;
    // Enables or disables a key; the state it already has changes nothing.
    virtual void setKeyEnabled(CalcKey key, bool enabled) = 0;
    // The same as setDisplayText(displayText() + c). Views that can append
    // in place override it, so that a digit typed onto a long text costs the
    // same as one typed onto a short one.
    virtual void appendToDisplayText(char c) {
        std::string text;
        text.reserve(displayText().size() + 1);
        text += displayText();
        text += c;
        setDisplayText(std::move(text));
    }

protected:
    CalcView() = default;
    CalcView(const CalcView&) = default;
    CalcView& operator=(const CalcView&) = default;
};

} // namespace vortela
