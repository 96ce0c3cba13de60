// The top-level window behind a TForm, with the dialog-style keyboard and
// focus handling of its buttons:
//
//   Tab / Shift+Tab (no Ctrl, Alt)     next / previous enabled key in tab order;
//                                      with no key focused, the first / last
//   Right, Down / Left, Up (no Alt)    the same, but nothing with no key focused
//   Enter (no Shift, Ctrl, Alt)        clicks the focused key, once per repeat
//   Space                              the key's own click on release
//   anything else                      nothing
//
// A key disabled while focused hands the focus to the window itself. On
// activation the focus goes back to the key that last had it unless that key
// has been disabled since, else to the first enabled key.
#pragma once

#include <QPointer>
#include <QWidget>

class QKeyEvent;

namespace vortela::platform {
class TButton;
class TForm;
} // namespace vortela::platform

namespace vortela::platform::qt {

class QtButton;

class QtForm final : public QWidget {
    Q_OBJECT
public:
    explicit QtForm(TForm& owner);

    TForm& owner() const { return owner_; }

    // A key press on the window or one of its keys; true if it is used up
    // here, false to leave it to the key.
    bool dialogKeyPress(QKeyEvent* event);

    // The user picked other colours: the window takes them up.
    void schemeChanged();

    void keyFocused(QtButton& key);
    // Called before a key is disabled.
    void keyDisabling(QtButton& key);

    QtButton* focusedKey() const;

protected:
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void moveFocus(bool forward);
    void restoreFocus();

    TForm& owner_;
    // The key that had the focus last, forgotten when it is disabled.
    QPointer<QtButton> remembered_;
};

} // namespace vortela::platform::qt
