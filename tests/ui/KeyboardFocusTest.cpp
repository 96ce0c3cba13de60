// The dialog keys: Tab, Shift+Tab and the arrows move in tab order and skip
// greyed keys; Enter and Space click; nothing else does anything; a key that
// disables itself leaves no key focused; activation brings the focus back.
#include "WindowFixture.h"

#include <vector>

namespace vortela::test {
namespace {

class Keyboard : public MainWindow {
protected:
    std::vector<std::string> walk(Qt::Key k, Qt::KeyboardModifiers modifiers, int times) {
        std::vector<std::string> seen;
        for (int i = 0; i < times; ++i) {
            stroke(k, modifiers);
            seen.push_back(focused());
        }
        return seen;
    }
    // "7", "+", "5" by mouse, leaving the focus on "5".
    void enterSevenPlusFive() { click({"7", "+", "5"}); }
};

using Captions = std::vector<std::string>;

TEST_F(Keyboard, TabAndShiftTabCycleInTabOrderSkippingGreyedKeys) {
    EXPECT_EQ(walk(Qt::Key_Tab, Qt::NoModifier, 10),
              (Captions{"2", "3", "4", "5", "7", "8", "9", "6", "0", "1"}));
    EXPECT_EQ(walk(Qt::Key_Tab, Qt::ShiftModifier, 10),
              (Captions{"0", "6", "9", "8", "7", "5", "4", "3", "2", "1"}));
    EXPECT_EQ(walk(Qt::Key_Backtab, Qt::ShiftModifier, 2), (Captions{"0", "6"}));
}

TEST_F(Keyboard, TabWithAllKeysEnabledVisitsEveryKey) {
    click({"5"});
    EXPECT_EQ(walk(Qt::Key_Tab, Qt::NoModifier, 16),
              (Captions{"7", "8", "9", "+", "/", "6", "0", "-", "=", "X", "1", "2", "3", "CE", "4",
                        "5"}));
}

struct MoveRow {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* focusedAfter; // starting from "1" at first showing
};

TEST_F(Keyboard, ArrowsFollowTheTabOrderNotTheGrid) {
    const MoveRow rows[] = {
        {Qt::Key_Down, Qt::NoModifier, "2"},     {Qt::Key_Right, Qt::NoModifier, "2"},
        {Qt::Key_Up, Qt::NoModifier, "0"},       {Qt::Key_Left, Qt::NoModifier, "0"},
        {Qt::Key_Down, Qt::ShiftModifier, "2"},  {Qt::Key_Right, Qt::ControlModifier, "2"},
        {Qt::Key_Down, Qt::KeypadModifier, "2"}, {Qt::Key_Down, Qt::AltModifier, "1"},
        {Qt::Key_Left, Qt::AltModifier, "1"},    {Qt::Key_Tab, Qt::ControlModifier, "1"},
        {Qt::Key_Tab, Qt::AltModifier, "1"},
    };
    for (const MoveRow& row : rows) {
        key("1")->setFocus(Qt::OtherFocusReason);
        stroke(row.key, row.modifiers);
        EXPECT_EQ(focused(), row.focusedAfter)
            << QKeySequence(row.key | row.modifiers).toString().toStdString();
    }
}

TEST_F(Keyboard, EnterClicksTheFocusedKeyLikeTheMouse) {
    key("7")->setFocus(Qt::TabFocusReason);
    stroke(Qt::Key_Return);
    EXPECT_EQ(display(), "7");
    for (const char* caption : {"=", "+", "/", "X", "CE", "-"}) {
        EXPECT_TRUE(key(caption)->isEnabled()) << caption;
    }
    stroke(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(display(), "77");
    EXPECT_EQ(focused(), "7");
}

TEST_F(Keyboard, EnterWithShiftCtrlOrAltDoesNothing) {
    key("7")->setFocus(Qt::TabFocusReason);
    for (const Qt::KeyboardModifier modifier :
         {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        stroke(Qt::Key_Return, modifier);
        stroke(Qt::Key_Enter, modifier | Qt::KeypadModifier);
    }
    EXPECT_EQ(display(), "0");
}

TEST_F(Keyboard, HeldEnterClicksOncePerRepeat) {
    key("7")->setFocus(Qt::TabFocusReason);
    send(QEvent::KeyPress, Qt::Key_Return, false);
    send(QEvent::KeyPress, Qt::Key_Return, true);
    send(QEvent::KeyPress, Qt::Key_Return, true);
    send(QEvent::KeyRelease, Qt::Key_Return, false);
    EXPECT_EQ(display(), "777");
}

TEST_F(Keyboard, SpaceClicksOnceOnRelease) {
    key("7")->setFocus(Qt::TabFocusReason);
    send(QEvent::KeyPress, Qt::Key_Space, false);
    send(QEvent::KeyPress, Qt::Key_Space, true);
    EXPECT_EQ(display(), "0");
    EXPECT_TRUE(key("7")->isDown());
    send(QEvent::KeyRelease, Qt::Key_Space, false);
    EXPECT_EQ(display(), "7");
}

TEST_F(Keyboard, EscapeAndTypedCharactersDoNothing) {
    for (const Qt::Key k :
         {Qt::Key_Escape, Qt::Key_7, Qt::Key_0, Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Asterisk,
          Qt::Key_Slash, Qt::Key_Equal, Qt::Key_X, Qt::Key_C, Qt::Key_Backspace, Qt::Key_Delete}) {
        stroke(k);
        EXPECT_EQ(display(), "0") << QKeySequence(k).toString().toStdString();
        EXPECT_EQ(focused(), "1");
    }
    // Typed on the keypad, digits do nothing either.
    stroke(Qt::Key_5, Qt::KeypadModifier);
    EXPECT_EQ(display(), "0");
}

TEST_F(Keyboard, EqualsByEnterLeavesNoKeyFocusedUntilTab) {
    enterSevenPlusFive();
    key("=")->setFocus(Qt::TabFocusReason);
    stroke(Qt::Key_Return);
    EXPECT_EQ(display(), "12");
    EXPECT_EQ(focused(), "none");
    EXPECT_EQ(QApplication::focusWidget(), window);
    EXPECT_FALSE(key("=")->isDefault());

    stroke(Qt::Key_Return);
    for (const Qt::Key arrow : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Up, Qt::Key_Left}) {
        stroke(arrow);
    }
    EXPECT_EQ(display(), "12");
    EXPECT_EQ(focused(), "none");

    stroke(Qt::Key_Tab);
    EXPECT_EQ(focused(), "1");
}

TEST_F(Keyboard, ShiftTabWithNoKeyFocusedTakesTheLastEnabledKey) {
    enterSevenPlusFive();
    key("=")->setFocus(Qt::TabFocusReason);
    stroke(Qt::Key_Return);
    ASSERT_EQ(focused(), "none");
    stroke(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), "0");
}

TEST_F(Keyboard, AnOperatorThatDisablesItselfLeavesNoKeyFocused) {
    click({"5", "+", "3"});
    key("-")->setFocus(Qt::TabFocusReason);
    stroke(Qt::Key_Return);
    EXPECT_FALSE(key("-")->isEnabled());
    EXPECT_EQ(focused(), "none");
    EXPECT_EQ(display(), "3");
}

TEST_F(Keyboard, TheDefaultLookMovesWithTheFocus) {
    stroke(Qt::Key_Tab);
    EXPECT_TRUE(key("2")->isDefault());
    EXPECT_FALSE(key("1")->isDefault());
    int defaults = 0;
    for (platform::TButton* button : form->tabOrderList()) {
        defaults += static_cast<QPushButton*>(platform::widgetOf(*button))->isDefault() ? 1 : 0;
    }
    EXPECT_EQ(defaults, 1);
}

TEST_F(Keyboard, ActivationBringsBackTheKeyThatHadTheFocus) {
    click({"5"});
    ASSERT_EQ(focused(), "5");
    leaveAndReturn();
    EXPECT_EQ(focused(), "5");
    EXPECT_TRUE(key("5")->isDefault());
}

TEST_F(Keyboard, ActivationAfterTheFocusedKeyWasDisabledFocusesTheFirstEnabledKey) {
    click({"5"});
    key("=")->setFocus(Qt::TabFocusReason);
    leaveAndReturn([&] { form->setKeyEnabled(CalcKey::btnigual, false); });
    EXPECT_EQ(focused(), "1");
}

TEST_F(Keyboard, AKeyDisabledAndEnabledAgainIsNotBroughtBack) {
    click({"5"});
    key("=")->setFocus(Qt::TabFocusReason);
    leaveAndReturn([&] {
        form->setKeyEnabled(CalcKey::btnigual, false);
        form->setKeyEnabled(CalcKey::btnigual, true);
    });
    EXPECT_EQ(focused(), "1");
}

TEST_F(Keyboard, AWindowMadeActiveWhileDisabledGivesTheKeyBackOnceEnabled) {
    // As an error box closes: the window is active again before it is
    // enabled again.
    click({"5"});
    ASSERT_EQ(focused(), "5");
    QWidget other;
    other.setGeometry(600, 400, 50, 50);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    window->setEnabled(false);
    other.hide();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->setEnabled(true);
    EXPECT_EQ(focused(), "5");
    EXPECT_EQ(QApplication::focusWidget(), key("5"));
}

TEST_F(Keyboard, ActivationWithNoKeyFocusedFocusesTheFirstEnabledKey) {
    enterSevenPlusFive();
    key("=")->setFocus(Qt::TabFocusReason);
    stroke(Qt::Key_Return);
    ASSERT_EQ(focused(), "none");
    leaveAndReturn();
    EXPECT_EQ(focused(), "1");
}

} // namespace
} // namespace vortela::test
