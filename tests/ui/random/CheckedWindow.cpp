/*
 * Feeds single input events to a live calculator window and checks its state after each one.
 * apply() sends the event, lets Qt settle and runs checkAfterEvent(). Meanwhile the handlers
 * placed by hook() append every click to clicks_ and results_, which share one index, and running_
 * holds the index of the click in progress. An event filter on the application spots error boxes
 * and has answer() probe and close them. Before a window is given up, finishRun() has to compare
 * its clicks with the replay, because open() empties the lists. fail() keeps the first fault only.
 */
#include "tests/ui/random/CheckedWindow.h"

#include "tests/ui/WindowFixture.h"
#include "tools/calc-replay/Replay.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <sstream>

namespace vortela::test {
namespace {

// Atomic, so another thread can read the count while events are being applied.
std::atomic<std::size_t> eventsDone{0};

// Offscreen activation takes one pass of the event loop; a window still
// inactive after this long stays so, and a failing walk being shrunk pays
// it once per attempt.
constexpr int activationWait = 200; // ms

// The keys a window offers before anything is clicked. set() takes the truth value, so non-digit
// bits are written as off.
KeySet digitKeys() {
    KeySet keys;
    for (CalcKey k : allCalcKeys) {
        keys.set(static_cast<std::size_t>(keyIndex(k)), isDigitKey(k));
    }
    return keys;
}

// What the replay says one click left behind, in a form that compares field by field with
// ClickResult.
struct Expected {
    std::string display;
    KeySet enabled;
    std::string box; // the error box's text, or "" for none
};

// "key\tdisplay\tenabled keys\terror" as replay::replayKeys writes it.
Expected parseLine(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) {
        fields.push_back(field);
    }
    // getline yields no field after a final tab, so a line without an error gives three fields.
    // Padding to four keeps fields[3] valid, and even an empty line parses, into values that then
    // fail to match.
    fields.resize(4);
    // The transcript lists only non-digit keys, so the digits are preset as enabled and the listed
    // ones are added. A list of "none" names no key and leaves the digits alone.
    Expected e{fields[1], digitKeys(), {}};
    std::istringstream keys(fields[2]);
    for (std::string caption; std::getline(keys, caption, ',');) {
        if (const auto k = keyFromCaption(caption)) {
            e.enabled.set(static_cast<std::size_t>(keyIndex(*k)));
        }
    }
    // The engine's messages end in a letter, so the box adds a full stop.
    if (const std::size_t colon = fields[3].find(": "); colon != std::string::npos) {
        // The first ": " ends the prefix and later ones stay in the message: "a: b: c" becomes "b:
        // c.".
        e.box = fields[3].substr(colon + 2) + ".";
    } else {
        e.box = fields[3]; // "disabled" shows as a mismatch
    }
    return e;
}

} // namespace

std::size_t eventsFinished() {
    return eventsDone.load();
}

// Digit keys are left out, as in the replay's own list, so two sets that differ only in digits
// read the same here.
std::string describe(const KeySet& keys) {
    std::string text;
    for (CalcKey k : allCalcKeys) {
        if (!isDigitKey(k) && keys.test(static_cast<std::size_t>(keyIndex(k)))) {
            text += text.empty() ? "" : ",";
            text += keyCaption(k);
        }
    }
    return text.empty() ? "none" : text;
}

std::string keyLine(std::span<const CalcKey> keys) {
    std::string line;
    for (CalcKey k : keys) {
        line += line.empty() ? "" : " ";
        line += keyCaption(k);
    }
    return line;
}

CheckedWindow::CheckedWindow(BoxAnswer answer) : answer_(answer) {
    // Installed before the first window opens, and on the application, since the error boxes are
    // objects this class never creates itself. open() may already record a fault, so fault() can
    // be set right after construction.
    qApp->installEventFilter(this);
    open();
}

CheckedWindow::~CheckedWindow() {
    // The filter goes first, so that events from tearing down the window no longer reach this
    // object. The last run is not compared here; the caller has to call finishRun() beforehand.
    qApp->removeEventFilter(this);
    close();
}

