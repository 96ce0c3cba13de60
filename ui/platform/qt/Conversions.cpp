#include "ui/platform/qt/Conversions.h"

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

} // namespace vortela::platform::qt
