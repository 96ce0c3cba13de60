/*
 * Does the rounded integer arithmetic that fits a design's bounds and font heights to the system.
 */
#include "ui/platform/DesignScaling.h"

#include <cstdint>
#include <cstdlib>

namespace vortela::platform {

int mulDiv(int a, int b, int c) {
    if (c == 0) {
        return a;
    }
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    // Half the divisor is added to the magnitude and the sign restored afterwards, so halves round
    // away from zero: 5 * 1 / 2 gives (5 + 1) / 2 = 3, and -5 gives -3.
    const std::int64_t half = std::llabs(c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t magnitude = (std::llabs(product) + half) / std::llabs(c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

TBounds ScaleRatio::scale(const TBounds& b) const {
    return {scale(b.left), scale(b.top), scale(b.width), scale(b.height)};
}

int windowFontHeightFor(int designHeight, int designPixelsPerInch, int systemPixelsPerInch) {
    if (designPixelsPerInch == systemPixelsPerInch) {
        return designHeight;
    }
    return mulDiv(designHeight, systemPixelsPerInch, designPixelsPerInch);
}

int scaleFontHeight(int height, const ScaleRatio& ratio, int systemPixelsPerInch) {
    // A negative height is a character height; the point size keeps its sign
    // convention the other way round.
    const int points = mulDiv(-height, 72, systemPixelsPerInch);
    // Each step rounds on its own: -16 at 96 ppi is 12 points, 12 * 17 / 13 rounds to 16, and 16
    // points give -21.
    const int scaledPoints = ratio.scale(points);
    return -mulDiv(scaledPoints, systemPixelsPerInch, 72);
}

} // namespace vortela::platform
