// The application object: one per program. It derives the program's title
// from its file name, loads the icon resource "MAINICON", owns the forms,
// runs the message loop and shows every error that escapes the handling of
// an event in its error box.
//
//   TApplication application;          // throws EPlatformError without a display
//   application.initialize();
//   application.createForm(Form1);      // the first form is the main form
//   return application.run();           // 0 once the main form is closed
//
// The program's command line is never handed to the toolkit. Whenever the
// system reports a change of the locale or its settings, the decimal symbol
// is read again.
#pragma once

#include "ui/platform/TObject.h"

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vortela {
class Exception;
}

namespace vortela::platform {

class TForm;
struct ApplicationImpl;

// The windowing system cannot be reached (no display, or it refused us).
class EPlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TApplication : public TObject {
public:
    TApplication();
    ~TApplication() override;

    // The application's initialisation step; there is nothing to do.
    void initialize() {}

    // Makes a Form with this application as its owner, sets `reference` to
    // it, then scales it and runs its OnCreate.
    template <class Form>
    void createForm(Form*& reference) {
        auto form = std::make_unique<Form>(*this);
        reference = form.get();
        adoptForm(std::move(form));
    }
    // Destroys a form made by createForm; the main form's end leaves the
    // application without one.
    void destroyForm(TForm* form);

    TForm* mainForm() const { return mainForm_; }

    // Shows the main form and runs the message loop until it is closed.
    int run();

    // The title derived from the program's file name (ApplicationTitle.h).
    const std::string& title() const { return title_; }

    // The id under which the desktop knows the program (its desktop file's
    // name without ".desktop"), so that launchers and task bars match its
    // windows to its entry and icon: the X11 window class and the Wayland
    // app id. Call it before the first form is created. Without it both
    // are the title.
    //   application.setDesktopId("io.github.vortela.Vortela");
    void setDesktopId(const std::string& id);

    // Shows the error in a modal box captioned with the title (stop icon, one
    // OK button) with every window of the program disabled meanwhile, and
    // returns once the user has closed it.
    void reportError(const Exception& error);

    // Runs `handler` as the handling of one event: whatever it throws is
    // reported (CatchPoint.h) and goes no further.
    void handleEvent(const std::function<void()>& handler);

    // The catch point's work, for the backend's own catch points: call it
    // only inside a catch handler. Reports the exception in flight; should
    // the report itself fail, the loop ends and run() throws that failure.
    void reportCurrentError() noexcept;

    static TApplication* instance() { return instance_; }
    ApplicationImpl& impl() const { return *impl_; }

private:
    void adoptForm(std::unique_ptr<TForm> form);
    // What the backend adds when `form` becomes the main form.
    void mainFormAdopted(TForm& form);
    // Ends the message loop, nested loops included, as soon as it can.
    void endLoop();
    // Throws what escaped a catch point, if anything did.
    void rethrowEscaped();

    static TApplication* instance_;
    std::unique_ptr<ApplicationImpl> impl_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    std::string title_;
    std::exception_ptr escaped_;
};

// The last word for an error outside the message loop: a box without owner
// captioned "Application Error" naming the error's class and message when a
// window can be shown, else a line on standard error.
void showLastResortError(const std::string& className, const std::string& message);

// The program's last resort for the exception in flight: call it only inside
// a catch handler. Shows it in the last-resort box and returns the exit code,
// 1.
//   catch (...) { return lastResort(); }
int lastResort() noexcept;

} // namespace vortela::platform