void CheckedWindow::apply(const Event& e) {
    if (fault_) {
        return;
    }
    // The comparison comes before close() and open(), which would lose the recorded clicks. If it
    // finds a fault, the old window and its lists stay for the caller to read.
    if (e.action == Action::fresh) {
        finishRun();
        if (!fault_) {
            close();
            open();
        }
        return;
    }
    // Recorded before it is sent, so that a failing event is the last one in runEvents().
    runEvents_.push_back(e);
    const std::string displayBefore = form_->displayText();
    const KeySet enabledBefore = enabledKeys();
    const std::size_t clicksBefore = clicks_.size();
    send(e);
    // Delivers what the event left in the queue, so that the checks see a settled window.
    QCoreApplication::processEvents();
    checkAfterEvent(displayBefore, enabledBefore, clicksBefore);
    ++eventsDone;
}

void CheckedWindow::restart() {
    // The fault has to go before open(), whose own failure fail() would otherwise drop. running_
    // is an index into clicks_, which open() empties without resetting running_.
    fault_.reset();
    running_.reset();
    close();
    open();
}

void CheckedWindow::finishRun() {
    if (!fault_) {
        compareWithReplay();
    }
}

std::string CheckedWindow::summary() const {
    return std::to_string(windows_) + " windows, " + std::to_string(totalClicks_) + " clicks, " +
           std::to_string(boxes_) + " error boxes, longest display " + std::to_string(longest_) +
           " characters";
}

bool CheckedWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box != nullptr && box->isWindow()) {
            // The filter runs ahead of the box's own handling and returns false below, so it only
            // watches and no event is held back.
            event->type() == QEvent::Show ? boxShown(box) : boxHidden(box);
        }
    }
    return false;
}

void CheckedWindow::open() {
    application().createForm(form_);
    window_ = platform::windowOf(*form_);
    form_->show();
    if (!QTest::qWaitForWindowActive(window_)) {
        fail("active", "a new window did not become active");
    }
    // Each form brings new buttons with their own handlers, so the wrapping is repeated for every
    // window.
    for (CalcKey key : allCalcKeys) {
        hook(key);
    }
    ++windows_;
    runEvents_.clear();
    clicks_.clear();
    results_.clear();
}

void CheckedWindow::close() {
    if (form_ == nullptr) {
        return;
    }
    // Qt keeps the button state across windows; start the next one clean.
    if (mouseHeld_) {
        // Released over the display label, so that no key takes a click from it. This needs the
        // window and has to come before destroyForm().
        QTest::mouseRelease(window_->windowHandle(), Qt::LeftButton, {}, offKeys());
        mouseHeld_ = false;
    }
    spaceHeld_ = false;
    application().destroyForm(form_);
    form_ = nullptr;
    window_ = nullptr;
}

// The clicked() slot connected here runs after the platform's own, once
// the platform's catch point has let go; a click whose error unwinds past
// that point never gets there, and the event ends with the click running.
void CheckedWindow::hook(CalcKey key) {
    platform::TButton& button = form_->keyControl(key);
    QAbstractButton* widget = keyWidget(key);
    // The capture copies the platform's handler before the assignment replaces it, so the wrapper
    // can still call it. The checks below only record a fault; the click is carried out either
    // way.
    button.OnClick = [this, key, widget, handler = button.OnClick](platform::TObject* sender) {
        if (openBox_) {
            fail("modal", "\"", caption(key), "\" was clicked under the error box");
        }
        if (running_) {
            fail("nested", "\"", caption(key), "\" was clicked while \"",
                 caption(clicks_[*running_]), "\" was running");
        }
        if (!form_->keyControl(key).enabled() || !widget->isEnabled()) {
            fail("greyed", "the greyed key \"", caption(key), "\" took a click");
        }
        // The size before push_back is the index of the entry about to be added: with two clicks
        // on record, running_ becomes 2. The entry exists before the handler runs, so boxShown()
        // can add the text of a box opened by it.
        running_ = clicks_.size();
        ++totalClicks_;
        clicks_.push_back(key);
        results_.push_back({key, {}, {}, {}});
        handler(sender);
    };
    QObject::connect(widget, &QAbstractButton::clicked, this, [this, key] {
        if (!running_ || clicks_[*running_] != key) {
            fail("click", "\"", caption(key), "\" signalled a click its handler never saw");
            return;
        }
        // Read only now, when the handler is through, so the result includes whatever the click
        // and its error box changed.
        ClickResult& result = results_[*running_];
        result.display = form_->displayText();
        result.enabled = enabledKeys();
        running_.reset();
    });
}

