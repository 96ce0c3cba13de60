// A control placed on a form: its name, place, font and accessible name.
// TButton and TLabel are the kinds there are; the form owns none of them, the
// window class that declares them as members does, and they must not outlive
// their form.
//
//   TButton key(form);
//   key.setName("btn7");
//   key.setBounds({12, 40, 33, 33});
//   key.setFont({"MS Sans Serif", -15, TFontStyle::fsBold}); // ParentFont off
#pragma once

#include "ui/platform/Graphics.h"
#include "ui/platform/TObject.h"

#include <memory>
#include <string>

namespace vortela::platform {

class TForm;
struct ControlImpl; // the backend's widget behind the control

// Deletes a ControlImpl, which only the backend knows whole.
struct ControlImplDeleter {
    void operator()(ControlImpl* impl) const noexcept;
};
using ControlImplPtr = std::unique_ptr<ControlImpl, ControlImplDeleter>;

class TControl : public TObject {
public:
    ~TControl() override;

    const std::string& name() const { return name_; }
    void setName(std::string name);

    // In the form's client coordinates, after the form's scaling.
    const TBounds& bounds() const { return bounds_; }
    void setBounds(const TBounds& bounds);

    // The form's font until setFont gives the control its own.
    const TFont& font() const;
    void setFont(const TFont& font);
    bool parentFont() const { return parentFont_; }

    // What a screen reader says for the control, in UTF-8.
    void setAccessibleName(const std::string& name);

    TForm& form() const { return form_; }
    ControlImpl& impl() const { return *impl_; }

protected:
    TControl(TForm& form, ControlImplPtr impl);

private:
    friend class TForm;
    void applyFont();

    TForm& form_;
    ControlImplPtr impl_;
    std::string name_;
    TBounds bounds_;
    TFont font_;
    bool parentFont_ = true;
};

} // namespace vortela::platform
