#include "ui/platform/qt/FittedMessageBox.h"

#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>
#include <functional>

namespace vortela::platform::qt {
namespace {

// Runs of more characters than this without a blank get a break chance
// after each character, so that word wrapping can cut them.
constexpr qsizetype longestUnbrokenRun = 20;

// On a line of its own, so that the cut shows in a wall of digits too.
const QString cutMark = QStringLiteral("\n\u2026\n");

// The text with a break chance (a zero width space) after each character of
// a long run without blanks, which word wrapping alone would never cut.
QString wrappableText(const QString& text) {
    QString wrappable;
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        wrappable += c;
        run = c.isSpace() ? 0 : run + 1;
        const bool runGoesOn = i + 1 < text.size() && !text.at(i + 1).isSpace();
        if (run >= longestUnbrokenRun && runGoesOn && !c.isHighSurrogate()) {
            wrappable += QChar(0x200B); // zero width space
        }
    }
    return wrappable;
}

// `kept` characters of the text, half from its beginning and half from its
// end, around the mark "…" on a line of its own; a character of two code units is kept whole or not
// at all.
QString cutText(const QString& text, qsizetype kept) {
    qsizetype tail = kept / 2;
    qsizetype head = kept - tail;
    if (head > 0 && text.at(head - 1).isHighSurrogate()) {
        --head;
    }
    if (tail > 0 && text.at(text.size() - tail).isLowSurrogate()) {
        --tail;
    }
    return text.left(head) + cutMark + text.right(tail);
}

// The whole text if it fits, or else its cut that keeps the most characters
// and fits (the mark alone if none does). The more a cut keeps, the more room
// it takes, so a binary search finds it.
QString longestFitting(const QString& text, const std::function<bool(const QString&)>& fits) {
    if (fits(text)) {
        return text;
    }
    qsizetype fitting = 0;           // kept by a cut that fits, or the mark alone
    qsizetype tooMany = text.size(); // kept by none that fits
    while (tooMany - fitting > 1) {
        const qsizetype kept = fitting + (tooMany - fitting) / 2;
        (fits(cutText(text, kept)) ? fitting : tooMany) = kept;
    }
    return cutText(text, fitting);
}

} // namespace

FittedMessageBox::FittedMessageBox(Icon icon, const QString& caption, const QString& text,
                                   const QWidget* framed)
    : QMessageBox(icon, caption, text, QMessageBox::Ok), text_(text), framed_(framed) {
    if (QLabel* label = textLabel()) {
        // Named before its text changes, so that a screen reader hears the
        // whole text once, not each form the box tries while it fits itself.
        label->setAccessibleName(text);
        label->setText(wrappableText(text));
    }
    keepKeysOnButtons();
}

QLabel* FittedMessageBox::textLabel() const {
    return findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
}

void FittedMessageBox::keepKeysOnButtons() {
    // The style may make the text selectable, and a selectable label takes
    // the focus when clicked: Space would then no longer press OK.
    if (QLabel* label = textLabel()) {
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        label->setFocusPolicy(Qt::NoFocus);
    }
}

QMargins FittedMessageBox::expectedFrame() const {
    const auto marginsOf = [](const QWidget& window) {
        const QRect inner = window.geometry();
        const QRect outer = window.frameGeometry();
        return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                        outer.right() - inner.right(), outer.bottom() - inner.bottom());
    };
    const QMargins own = marginsOf(*this);
    if (!own.isNull() || framed_ == nullptr) {
        return own;
    }
    return marginsOf(*framed_);
}

void FittedMessageBox::fitScreen() {
    QLabel* label = textLabel();
    const QScreen* shown = screen();
    if (label == nullptr || shown == nullptr || layout() == nullptr) {
        return;
    }
    const QRect area = shown->availableGeometry();
    const QMargins frame = expectedFrame();
    const int tallest = area.height() - frame.top() - frame.bottom();
    if (height() > tallest) {
        // The box keeps the width it chose for the whole text and grows no
        // taller than the area: the layout's height for that width is the
        // one the box would take with each text.
        const int width = this->width();
        const auto heightShowing = [&](const QString& text) {
            label->setText(wrappableText(text));
            layout()->invalidate();
            return layout()->totalHeightForWidth(width);
        };
        const QString fitting = longestFitting(
            text_, [&](const QString& text) { return heightShowing(text) <= tallest; });
        setFixedSize(width, heightShowing(fitting));
    }
    QRect outer = geometry().marginsAdded(frame);
    if (!placed_) {
        outer.moveCenter(area.center());
        placed_ = true;
    }
    // Wherever it stands, all of it is on the screen, its title bar first.
    outer.moveRight(std::min(outer.right(), area.right()));
    outer.moveBottom(std::min(outer.bottom(), area.bottom()));
    outer.moveLeft(std::max(outer.left(), area.left()));
    outer.moveTop(std::max(outer.top(), area.top()));
    // By the inner rectangle: until the box has its frame, Qt would take a
    // position given with move() for the inner one.
    setGeometry(outer.marginsRemoved(frame));
}

void FittedMessageBox::showEvent(QShowEvent* event) {
    // The message box takes its size here, before it is mapped. Shown again
    // by the window manager (after a minimise), the box stays as it was: the
    // text is the one that fitted, and the place is the user's.
    QMessageBox::showEvent(event);
    if (!event->spontaneous()) {
        fitScreen();
    }
}

void FittedMessageBox::changeEvent(QEvent* event) {
    const QEvent::Type type = event->type();
    const bool remeasured = type == QEvent::StyleChange || type == QEvent::FontChange ||
                            type == QEvent::ApplicationFontChange;
    // The message box measures itself anew by its text, and takes the
    // style's text interaction again: it gets the whole text to measure,
    // and the keys stay with the buttons.
    if (remeasured) {
        if (QLabel* label = textLabel()) {
            label->setText(wrappableText(text_));
        }
    }
    QMessageBox::changeEvent(event);
    if (remeasured) {
        keepKeysOnButtons();
        if (isVisible()) {
            fitScreen();
        }
    }
}

} // namespace vortela::platform::qt
