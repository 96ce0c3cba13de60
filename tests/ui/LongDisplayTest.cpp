// A display a million digits long, typed key by key on the window: every
// digit lands at the end, the label shows the text's last characters, screen
// readers hear its end, and the window goes on answering keys. Were a
// press's cost to grow with the text's length, this would take many minutes
// instead of seconds.
#include "DisplayImages.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QScreen>

#include <array>
#include <cstddef>
#include <string>

namespace vortela::test {
namespace {

class LongDisplay : public MainWindow {
protected:
    // What the screen shows where the label is.
    QImage onScreen() const {
        const QWidget& label = *platform::widgetOf(form->display);
        const QRect area = label.geometry();
        return window->screen()
            ->grabWindow(window->winId(), area.x(), area.y(), area.width(), area.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // Once the window has painted, the screen shows what drawing the text's
    // last characters alone gives: more of them than fit, so equal images
    // mean the label shows exactly its text's end.
    void expectShowsTheEnd() const {
        const QWidget& label = *platform::widgetOf(form->display);
        const std::string& text = form->displayText();
        ASSERT_GT(text.size(), shownAtMost);
        const std::string end = text.substr(text.size() - shownAtMost);
        EXPECT_TRUE(QTest::qWaitFor([&] { return sizeDrawnAt(onScreen(), label, end) > 0; }))
            << "the display does not show the last characters of its text";
    }
    static constexpr std::size_t shownAtMost = 40;
};

TEST_F(LongDisplay, AMillionDigitsInARowKeepTheEndInView) {
    constexpr std::size_t presses = 1'000'000;
    std::array<platform::TButton*, 10> digitKeys{};
    for (char d = '0'; d <= '9'; ++d) {
        digitKeys[static_cast<std::size_t>(d - '0')] = &control(std::string(1, d));
    }
    // "1" replaces the "0"; each press after it adds one digit, and the
    // window paints now and then as it would between a user's presses.
    click({"1"});
    for (std::size_t i = 1; i <= presses; ++i) {
        digitKeys[(i + 1) % 10]->click();
        if (i % 100'000 == 0) {
            QCoreApplication::processEvents();
        }
    }
    const std::string expected = digitRun(presses + 1);
    ASSERT_EQ(display().size(), presses + 1);
    EXPECT_EQ(display().substr(presses + 1 - 20), expected.substr(presses + 1 - 20));
    EXPECT_TRUE(display() == expected) << "the digits arrived in the order pressed";
    expectShowsTheEnd();

    QAccessibleInterface* spoken =
        QAccessible::queryAccessibleInterface(platform::widgetOf(form->display));
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->text(QAccessible::Name),
              QChar(0x2026) + QString::fromLatin1(expected.substr(expected.size() - 64)));

    // The next key, by mouse, still lands at the end and shows.
    click({"5"});
    ASSERT_EQ(display().size(), presses + 2);
    EXPECT_EQ(display().back(), '5');
    expectShowsTheEnd();
    click({"CE"});
    EXPECT_EQ(display(), "0");
}

} // namespace
} // namespace vortela::test
