// The backend's halves of the widget layer's classes (see the pimpl pointers
// in ui/platform/). Internal to the Qt backend.
#pragma once

#include "ui/platform/Graphics.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QApplication;

namespace vortela::platform {

class TApplication;

namespace qt {
class QtForm;
class QtApplication;
} // namespace qt

struct ControlImpl {
    explicit ControlImpl(QWidget* w) : widget(w) {}
    ~ControlImpl() { delete widget.data(); }
    ControlImpl(const ControlImpl&) = delete;
    ControlImpl& operator=(const ControlImpl&) = delete;

    QPointer<QWidget> widget;
};

struct FormImpl {
    std::unique_ptr<qt::QtForm> window;
    // Only the first showing puts the window at its designed place.
    bool shownBefore = false;
    // Kept to be resolved anew when the colour scheme changes.
    TColor color = TColor::clBtnFace;
    // What would reach Qt's accessibility code, held until the first
    // showing (TForm::show says why), in the order it was asked for.
    std::vector<std::function<void()>> untilShown;
};

// Runs `apply` now if the form has been shown, otherwise right after its
// window is first shown.
void whenShown(FormImpl& form, std::function<void()> apply);

struct ApplicationImpl {
    // QApplication keeps references to these for its whole life.
    int argc = 1;
    std::string programName;
    std::string platformOption;
    std::string platform;
    std::vector<char*> argv;
    std::unique_ptr<qt::QtApplication> qt;
};

} // namespace vortela::platform
