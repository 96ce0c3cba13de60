// The push button behind a TButton. It leaves the dialog keys to its form,
// keeps Space's press-and-release click, takes the focus from a press of the
// left mouse button only, and wears the default-button look exactly while it
// is its window's focused key.
#pragma once

#include <QPushButton>

#include <functional>

namespace vortela::platform {
class TButton;
}

namespace vortela::platform::qt {

class QtForm;

class QtButton final : public QPushButton {
    Q_OBJECT
public:
    QtButton(TButton& owner, QtForm& form);

    TButton& owner() const { return owner_; }

    // The user picked other colours: the key takes them up.
    void schemeChanged();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TButton& owner_;
    QtForm& form_;
};

} // namespace vortela::platform::qt
