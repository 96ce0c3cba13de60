// Conversions between the widget layer's value types and the system's: its
// fonts and colours as GDI objects, its 8-bit text as UTF-16.
//
//   HFONT font = createFont({"MS Sans Serif", -16, TFontStyle::fsBold});  // caller deletes
//   COLORREF face = colorOf(TColor::clBtnFace);   // the system's current colour
//   widenAnsi("3\xB5")                            // L"3\u00B5" in code page 1252
#pragma once

#include "ui/platform/Graphics.h"
#include "ui/platform/ReadableColours.h"
#include "ui/platform/win32/Windows.h"

#include <string>
#include <string_view>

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

// The ANSI text as UTF-16, for the few wide calls (accessibility).
std::wstring widenAnsi(std::string_view text);

} // namespace vortela::platform::win32
