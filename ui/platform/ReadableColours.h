// Which colours a text on a fixed background is drawn in, so that it can be
// read whatever colour scheme the user picked.
//
// A design may pair a fixed colour with a colour of the scheme (white
// behind the scheme's window text, say): readable in the default scheme,
// and no longer in a dark one, whose window text is light. Such a pair
// keeps the design's look wherever it contrasts enough; elsewhere, and
// whenever the user asked for high contrast, the scheme's own pair for text
// on a window stands in for it.
//
//   const TextColours shown = readableColours({white, windowText}, scheme);
//
// Contrast is measured as WCAG 2 does (relative luminance of sRGB), and
// "enough" is its AA level for normal text, 4.5:1.
#pragma once

#include <cstdint>

namespace vortela::platform {

struct TRgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const TRgb&, const TRgb&) = default;
};

// From 1 (the same luminance) to 21 (black and white), the same either way round.
double contrastRatio(TRgb first, TRgb second);

inline constexpr double minimumContrast = 4.5;

struct TextColours {
    TRgb background;
    TRgb text;

    friend bool operator==(const TextColours&, const TextColours&) = default;
};

// What the backend reads from the user's colour scheme.
struct ColourScheme {
    // The scheme's pair for text on a window (Windows: COLOR_WINDOW and
    // COLOR_WINDOWTEXT; Qt: the palette's base and text).
    TextColours window;
    // The user asked for high contrast (Windows: SPI_GETHIGHCONTRAST).
    bool highContrast = false;
};

// WCAG's level for what shows a control's state, the focus among it (1.4.11).
inline constexpr double minimumCueContrast = 3.0;

// The colour a focused key's cue is drawn in: the scheme's own (`cue`, its
// highlight) where it contrasts at least 3:1 with the key's face and with
// the window around the key, else the key's text colour where that does,
// else black or white, whichever contrasts more with the face.
//   focusCueColour({239, 239, 239}, {239, 239, 239}, {48, 140, 198}, black)
//       == {48, 140, 198}   // the default scheme keeps its own look
TRgb focusCueColour(TRgb face, TRgb window, TRgb cue, TRgb text);

// The design's pair where it contrasts enough and high contrast is off,
// else the scheme's window pair; should that not contrast either, its
// background with black or white text, whichever contrasts more (one of the
// two always reaches 4.5:1).
TextColours readableColours(TextColours design, const ColourScheme& scheme);

} // namespace vortela::platform
