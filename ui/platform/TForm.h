// A top-level window holding controls, made through its application:
//
//   class TMyForm : public TForm {
//   public:
//       explicit TMyForm(TApplication& owner) : TForm(owner) {
//           setCaption("Demo");
//           setClientSize(176, 204);
//           OnCreate = [this](TObject*) { /* controls exist, window hidden */ };
//       }
//       TButton ok{*this};
//   };
//   TMyForm* form = nullptr;
//   application.createForm(form); // scales the design, runs OnCreate
//
// The form gives its buttons dialog-style keyboard handling: Tab and the
// arrow keys move the focus in tab order, Enter clicks the focused button,
// Space clicks it on release, and nothing else does anything. The focused
// button has the default-button look. On activation the focus returns to the
// button that had it, unless it has been disabled since; else it goes to the
// first enabled button in tab order.
#pragma once

#include "ui/platform/Graphics.h"
#include "ui/platform/TObject.h"

#include <memory>
#include <string>
#include <vector>

namespace vortela::platform {

class TApplication;
class TButton;
class TControl;
struct FormImpl; // the backend's window

class TForm : public TObject {
public:
    explicit TForm(TApplication& owner);
    ~TForm() override;

    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);

    // The outer top-left corner on the screen; the window opens exactly there.
    void setPosition(int left, int top);
    int left() const { return left_; }
    int top() const { return top_; }

    void setClientSize(int width, int height);
    int clientWidth() const { return clientWidth_; }
    int clientHeight() const { return clientHeight_; }

    void setBorderStyle(TBorderStyle style);
    void setColor(TColor color);

    // The font of every control whose parentFont() is on.
    const TFont& font() const { return font_; }
    void setFont(const TFont& font);

    // What the design was made for: its pixels per inch and the height of
    // "0" in the form's font. The form is adapted to the system once, when
    // it is created (see DesignScaling.h).
    void setDesignMetrics(int pixelsPerInch, int textHeight);

    // Runs once, when the derived class is fully constructed and the design
    // has been scaled, before the window is first shown.
    TNotifyEvent OnCreate;

    void show();

    // The buttons by tab order (ties by creation).
    std::vector<TButton*> tabOrderList() const;
    // The button with the focus, or none.
    TButton* focusedButton() const;

    TApplication& application() const { return application_; }
    FormImpl& impl() const { return *impl_; }

private:
    friend class TApplication;
    friend class TControl;
    friend class TButton;

    // The look every form starts with, whatever its backend: a sizeable
    // frame, the button face colour, the default font.
    void applyDefaults();
    // Called by the application once the object is fully constructed.
    void afterConstruction();
    void scaleToSystem();
    void addControl(TControl& control);
    void removeControl(TControl& control);
    void buttonDisabling(TButton& button);

    TApplication& application_;
    std::unique_ptr<FormImpl> impl_;
    std::vector<TControl*> controls_;
    std::string caption_;
    TFont font_;
    TBorderStyle borderStyle_ = TBorderStyle::bsSizeable;
    int left_ = 0;
    int top_ = 0;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    int designPixelsPerInch_ = 96;
    int designTextHeight_ = 0;
};

} // namespace vortela::platform
