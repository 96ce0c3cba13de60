// The mouse: a press of the left button on an enabled key focuses it, the
// release clicks it, each press of a double click counts; other buttons and
// the wheel do nothing, and greyed keys ignore it all.
#include "WindowFixture.h"

#include <QWheelEvent>

namespace vortela::test {
namespace {

TEST_F(MainWindow, SevenPlusFiveEqualsTwelve) {
    click({"7", "+", "5", "="});
    EXPECT_EQ(display(), "12");
    for (const char* caption : {"=", "+", "/", "X", "-"}) {
        EXPECT_FALSE(key(caption)->isEnabled()) << caption;
    }
    EXPECT_TRUE(key("CE")->isEnabled());
    // "=" greyed itself while it had the focus.
    EXPECT_EQ(focused(), "none");
}

TEST_F(MainWindow, PressFocusesAndReleaseClicks) {
    QTest::mousePress(key("5"), Qt::LeftButton);
    EXPECT_EQ(focused(), "5");
    EXPECT_EQ(display(), "0");
    QTest::mouseRelease(key("5"), Qt::LeftButton);
    EXPECT_EQ(display(), "5");
}

TEST_F(MainWindow, ReleaseAwayFromTheKeyDoesNotClick) {
    QTest::mousePress(key("5"), Qt::LeftButton);
    QTest::mouseMove(key("6"));
    QTest::mouseRelease(key("5"), Qt::LeftButton, {}, key("5")->rect().center() + QPoint(40, 0));
    EXPECT_EQ(display(), "0");
}

TEST_F(MainWindow, EachPressOfADoubleClickCounts) {
    // What the system delivers: press, release, press, double click, release.
    QTest::mouseClick(key("7"), Qt::LeftButton);
    QTest::mousePress(key("7"), Qt::LeftButton);
    QTest::mouseDClick(key("7"), Qt::LeftButton);
    QTest::mouseRelease(key("7"), Qt::LeftButton);
    EXPECT_EQ(display(), "77");
}

TEST_F(MainWindow, GreyedKeysIgnoreTheMouse) {
    click({"=", "+", "CE"});
    EXPECT_EQ(display(), "0");
    EXPECT_EQ(focused(), "1");
}

TEST_F(MainWindow, OtherButtonsAndTheWheelDoNothing) {
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mouseClick(key("7"), button);
        QTest::mouseDClick(key("8"), button);
    }
    QWheelEvent wheel(QPointF(16, 16), key("9")->mapToGlobal(QPointF(16, 16)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(key("9"), &wheel);
    EXPECT_EQ(display(), "0");
    // The focus stays where it was, so Enter still clicks "1".
    EXPECT_EQ(focused(), "1");
    stroke(Qt::Key_Return);
    EXPECT_EQ(display(), "1");
}

} // namespace
} // namespace vortela::test
