// Scaling a window's design, once at creation, to the system it runs on.
//
// The design is given for 96 pixels per inch and a window font in which the
// text "0" is `textHeight` pixels high. First the window's font height is
// scaled by the ratio of the system's pixels per inch to the design's. Then
// the height of "0" is measured in that font; when it differs from the
// design's, every position and size, and the own fonts of the controls (in
// whole points), are scaled by measured : design.
//
//   ScaleRatio r{17, 13};
//   r.scale(TBounds{12, 40, 33, 33}) == TBounds{16, 52, 43, 43}
//   scaleFontHeight(-16, r, 96) == -21   // 12 pt -> 16 pt at 96 ppi
#pragma once

#include "ui/platform/Graphics.h"

namespace vortela::platform {

// a * b / c rounded to the nearest integer, halves away from zero, computed
// without overflow.
int mulDiv(int a, int b, int c);

struct ScaleRatio {
    int numerator = 1;
    int denominator = 1;

    bool identity() const { return numerator == denominator; }
    int scale(int value) const { return mulDiv(value, numerator, denominator); }
    TBounds scale(const TBounds& b) const;
};

// The window font's height after the pixels-per-inch step.
int windowFontHeightFor(int designHeight, int designPixelsPerInch, int systemPixelsPerInch);

// An own font's height after the measured-height step: converted to whole
// points, scaled, and back to pixels, all at the system's pixels per inch.
int scaleFontHeight(int height, const ScaleRatio& ratio, int systemPixelsPerInch);

} // namespace vortela::platform
