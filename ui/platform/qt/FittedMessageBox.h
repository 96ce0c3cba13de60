// A message box with one OK button that never outgrows its screen's work
// area, whatever the length of its text.
//
// The text wraps, inside long runs without blanks too, up to the box's
// largest size: the work area less the window manager's frame. Before the
// box has a frame of its own, `framed` (a window that the same window manager
// has framed already) tells how large the frame will be. Beyond that size the
// text is cut in the middle: its beginning and its end are shown around the
// mark "…" on a line of its own, as much of each as fits. Screen readers get the whole text all
// the same, as the text label's name. The text takes neither the keyboard
// focus nor a selection: a click on it leaves the keys with OK. On its first
// showing the box stands in the middle of the screen, as the system's own
// does, not over the window it belongs to; brought back after being hidden,
// it keeps its place.
//
//   FittedMessageBox box(QMessageBox::Critical, "Vortela", text, mainWindow);
//   box.exec();   // 12,000 characters: "'777", "…", "777' is not a valid integer value."
#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>

class QLabel;

namespace vortela::platform::qt {

class FittedMessageBox final : public QMessageBox {
public:
    FittedMessageBox(Icon icon, const QString& caption, const QString& text, const QWidget* framed);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QLabel* textLabel() const;
    void keepKeysOnButtons();
    void fitScreen();
    QMargins expectedFrame() const;

    QString text_;
    QPointer<const QWidget> framed_;
    bool placed_ = false;
};

} // namespace vortela::platform::qt