void CheckedWindow::boxShown(QMessageBox* box) {
    // The label holds break chances (zero width spaces) in long runs of
    // digits; the message is the text without them.
    const std::string text = box->text().remove(QChar(0x200B)).toStdString();
    if (openBox_) {
        fail("box", "a second error box opened over the first: ", text);
    }
    if (!running_) {
        fail("box", "an error box opened outside any key's operation: ", text);
    } else {
        results_[*running_].boxes.push_back(text);
    }
    // The box blocks the main window's input by its modality; the window
    // itself stays enabled, so that its keys keep their look.
    if (!window_->isEnabled()) {
        fail("box", "the main window was disabled under the error box");
    }
    if (box->windowModality() != Qt::ApplicationModal) {
        fail("box", "the error box does not block the main window");
    }
    openBox_ = box;
    ++boxes_;
    // The box is still being shown at this point, so the answer waits for the event loop. With the
    // box as context, the call is dropped if the box is destroyed first.
    QTimer::singleShot(0, box, [this, box] { answer(box); });
}

void CheckedWindow::boxHidden(QMessageBox* box) {
    // The hiding of an earlier box must not make a later one, already tracked, look closed.
    if (openBox_ == box) {
        openBox_ = nullptr;
    }
}

// Clicks and keys for the main window while the box is open must do
// nothing; then the box is answered.
void CheckedWindow::answer(QMessageBox* box) {
    const std::string display = form_->displayText();
    const std::size_t clicks = clicks_.size();
    // boxes_ already counts this box, so the first one probes index 1 and later ones move on
    // through all keys. The probe is clicked twice, through the native window and directly on its
    // widget.
    const CalcKey probe = allCalcKeys[boxes_ % allCalcKeys.size()];
    QWindow* main = window_->windowHandle();
    QTest::mouseClick(main, Qt::LeftButton, {}, centreOf(probe));
    QTest::mouseClick(keyWidget(probe), Qt::LeftButton);
    QTest::keyClick(main, Qt::Key_Return);
    QTest::keyClick(main, Qt::Key_Space);
    QTest::keyClick(main, Qt::Key_Tab);
    if (clicks_.size() != clicks || form_->displayText() != display) {
        fail("modal", "input reached the main window under the error box");
    }

    const char* how = "its OK button";
    if (answer_ == BoxAnswer::okButton) {
        box->button(QMessageBox::Ok)->click();
    } else {
        QWindow* boxWindow = box->windowHandle();
        // Here too the count starts at 1: the first box gets Space, the second keypad Enter, the
        // third Return.
        switch (boxes_ % 3) {
        case 0:
            how = "Return";
            QTest::keyClick(boxWindow, Qt::Key_Return);
            break;
        case 1:
            how = "Space";
            QTest::keyClick(boxWindow, Qt::Key_Space);
            break;
        default:
            how = "keypad Enter";
            QTest::keyClick(boxWindow, Qt::Key_Enter, Qt::KeypadModifier);
            break;
        }
    }
    if (box->isVisible()) {
        fail("box", "the error box stayed open after ", how);
        // Closes the box after the fault is noted, so that it does not stay open over the main
        // window.
        box->button(QMessageBox::Ok)->click();
    }
}

