#include "ui/platform/qt/Conversions.h"

#include "ui/platform/ApplicationTitle.h"

#include <cstdint>

namespace vortela::platform::qt {

QFont toQFont(const TFont& font) {
    QFont result(QString::fromStdString(font.name));
    // Where the named face is missing, fontconfig's choice for a sans-serif
    // face stands in for it.
    result.setStyleHint(QFont::SansSerif);
    result.setPixelSize(font.pixelSize());
    result.setBold(font.style.bold);
    return result;
}

QColor toQColor(TColor color, const QPalette& palette) {
    switch (color) {
    case TColor::clBtnFace:
        return palette.color(QPalette::Button);
    case TColor::clWindowText:
        return palette.color(QPalette::WindowText);
    case TColor::clWhite:
        return QColor(Qt::white);
    }
    return palette.color(QPalette::Window);
}

TextColours readableColours(TColor background, TColor text, const QPalette& palette) {
    // Qt knows of no high-contrast setting of its own; a high-contrast
    // theme's palette contrasts by itself.
    const ColourScheme scheme{
        {toRgb(palette.color(QPalette::Base)), toRgb(palette.color(QPalette::Text))}, false};
    return platform::readableColours(
        {toRgb(toQColor(background, palette)), toRgb(toQColor(text, palette))}, scheme);
}

std::string lowerAfterFirst(std::string_view name) {
    const QString text = fromLocal8Bit(name);
    if (text.toLocal8Bit() != QByteArrayView(name.data(), static_cast<qsizetype>(name.size()))) {
        return asciiLowerAfterFirst(name);
    }
    const qsizetype first = text.size() > 1 && text.front().isHighSurrogate() ? 2 : 1;
    return (text.left(first) + text.mid(first).toLower()).toLocal8Bit().toStdString();
}

} // namespace vortela::platform::qt
