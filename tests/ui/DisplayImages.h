// Long display texts and what the display should look like with them.
//
//   digitRun(12)                       // "123456789012"
//   rendered(*label) == drawnWhole(*label, text)   // label shows `text`
//
// drawnWhole is the reference: Qt's text drawing handed the whole text in the
// label's font, flush right at the top, "&" as the accelerator marker, tabs
// expanded, on white; the label may draw less, but no pixel differently.
#pragma once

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

inline QImage drawnWhole(const QWidget& label, const std::string& text) {
    QImage image(label.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(label.font());
    painter.setPen(label.palette().color(QPalette::WindowText));
    painter.drawText(image.rect(),
                     Qt::AlignRight | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextExpandTabs,
                     QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    return image;
}

} // namespace vortela::test
