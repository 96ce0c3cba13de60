// A push button. A click reaches OnClick however it was made (mouse, Enter,
// Space); a disabled button takes none. An error that escapes OnClick is
// shown in the application's error box, and the button goes on working.
//
//   TButton btn7(form);
//   btn7.setCaption("7");
//   btn7.setTabOrder(6);
//   btn7.OnClick = [&](TObject*) { engine.btn7Click(); };
#pragma once

#include "ui/platform/TControl.h"

#include <string>

namespace vortela::platform {

class TButton : public TControl {
public:
    explicit TButton(TForm& form);
    ~TButton() override;

    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);

    // Disabling the button that has the focus leaves the form with no
    // focused button; enabling gives the focus to nothing.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    int tabOrder() const { return tabOrder_; }
    void setTabOrder(int tabOrder);

    // Whether the button has its window's keyboard focus (the window need
    // not be the active one).
    bool focused() const;

    // Clicks the button as the keyboard would, through the error box's
    // catch point; does nothing while it is disabled.
    void click();

    TNotifyEvent OnClick;

private:
    // The backend's half of setEnabled: the widget follows enabled_.
    void applyEnabled();
    // Runs OnClick through the application's catch point.
    void runOnClick();

    std::string caption_;
    int tabOrder_ = 0;
    bool enabled_ = true;
};

} // namespace vortela::platform
