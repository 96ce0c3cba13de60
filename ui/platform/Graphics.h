// The small value types a window's design is written in: rectangles, colours
// and fonts, all in pixels at 96 pixels per inch.
//
//   TFont{"MS Sans Serif", -16, {TFontStyle::fsBold}}  // 16-pixel bold
//   TBounds{11, 8, 157, 25}                             // left, top, width, height
#pragma once

#include <string>

namespace vortela::platform {

struct TBounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const TBounds&, const TBounds&) = default;
};

// System colours follow the desktop's palette; the others are fixed.
enum class TColor {
    clBtnFace,
    clWindowText,
    clWhite,
};

enum class TFontStyle {
    fsBold,
};

struct TFontStyles {
    bool bold = false;

    constexpr TFontStyles() = default;
    constexpr TFontStyles(TFontStyle) : bold(true) {}

    friend bool operator==(const TFontStyles&, const TFontStyles&) = default;
};

struct TFont {
    std::string name;
    // Negative: the character height in pixels (-11 is an 11-pixel font).
    // Positive: the cell height, internal leading included; the backends
    // treat it as the character height too, which is close enough for
    // text that is only ever shown.
    int height = -11;
    TFontStyles style;
    TColor color = TColor::clWindowText;

    int pixelSize() const { return height < 0 ? -height : height; }

    friend bool operator==(const TFont&, const TFont&) = default;
};

enum class TAlignment {
    taLeftJustify,
    taRightJustify,
    taCenter,
};

enum class TBorderStyle {
    // Fixed size; title bar with the caption and a close button only.
    bsDialog,
    // Resizable, with minimise and maximise buttons.
    bsSizeable,
};

} // namespace vortela::platform
