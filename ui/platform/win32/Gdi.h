// The widget layer's fonts and colours as GDI objects.
//
//   HFONT font = createFont({"MS Sans Serif", -16, TFontStyle::fsBold});  // caller deletes
//   COLORREF face = colorOf(TColor::clBtnFace);   // the system's current colour
#pragma once

#include "ui/platform/Graphics.h"
#include "ui/platform/ReadableColours.h"
#include "ui/platform/win32/Windows.h"

namespace vortela::platform::win32 {

HFONT createFont(const TFont& font);

COLORREF colorOf(TColor color);

// A brush of the colour; system colours' brushes belong to the system, the
// others to one cache that lives as long as the process.
HBRUSH brushOf(TColor color);

// A text's design colours as drawn in the system's current colour scheme:
// the design's own pair where it can be read and high contrast is off (see
// ReadableColours.h).
TextColours readableColours(TColor background, TColor text);

inline COLORREF colorOf(TRgb rgb) {
    return RGB(rgb.red, rgb.green, rgb.blue);
}

} // namespace vortela::platform::win32
