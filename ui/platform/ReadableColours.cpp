#include "ui/platform/ReadableColours.h"

#include <cmath>

namespace vortela::platform {

namespace {

double linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(TRgb colour) {
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) +
           0.0722 * linear(colour.blue);
}

bool readable(const TextColours& colours) {
    return contrastRatio(colours.background, colours.text) >= minimumContrast;
}

} // namespace

double contrastRatio(TRgb first, TRgb second) {
    const double a = luminance(first);
    const double b = luminance(second);
    return a > b ? (a + 0.05) / (b + 0.05) : (b + 0.05) / (a + 0.05);
}

TextColours readableColours(TextColours design, const ColourScheme& scheme) {
    if (!scheme.highContrast && readable(design)) {
        return design;
    }
    if (readable(scheme.window)) {
        return scheme.window;
    }
    constexpr TRgb black{0, 0, 0};
    constexpr TRgb white{255, 255, 255};
    const TRgb background = scheme.window.background;
    return {background,
            contrastRatio(background, black) >= contrastRatio(background, white) ? black : white};
}

} // namespace vortela::platform