void CheckedWindow::send(const Event& e) {
    QWindow* handle = window_->windowHandle();
    switch (e.action) {
    case Action::click:
        // Goes in through the native window by position, so Qt itself finds the key underneath;
        // widgetClick below hands the click straight to the widget.
        QTest::mouseClick(handle, Qt::LeftButton, {}, centreOf(e.key));
        break;
    case Action::widgetClick:
        QTest::mouseClick(keyWidget(e.key), Qt::LeftButton);
        break;
    case Action::doubleClick:
        QTest::mouseDClick(handle, Qt::LeftButton, {}, centreOf(e.key));
        break;
    case Action::rightClick:
        QTest::mouseClick(handle, Qt::RightButton, {}, centreOf(e.key));
        break;
    case Action::press:
        QTest::mousePress(handle, Qt::LeftButton, {}, centreOf(e.key));
        mouseHeld_ = true;
        break;
    case Action::release:
    case Action::releaseOff:
        QTest::mouseRelease(handle, Qt::LeftButton, {},
                            e.action == Action::release ? centreOf(e.key) : offKeys());
        mouseHeld_ = false;
        break;
    case Action::stroke:
        QTest::keyClick(handle, e.qtKey, e.modifiers);
        break;
    case Action::keyDown:
        QTest::keyPress(handle, e.qtKey);
        // Only Space changes the flag, here and on release; other keys leave it as it was.
        spaceHeld_ = spaceHeld_ || e.qtKey == Qt::Key_Space;
        break;
    case Action::keyUp:
        QTest::keyRelease(handle, e.qtKey);
        spaceHeld_ = spaceHeld_ && e.qtKey != Qt::Key_Space;
        break;
    case Action::keyRepeat: {
        // The window-system path cannot mark a press as a repeat.
        const QString text = e.qtKey == Qt::Key_Space ? QStringLiteral(" ") : QString();
        QKeyEvent repeat(QEvent::KeyPress, e.qtKey, Qt::NoModifier, text, true);
        QWidget* target = window_->focusWidget() != nullptr ? window_->focusWidget() : window_;
        QApplication::sendEvent(target, &repeat);
        break;
    }
    case Action::type:
        QTest::keyClick(handle, e.character, e.modifiers);
        break;
    case Action::activate:
        leaveAndReturn();
        break;
    // apply() deals with this action and returns before it would get here.
    case Action::fresh:
        break;
    }
}

void CheckedWindow::leaveAndReturn() {
    QWidget other;
    other.setGeometry(600, 400, 50, 50);
    other.show();
    other.activateWindow();
    if (!QTest::qWaitForWindowActive(&other, activationWait)) {
        fail("active", "the other window did not become active");
    }
    // Only asks for activation; checkAfterEvent() does the waiting. It is asked even if the other
    // window never became active, and that window is destroyed on return.
    window_->activateWindow();
}

void CheckedWindow::checkAfterEvent(const std::string& displayBefore, const KeySet& enabledBefore,
                                    std::size_t clicksBefore) {
    // A finished click has been cleared by its clicked() slot, so an index left at this point
    // means the slot never ran.
    if (running_) {
        fail("escape", "the error of \"", caption(clicks_[*running_]),
             "\" went past the key's catch point into Qt's dispatch");
        running_.reset();
    }
    if (QApplication::activeWindow() != window_ &&
        !QTest::qWaitForWindowActive(window_, activationWait)) {
        fail("active", "the main window is not active again");
        // Without an active window no key has the focus, so the checks below would say nothing
        // useful.
        return;
    }
    const std::string& display = form_->displayText();
    longest_ = std::max(longest_, display.size());
    if (display.empty()) {
        fail("display", "the display is empty");
    }
    const KeySet enabled = enabledKeys();
    int focused = 0;
    for (CalcKey key : allCalcKeys) {
        QAbstractButton* widget = keyWidget(key);
        const bool on = enabled.test(static_cast<std::size_t>(keyIndex(key)));
        // enabled comes from the Qt widgets, keyControl() from the platform layer; the two views
        // have to agree.
        if (on != form_->keyControl(key).enabled()) {
            fail("keys", "\"", caption(key),
                 "\" is greyed on the screen but not for the "
                 "window, or the other way round");
        }
        if (isDigitKey(key) && !on) {
            fail("keys", "the digit key \"", caption(key), "\" is greyed");
        }
        const bool hasFocus = widget->hasFocus();
        const bool looksDefault = static_cast<QPushButton*>(widget)->isDefault();
        focused += hasFocus ? 1 : 0;
        if (hasFocus && !on) {
            fail("focus", "the greyed key \"", caption(key), "\" has the focus");
        }
        if (hasFocus != looksDefault) {
            fail("focus", "\"", caption(key),
                 (hasFocus ? "\" has the focus without" : "\" has, without the focus,"),
                 " the default look");
        }
        if (hasFocus && form_->focusedButton() != &form_->keyControl(key)) {
            fail("focus", "the window names another key than \"", caption(key), "\" as focused");
        }
    }
    if (focused > 1) {
        fail("focus", std::to_string(focused), " keys have the focus");
    }
    // No focused key at all is allowed, but then the window must not name one either.
    if (focused == 0 && form_->focusedButton() != nullptr) {
        fail("focus", "the window names a focused key that lacks the focus");
    }
    // Changes made by a click are judged later by compareWithReplay(); here, only an event that
    // recorded no click must leave everything as it was.
    if (clicks_.size() == clicksBefore && (display != displayBefore || enabled != enabledBefore)) {
        fail("unclicked", "an event that clicked no key changed the display from \"", displayBefore,
             "\" to \"", display, "\" or the keys from ", describe(enabledBefore), " to ",
             describe(enabled));
    }
}

