// The push button behind a TButton. It leaves the dialog keys to its form,
// keeps Space's press-and-release click, takes the focus from a press of the
// left mouse button only, and wears the default-button look exactly while it
// is its window's focused key. Where the scheme's highlight, which the style
// draws the focus in, does not stand out from the key and the window (3:1),
// a ring in a colour that does is drawn over the style's outline.
#pragma once

#include <QPushButton>

#include <functional>

namespace vortela::platform {
class TButton;
}

namespace vortela::platform::qt {

class FormWindow;

class ButtonWidget final : public QPushButton {
    Q_OBJECT
public:
    ButtonWidget(TButton& owner, FormWindow& form);

    TButton& owner() const { return owner_; }

    // The user picked other colours: the key takes them up.
    void schemeChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TButton& owner_;
    FormWindow& form_;
};

// The widget behind a TButton.
ButtonWidget& buttonWidget(const TButton& button);

} // namespace vortela::platform::qt
