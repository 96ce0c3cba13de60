// A main window driven one event at a time and checked after each one.
//
// The clicks that reach a key's handler are recorded there, from the
// engine's side. After every event: the digit keys are enabled; at most one
// key has the focus, it is enabled and alone has the default look; the
// display is not empty; an event that clicked nothing changed neither the
// display nor the keys; every error stopped at the key's own catch point
// rather than unwinding into Qt's dispatch; and the window is active again.
// Every error box is probed (clicks and keys for the main window must do
// nothing meanwhile) and answered. Each window's clicks are replayed with
// replay::replayKeys, and after every click the display, the enabled keys
// and the box's text must be the replayed ones.
//
//   CheckedWindow w(BoxAnswer::okButton);
//   for (const Event& e : parseScript("6 / dbl:=").events) {
//       w.apply(e);
//   }
//   w.finishRun();
//   if (w.fault()) { /* w.fault()->kind == "active": no window is active */ }
//
// The first fault stops the checks; restart() forgets it and opens a fresh
// window.
#pragma once

#include "core/CalcKey.h"
#include "tests/ui/random/WalkEvent.h"
#include "ui/Unit1.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <bitset>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QAbstractButton;
class QMessageBox;
class QWidget;

namespace vortela::test {

using KeySet = std::bitset<calcKeyCount>;

// The enabled non-digit keys as calc-replay lists them: "=,+,-,X,/,CE", "none".
std::string describe(const KeySet& keys);
// Keys as a calc-replay input line: "7 + 5 =".
std::string keyLine(std::span<const CalcKey> keys);

struct Fault {
    std::string kind; // the check that failed; a shrunk walk must fail the same one
    std::string detail;
};

enum class BoxAnswer {
    okButton, // the OK button's own click()
    keyboard, // Return, Space and keypad Enter on the box, in turn
};

// Events applied by all checked windows so far, for a watch on hangs.
std::size_t eventsFinished();

class CheckedWindow : public QObject {
public:
    explicit CheckedWindow(BoxAnswer answer);
    ~CheckedWindow() override;
    CheckedWindow(const CheckedWindow&) = delete;
    CheckedWindow& operator=(const CheckedWindow&) = delete;

    // Sends the event and checks; does nothing once a fault is found. A
    // fresh window first compares the old one's clicks with their replay.
    void apply(const Event& event);
    // Compares this window's clicks with their replay; the window stays.
    void finishRun();
    // After a fault: a fresh window, with the fault forgotten.
    void restart();

    const std::optional<Fault>& fault() const { return fault_; }
    // Since the window was opened, the failing one included.
    const std::vector<Event>& runEvents() const { return runEvents_; }
    const std::vector<CalcKey>& clicks() const { return clicks_; }
    // Windows, clicks, error boxes and the longest display so far.
    std::string summary() const;

    std::size_t displayLength() const { return form_->displayText().size(); }
    bool enabled(CalcKey key) const { return form_->keyControl(key).enabled(); }
    bool mouseHeld() const { return mouseHeld_; }
    bool spaceHeld() const { return spaceHeld_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What one click left behind, as the window showed it.
    struct ClickResult {
        CalcKey key;
        std::string display;
        KeySet enabled;
        std::vector<std::string> boxes; // texts of the error boxes it opened
    };

    void open();
    void close();
    void hook(CalcKey key);
    void boxShown(QMessageBox* box);
    void boxHidden(QMessageBox* box);
    void answer(QMessageBox* box);
    void send(const Event& e);
    void leaveAndReturn();
    void checkAfterEvent(const std::string& displayBefore, const KeySet& enabledBefore,
                         std::size_t clicksBefore);
    void compareWithReplay();

    std::string clickLine(std::size_t count) const;
    KeySet enabledKeys() const;
    QAbstractButton* keyWidget(CalcKey key) const;
    QPoint centreOf(CalcKey key) const;
    QPoint offKeys() const;
    static std::string_view caption(CalcKey key) { return keyCaption(key); }

    // The first fault found: its kind and the detail's parts run together.
    template <class... Parts>
    void fail(const char* kind, const Parts&... detail) {
        if (!fault_) {
            fault_ = Fault{kind, {}};
            ((fault_->detail += detail), ...);
        }
    }

    BoxAnswer answer_;
    TForm1* form_ = nullptr;
    QWidget* window_ = nullptr;
    std::vector<Event> runEvents_;
    std::vector<CalcKey> clicks_;
    std::vector<ClickResult> results_;
    std::optional<std::size_t> running_; // the click whose handler has not returned
    QPointer<QMessageBox> openBox_;
    std::size_t boxes_ = 0;
    std::size_t windows_ = 0;
    std::size_t totalClicks_ = 0;
    std::size_t longest_ = 0;
    bool mouseHeld_ = false;
    bool spaceHeld_ = false;
    std::optional<Fault> fault_;
};

} // namespace vortela::test
