// The static text behind a TLabel. It paints itself: its whole rectangle in
// its colour, then its caption aligned as asked, at the top, without word
// wrap, with "&" as the accelerator marker, clipped to the rectangle.
//
// It holds no copy of the caption. A right-justified caption is drawn from
// the end, only as far to the left as the label can show, so a key press on
// a million-character display paints no more than one on a short display:
//
//   owner.appendToCaption('7');   // then label.captionAppended('7'): the
//                                 // next paint draws the last ~20 characters
//
// Screen readers hear each new caption as spokenText(), once the event that
// changed it has been handled, so that it follows whatever that event did to
// the focus (install labelAccessibility, see LabelAccessibility.h).
#pragma once

#include <QObject>
#include <QString>
#include <QWidget>

#include <cstddef>

namespace vortela::platform {
class TLabel;
}

namespace vortela::platform::qt {

class LabelWidget final : public QWidget {
    Q_OBJECT
public:
    LabelWidget(TLabel& owner, QWidget& parent);

    // The owner's caption has been replaced, or has had `c` appended.
    void captionReplaced();
    void captionAppended(char c);

    // The user picked other colours: the label takes them up.
    void schemeChanged();

    // The texts it shows whole, its font or its size changed: the smallest
    // size it draws at is measured anew.
    void sizesChanged();

    // The pixel size the caption is drawn at (see TLabel::setWholeTexts).
    int drawnPixelSize() const;

    // The caption as a screen reader hears it (see TLabel::spokenLength).
    QString spokenText() const;

    // The label's accessible parts: the notification and its text.
    QObject& notice() { return notice_; }
    QObject& spoken() { return spoken_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void changed();
    void announce();
    std::size_t firstDrawn(const QFontMetrics& metrics) const;

    TLabel& owner_;
    // Line breaks and U+009C (which Qt takes as the separator of a text's
    // length variants) in the caption. Either makes what is in view depend
    // on the caption's first characters, so while there is one the caption
    // is drawn whole; display texts hold neither. (A tab is no such mark:
    // in text flush right Qt draws it as a space.)
    std::size_t wholeTextMarks_ = 0;
    // The size at which every whole text fits; 0 until measured.
    mutable int smallestSize_ = 0;
    QObject notice_{this};
    QObject spoken_{this};
    bool announcing_ = false;
};

} // namespace vortela::platform::qt
