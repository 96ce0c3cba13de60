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
// Texts that must never be cut (setWholeTexts) make a caption too wide at the
// label's font size shrink instead: it is drawn in the same face at the
// largest size at which it fits, down to the size at which every one of
// those texts fits. A caption that does not fit even there is cut as above.
//
//   TLabel display(form);
//   display.setAlignment(TAlignment::taRightJustify);
//   display.setCaption("12");   // 8-bit text, shown as Latin-1
//   display.appendToCaption('3');   // "123"
//   display.setWholeTexts(widestResults('.'));   // results shrink to fit
#pragma once

#include "ui/platform/TControl.h"

#include <cstddef>
#include <string>
#include <vector>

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

    const std::vector<std::string>& wholeTexts() const { return wholeTexts_; }
    void setWholeTexts(std::vector<std::string> texts);
    // The length of the longest of them: a longer caption is drawn at the
    // smallest size without measuring it first.
    std::size_t longestWholeText() const { return longestWholeText_; }

private:
    // The backend's halves of the setters: the widget shows what changed.
    void captionReplaced();
    void captionAppended(char c);
    void repaint();
    void wholeTextsReplaced();

    std::string caption_;
    std::vector<std::string> wholeTexts_;
    std::size_t longestWholeText_ = 0;
    TAlignment alignment_ = TAlignment::taLeftJustify;
    TColor color_ = TColor::clBtnFace;
};

} // namespace vortela::platform