void CheckedWindow::compareWithReplay() {
    std::string transcript;
    replay::replayKeys(clicks_, transcript);
    std::istringstream lines(transcript);
    std::string line;
    // Stands for a window without clicks: the loop is skipped and the final check expects "0" and
    // the digit keys.
    std::string lastDisplay = "0";
    KeySet lastKeys = digitKeys(); // a fresh window's, if nothing was clicked
    for (std::size_t i = 0; i < clicks_.size(); ++i) {
        std::getline(lines, line);
        const Expected expected = parseLine(line);
        const ClickResult& got = results_[i];
        // Joined into one string, so that a second box under the same click shows up in the
        // comparison.
        std::string gotBox;
        for (const std::string& text : got.boxes) {
            gotBox += gotBox.empty() ? "" : " | ";
            gotBox += text;
        }
        if (got.display != expected.display || got.enabled != expected.enabled ||
            gotBox != expected.box) {
            // Stops at the first difference, since later ones may only follow from it. The message
            // quotes the clicks up to that point: a difference at i = 2 in "6 / 0 =" reads: click
            // 3 of "6 / 0".
            fail("replay", "click ", std::to_string(i + 1), " of \"", clickLine(i + 1),
                 "\": the window showed \"", got.display, "\", ", describe(got.enabled), ", box \"",
                 gotBox, "\"; calc-replay says \"", expected.display, "\", ",
                 describe(expected.enabled), ", box \"", expected.box, "\"");
            return;
        }
        lastDisplay = expected.display;
        lastKeys = expected.enabled;
    }
    // Catches a change that came after the last click's result was taken.
    if (form_->displayText() != lastDisplay || enabledKeys() != lastKeys) {
        fail("replay", "after \"", clickLine(clicks_.size()), "\" the window shows \"",
             form_->displayText(), "\", ", describe(enabledKeys()), "; calc-replay ends with \"",
             lastDisplay, "\", ", describe(lastKeys));
    }
}

std::string CheckedWindow::clickLine(std::size_t count) const {
    // first() needs count to be no larger than clicks_.size().
    return keyLine(std::span<const CalcKey>(clicks_).first(count));
}

KeySet CheckedWindow::enabledKeys() const {
    KeySet keys;
    for (CalcKey key : allCalcKeys) {
        // Asks the widgets rather than the platform's controls, so the set is what the screen
        // shows.
        keys.set(static_cast<std::size_t>(keyIndex(key)), keyWidget(key)->isEnabled());
    }
    return keys;
}

QAbstractButton* CheckedWindow::keyWidget(CalcKey key) const {
    return static_cast<QAbstractButton*>(platform::widgetOf(form_->keyControl(key)));
}

QPoint CheckedWindow::centreOf(CalcKey key) const {
    QWidget* widget = keyWidget(key);
    // Relative to the main window, as the clicks sent to its native window expect.
    return widget->mapTo(window_, widget->rect().center());
}

QPoint CheckedWindow::offKeys() const {
    QWidget* label = platform::widgetOf(form_->display);
    return label->mapTo(window_, label->rect().center());
}

} // namespace vortela::test
