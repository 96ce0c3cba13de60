// same-window: vortela's window drawn by plain Qt Widgets, and nothing else: a QLabel and 16
// QPushButtons at the design's places, in the design's fonts and captions, in a fixed-size
// window with the design's caption. No engine, no widget layer, no accessibility names, no icon.
// The start-up benchmark times it beside vortela as the floor of this window in this toolkit:
// what vortela takes beyond it is its own.
//
// The design is read from ui/Unit1.h, whose design is plain data, as tools/print-design reads
// it: nothing of the window is linked and no place is typed twice.
#include "core/CalcKey.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

#include <string_view>

namespace {

using namespace vortela;

QString text(const char* s) {
    return QString::fromUtf8(s);
}

// As vortela asks for a font: the design's face, or fontconfig's sans-serif in its place.
QFont font(design::Font which) {
    const design::FontDesign& f = design::fontOf(which);
    QFont result(text(f.name));
    result.setStyleHint(QFont::SansSerif);
    result.setPixelSize(f.height < 0 ? -f.height : f.height);
    result.setBold(f.style.bold);
    return result;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(text(design::formDesign.caption));
    window.setFont(font(design::formDesign.font));
    window.setFixedSize(design::formDesign.clientWidth, design::formDesign.clientHeight);

    const design::LabelDesign& display = design::displayDesign;
    QLabel label(text(display.caption), &window);
    label.setGeometry(display.left, display.top, display.width, display.height);
    label.setFont(font(display.font));
    label.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label.setAutoFillBackground(true);
    QPalette white = label.palette();
    white.setColor(QPalette::Window, Qt::white);
    label.setPalette(white);

    for (const design::KeyDesign& key : design::keyDesign) {
        const std::string_view caption = keyCaption(key.key);
        auto* button = new QPushButton(
            QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())), &window);
        button->setGeometry(key.left, key.top, key.width, key.height);
        button->setFont(font(key.font));
    }
    window.show();
    return QApplication::exec();
}
