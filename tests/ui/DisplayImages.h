// Long display texts and what the display should look like with them.
//
//   digitRun(12)                       // "123456789012"
//   rendered(*label) == drawnWhole(*label, text)   // label shows `text`
//
// drawnWhole is the reference: Qt's text drawing handed the whole text in the
// label's font, flush right at the top, "&" as the accelerator marker, tabs
// expanded, on white; the label may draw less, but no pixel differently.
// A text too wide for the label may be drawn smaller, in the same face:
//   sizeDrawnAt(rendered(*label), *label, text)   // its pixel size, 0: none
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <string>

namespace vortela::test {

inline std::string digitRun(std::size_t length) {
    std::string text;
    text.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        text += static_cast<char>('0' + (i + 1) % 10);
    }
    return text;
}

// The label as it paints itself, over red so that any pixel left unpainted
// shows.
inline QImage rendered(QWidget& label) {
    QImage image(label.size(), QImage::Format_RGB32);
    image.fill(Qt::red);
    label.render(&image);
    return image;
}

// At the label's font's pixel size, or at `pixelSize` in the same face.
inline QImage drawnWhole(const QWidget& label, const std::string& text, int pixelSize = 0) {
    QImage image(label.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font = label.font();
    if (pixelSize > 0) {
        font.setPixelSize(pixelSize);
    }
    painter.setFont(font);
    painter.setPen(label.palette().color(QPalette::WindowText));
    painter.drawText(image.rect(),
                     Qt::AlignRight | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextExpandTabs,
                     QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    return image;
}

// The pixel size, from the label's font's down, at which drawing the whole
// text gives exactly `shown`; 0 if none does.
inline int sizeDrawnAt(const QImage& shown, const QWidget& label, const std::string& text) {
    for (int size = label.font().pixelSize(); size > 0; --size) {
        if (shown == drawnWhole(label, text, size)) {
            return size;
        }
    }
    return 0;
}

} // namespace vortela::test
