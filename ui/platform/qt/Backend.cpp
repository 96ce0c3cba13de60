#include "ui/platform/Backend.h"

#include "ui/platform/qt/Conversions.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

namespace vortela::platform::backend {

int systemPixelsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? qRound(screen->logicalDotsPerInchY()) : 96;
}

int measureTextHeight(const TFont& font, std::string_view text) {
    // Measured without a paint device, in logical pixels: with Qt's own
    // device-pixel-ratio scaling the result is the same on a 1x and a 2x
    // screen, so the design keeps its arrangement at both.
    const QFontMetrics metrics(qt::toQFont(font));
    return metrics.size(Qt::TextSingleLine, qt::fromLatin1(text)).height();
}

} // namespace vortela::platform::backend
