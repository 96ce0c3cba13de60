// The QApplication behind a TApplication. Its notify() is the loop's catch
// point around the handling of every event, so that no exception of any
// kind unwinds through Qt's event loop, and it re-reads the decimal symbol
// when Qt reports a change of the locale.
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
    TApplication& owner_;
};

// Shows a modal stop box with one OK button; every visible, enabled window is
// disabled while it is open, and exactly those are enabled again afterwards.
void showErrorBox(const QString& text, const QString& caption);

} // namespace vortela::platform::qt
