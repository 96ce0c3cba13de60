// same-window: vortela's window drawn by plain Qt Widgets, and nothing else: a QLabel and 16
// QPushButtons at the design's places, in the design's fonts and captions, in a fixed-size
// window with the design's caption. No engine, no widget layer, no accessibility names, no icon.
// The start-up benchmark times it beside vortela as the floor of this window in this toolkit:
// what vortela takes beyond it is its own.
//
// The design is read from ui/Unit1.h at compile time and copied into plain rows, as
// tools/print-design does, so nothing of the window is linked and no place is typed twice.
#include "core/CalcKey.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <string_view>

namespace {

using namespace vortela;

struct PlainFont {
    std::string_view name;
    int pixels;
    bool bold;
};

struct PlainBox {
    std::string_view caption;
    int left, top, width, height;
    PlainFont font;
};

consteval PlainFont plainFont(const design::FontDesign& font) {
    return {font.name, font.height < 0 ? -font.height : font.height, font.style.bold};
}

consteval std::array<PlainBox, calcKeyCount> plainKeys() {
    std::array<PlainBox, calcKeyCount> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const design::KeyDesign& k = design::keyDesign[i];
        keys[i] = {keyCaption(k.key),
                   k.left,
                   k.top,
                   k.width,
                   k.height,
                   plainFont(k.font == nullptr ? design::formDesign.font : *k.font)};
    }
    return keys;
}

constexpr std::string_view caption = design::formDesign.caption;
constexpr int width = design::formDesign.clientWidth;
constexpr int height = design::formDesign.clientHeight;
constexpr PlainBox display{design::displayDesign.caption, design::displayDesign.left,
                           design::displayDesign.top,     design::displayDesign.width,
                           design::displayDesign.height,  plainFont(design::displayDesign.font)};
constexpr std::array<PlainBox, calcKeyCount> keys = plainKeys();

QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// As vortela asks for a font: the design's face, or fontconfig's sans-serif in its place.
QFont font(const PlainFont& f) {
    QFont result(text(f.name));
    result.setStyleHint(QFont::SansSerif);
    result.setPixelSize(f.pixels);
    result.setBold(f.bold);
    return result;
}

void place(QWidget& widget, const PlainBox& box) {
    widget.setGeometry(box.left, box.top, box.width, box.height);
    widget.setFont(font(box.font));
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(text(caption));
    window.setFont(font(plainFont(design::formDesign.font)));
    window.setFixedSize(width, height);

    QLabel label(text(display.caption), &window);
    place(label, display);
    label.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label.setAutoFillBackground(true);
    QPalette white = label.palette();
    white.setColor(QPalette::Window, Qt::white);
    label.setPalette(white);

    std::array<QPushButton*, calcKeyCount> buttons{};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        buttons[i] = new QPushButton(text(keys[i].caption), &window);
        place(*buttons[i], keys[i]);
    }
    window.show();
    return QApplication::exec();
}
