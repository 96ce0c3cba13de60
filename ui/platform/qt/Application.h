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

class Application final : public QApplication {
    Q_OBJECT
public:
    Application(TApplication& owner, int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void schemeChanged();

    TApplication& owner_;
    bool schemeChangePosted_ = false;
};

} // namespace vortela::platform::qt
