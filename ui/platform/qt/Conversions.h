// Conversions between the widget layer's value types and Qt's.
//
//   toQFont({"MS Sans Serif", -11})   // pixel size 11, sans-serif fallback
//   fromLatin1("3\xB5")               // 8-bit text, one character per byte
//   lowerAfterFirst("X\xC3\x89Y")      // "X\xC3\xA9y" in a UTF-8 locale: XÉY, Xéy
#pragma once

#include "ui/platform/Graphics.h"
#include "ui/platform/ReadableColours.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

namespace vortela::platform::qt {

QFont toQFont(const TFont& font);

// The colour, resolved against a palette for the system colours.
QColor toQColor(TColor color, const QPalette& palette);

// A text's design colours as drawn in the palette's scheme: the design's
// own pair where it can be read (see ReadableColours.h).
TextColours readableColours(TColor background, TColor text, const QPalette& palette);

inline TRgb toRgb(const QColor& color) {
    const QColor rgb = color.toRgb();
    return {static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
            static_cast<std::uint8_t>(rgb.blue())};
}

inline QColor toQColor(TRgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

inline QString fromLatin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

inline QString fromLocal8Bit(std::string_view text) {
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

// Text in the locale's encoding with every character after the first in
// lower case by Unicode's rules. Bytes that do not decode in that encoding
// cannot be told apart as characters: only A to Z are lowered then.
std::string lowerAfterFirst(std::string_view name);

} // namespace vortela::platform::qt
