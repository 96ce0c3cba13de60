#include "ui/platform/qt/LabelWidget.h"

#include "ui/platform/SpokenText.h"
#include "ui/platform/TLabel.h"
#include "ui/platform/TextFit.h"
#include "ui/platform/VisibleTail.h"
#include "ui/platform/qt/Conversions.h"
#include "ui/platform/qt/LabelAccessibility.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <string_view>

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

bool isWholeTextMark(char c) {
    return c == '\n' || c == '\x9c';
}

// Laying out is dearer than adding up advances, and needed only for what
// text drawing reads its own way: "&", a tab or a carriage return (each drawn
// as a space here).
int textWidth(const QFontMetrics& metrics, std::string_view piece) {
    return piece.find_first_of("&\t\r") == std::string_view::npos
               ? metrics.horizontalAdvance(fromLatin1(piece))
               : metrics.size(Qt::TextShowMnemonic, fromLatin1(piece)).width();
}

std::size_t tailStart(std::string_view text, const QFontMetrics& metrics, int width) {
    return visibleTailStart(text, width, metrics.averageCharWidth(),
                            [&](std::string_view piece) { return textWidth(metrics, piece); });
}

} // namespace

LabelWidget::LabelWidget(TLabel& owner, QWidget& parent) : QWidget(&parent), owner_(owner) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Every pixel is painted here, so nothing underneath needs to be.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LabelWidget::captionReplaced() {
    const std::string& caption = owner_.caption();
    wholeTextMarks_ =
        static_cast<std::size_t>(std::count_if(caption.begin(), caption.end(), isWholeTextMark));
    changed();
}

void LabelWidget::captionAppended(char c) {
    if (isWholeTextMark(c)) {
        ++wholeTextMarks_;
    }
    changed();
}

void LabelWidget::changed() {
    update();
    // An explicit accessible name does not follow the caption. One
    // announcement for all the changes of one event, sent after it: a key
    // that disables itself moves the focus after it has written the display,
    // and a screen reader that heard the result first would talk over it
    // with what the focus change says.
    // A label not yet shown has no one to tell, and asking Qt whether anyone
    // listens would make its accessibility bridge too early (TForm::show).
    if (isVisible() && accessibleName().isEmpty() && QAccessible::isActive() && !announcing_) {
        announcing_ = true;
        QMetaObject::invokeMethod(this, &LabelWidget::announce, Qt::QueuedConnection);
    }
}

void LabelWidget::announce() {
    announcing_ = false;
    announceCaption(*this);
}

QString LabelWidget::spokenText() const {
    return platform::spokenText(owner_.caption(), QString(QChar(0x2026)), fromLatin1);
}

std::size_t LabelWidget::firstDrawn(const QFontMetrics& metrics) const {
    // Only a single line laid out from the right keeps its last characters
    // where they are whatever precedes them.
    if (owner_.alignment() != TAlignment::taRightJustify || layoutDirection() != Qt::LeftToRight ||
        wholeTextMarks_ != 0) {
        return 0;
    }
    // A character's width to spare: the character cut at the left edge is
    // drawn, and so is the ink that a glyph further left throws into view.
    return tailStart(owner_.caption(), metrics, width() + metrics.maxWidth());
}

void LabelWidget::sizesChanged() {
    smallestSize_ = 0;
    update();
}

int LabelWidget::drawnPixelSize() const {
    const QFont designed = font();
    const int size = designed.pixelSize();
    const std::string& caption = owner_.caption();
    if (owner_.wholeTexts().empty() || size <= 0 || wholeTextMarks_ != 0) {
        return size;
    }
    // Measured on this widget, whose screen's pixels the text is laid out in.
    const auto widthAt = [&](int pixels, std::string_view text) {
        QFont f = designed;
        f.setPixelSize(pixels);
        return textWidth(QFontMetrics(f, this), text);
    };
    const bool longerThanAny = caption.size() > owner_.longestWholeText();
    if (!longerThanAny && widthAt(size, caption) < width()) {
        return size;
    }
    if (smallestSize_ == 0) {
        smallestSize_ = wholeTextsSize(width(), size, owner_.wholeTexts(), widthAt);
    }
    if (longerThanAny) {
        return smallestSize_;
    }
    return fittedSize(width(), size, smallestSize_,
                      [&](int pixels) { return widthAt(pixels, caption); });
}

void LabelWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        smallestSize_ = 0;
    }
    QWidget::changeEvent(event);
}

void LabelWidget::resizeEvent(QResizeEvent* event) {
    smallestSize_ = 0;
    QWidget::resizeEvent(event);
}

void LabelWidget::schemeChanged() {
    // A font of its own holds a colour of the scheme, resolved when set.
    if (!owner_.parentFont()) {
        owner_.setFont(owner_.font());
    }
    update();
}

void LabelWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = rect();
    const TextColours colours =
        readableColours(owner_.color(), owner_.font().color, QApplication::palette(this));
    painter.fillRect(area, toQColor(colours.background));
    painter.setClipRect(area);
    QFont drawn = font();
    if (const int size = drawnPixelSize(); size != drawn.pixelSize()) {
        drawn.setPixelSize(size);
    }
    painter.setFont(drawn);
    painter.setPen(toQColor(colours.text));
    // No Qt::TextSingleLine: a line break would start a second line; no word
    // wrap; text too wide runs out of the rectangle on the side opposite its
    // alignment and is cut there.
    const int flags = static_cast<int>(toQtAlignment(owner_.alignment()) | Qt::AlignTop) |
                      Qt::TextShowMnemonic | Qt::TextExpandTabs;
    const std::string_view caption = owner_.caption();
    painter.drawText(area, flags, fromLatin1(caption.substr(firstDrawn(painter.fontMetrics()))));
}

} // namespace vortela::platform::qt
