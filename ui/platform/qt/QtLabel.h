// The static text behind a TLabel. It paints itself: its whole rectangle in
// its colour, then its caption aligned as asked, at the top, without word
// wrap, with "&" as the accelerator marker, clipped to the rectangle.
//
// It is a QLabel (plain text, never interactive) so that screen readers see
// a static text whose name is the caption, and hear when it changes.
#pragma once

#include <QLabel>

namespace vortela::platform {
class TLabel;
}

namespace vortela::platform::qt {

class QtLabel final : public QLabel {
    Q_OBJECT
public:
    QtLabel(TLabel& owner, QWidget& parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TLabel& owner_;
};

} // namespace vortela::platform::qt
