// The QApplication behind a TApplication. Its notify() is the loop's catch
// point around the handling of every event, so that no exception of any
// kind unwinds through Qt's event loop, and it re-reads the decimal symbol
// when Qt reports a change of the locale, and hands a change of the colour
// scheme on to the windows and controls.
#pragma once

#include <QApplication>

namespace vortela::platform {
class TApplication;
}

namespace vortela::platform::qt {

class QtApplication final : public QApplication {
    Q_OBJECT
public:
    QtApplication(TApplication& owner, int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void schemeChanged();

    TApplication& owner_;
    bool schemeChangePosted_ = false;
};

// Shows a modal stop box with one OK button, transient for the main window
// (if there is one yet) and left out of task bars. While it is open no other
// window of the program takes input, yet each keeps its look, and trying to
// use one brings the box back to the front. A long text wraps, inside long
// runs of digits too, so that all of it is seen.
void showErrorBox(const QString& text, const QString& caption, QWidget* mainWindow);

// Whether an error box is open; no key takes a click meanwhile.
bool errorBoxOpen();

} // namespace vortela::platform::qt
