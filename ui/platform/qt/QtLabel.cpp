#include "ui/platform/qt/QtLabel.h"

#include "ui/platform/TLabel.h"
#include "ui/platform/qt/Conversions.h"

#include <QPainter>

namespace vortela::platform::qt {

namespace {

Qt::Alignment toQtAlignment(TAlignment alignment) {
    switch (alignment) {
    case TAlignment::taLeftJustify:
        return Qt::AlignLeft;
    case TAlignment::taRightJustify:
        return Qt::AlignRight;
    case TAlignment::taCenter:
        return Qt::AlignHCenter;
    }
    return Qt::AlignLeft;
}

} // namespace

QtLabel::QtLabel(TLabel& owner, QWidget& parent) : QLabel(&parent), owner_(owner) {
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Every pixel is painted here, so nothing underneath needs to be.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void QtLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = rect();
    painter.fillRect(area, toQColor(owner_.color(), palette()));
    painter.setClipRect(area);
    painter.setFont(font());
    painter.setPen(toQColor(owner_.font().color, palette()));
    // No Qt::TextSingleLine: a line break would start a second line; no word
    // wrap; text too wide runs out of the rectangle on the side opposite its
    // alignment and is cut there.
    const int flags = static_cast<int>(toQtAlignment(owner_.alignment()) | Qt::AlignTop) |
                      Qt::TextShowMnemonic | Qt::TextExpandTabs;
    painter.drawText(area, flags, text());
}

} // namespace vortela::platform::qt
