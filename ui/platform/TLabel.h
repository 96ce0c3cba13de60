// A line of static text of fixed size, painted over its whole rectangle in
// its colour, never wrapping, clipped to its rectangle: right-justified text
// too wide for it loses its first characters, not its last. An "&" marks the
// next character as the accelerator (underlined) and "&&" shows one "&".
// It never takes the focus and lets the mouse through.
//
// A caption may grow very long, one character at a time: appending costs the
// same whatever its length, and so does painting a right-justified caption,
// of which only the characters that can be in view are drawn. A screen
// reader hears the caption whole up to spokenLength characters; a longer one
// as "…" followed by its last spokenLength characters.
//
//   TLabel display(form);
//   display.setAlignment(TAlignment::taRightJustify);
//   display.setCaption("12");   // 8-bit text, shown as Latin-1
//   display.appendToCaption('3');   // "123"
#pragma once

#include "ui/platform/TControl.h"

#include <cstddef>
#include <string>

namespace vortela::platform {

class TLabel : public TControl {
public:
    explicit TLabel(TForm& form);
    ~TLabel() override;

    const std::string& caption() const { return caption_; }
    // A caption equal to the current one changes nothing.
    void setCaption(std::string caption);
    // The same as setCaption(caption() + c), in place.
    void appendToCaption(char c);

    // The longest caption a screen reader hears whole.
    static constexpr std::size_t spokenLength = 64;

    TAlignment alignment() const { return alignment_; }
    void setAlignment(TAlignment alignment);

    TColor color() const { return color_; }
    void setColor(TColor color);

private:
    // The backend's halves of the setters: the widget shows what changed.
    void captionReplaced();
    void captionAppended(char c);
    void repaint();

    std::string caption_;
    TAlignment alignment_ = TAlignment::taLeftJustify;
    TColor color_ = TColor::clBtnFace;
};

} // namespace vortela::platform
