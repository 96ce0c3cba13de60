// The application object around the window: its title and icon, the end of
// the loop when the window is closed, the decimal symbol re-read on a
// locale change, and what screen readers see.
#include "DisplayImages.h"
#include "WindowFixture.h"

#include "core/NumberText.h"
#include "ui/platform/ApplicationTitle.h"
#include "ui/platform/qt/Conversions.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QIcon>
#include <QTimer>

#include <cstdlib>
#include <string>
#include <string_view>

namespace vortela::test {
namespace {

TEST(Application, TitleComesFromTheProgramFile) {
    // This program is ui_tests: the first character stays as it is.
    EXPECT_EQ(application().title(), "ui_tests");
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("ui_tests"));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("ui_tests"));
    // Qt would append a display name to every caption.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

TEST(Application, TitleIsLoweredByUnicodesRules) {
    struct Row {
        const char* name;
        const char* title;
    };
    const Row rows[] = {
        {"X\xC3\x89Y", "X\xC3\xA9y"}, // XÉY: Xéy
        {"\xC3\x89"
         "COLE",
         "\xC3\x89"
         "cole"}, // ÉCOLE: École, the first stays
        {"\xF0\x9D\x90\x80"
         "BC",
         "\xF0\x9D\x90\x80"
         "bc"},                                   // a first character of two UTF-16 units
        {"\xCE\xA3\xCE\xA3", "\xCE\xA3\xCF\x83"}, // ΣΣ: Σσ
        {"AB\xFF"
         "CD",
         "Ab\xFF"
         "cd"}, // no UTF-8: A to Z only
    };
    if (QString::fromLocal8Bit("\xC3\x89") != QString(QChar(0xC9))) {
        GTEST_SKIP() << "needs a UTF-8 locale";
    }
    for (const Row& row : rows) {
        EXPECT_EQ(platform::titleFromPath(std::string("/opt/") + row.name, '/',
                                          platform::qt::lowerAfterFirst),
                  row.title)
            << row.name;
    }
}

// The icon follows the main window's first paint.
TEST_F(MainWindow, HasTheMainIconInTheSizesWindowsShowOnceItIsPainted) {
    ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::windowIcon().isNull(); }, 900));
    const QIcon icon = QApplication::windowIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (const int side : {16, 22, 24, 32, 48, 64}) {
        EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
    }
    // Larger sizes come from the desktop entry's icon, not from each window.
    for (const QSize& size : sizes) {
        EXPECT_LE(size.width(), 64) << size.width();
    }
}

TEST(Application, IgnoresTheCommandLine) {
    EXPECT_EQ(QCoreApplication::arguments().size(), 1);
}

TEST_F(MainWindow, ClosingTheWindowEndsTheLoopWithExitCodeZero) {
    ASSERT_EQ(application().mainForm(), form);
    QTimer::singleShot(0, [this] { window->close(); });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(QApplication::exec(), 0);
}

TEST_F(MainWindow, ALocaleChangeRereadsTheDecimalSymbol) {
    ::setenv("LOCPATH", VORTELA_TEST_LOCALE_DIR, 1);
    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
    click({"7", "/", "2", "="});
    EXPECT_EQ(display(), "3,5");

    ::unsetenv("LC_ALL");
    QCoreApplication::sendEvent(qApp, &change);
    click({"CE", "7", "/", "2", "="});
    EXPECT_EQ(display(), "3.5");
    ::unsetenv("LOCPATH");
}

TEST_F(MainWindow, TheWindowIsAWindowToScreenReaders) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(window);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Window);
    EXPECT_EQ(a->text(QAccessible::Name).toStdString(), design::formDesign.caption);
}

TEST_F(MainWindow, KeysHaveSpokenNames) {
    for (const design::KeyDesign& k : design::keyDesign) {
        const std::string_view caption = keyCaption(k.key);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(key(caption));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), QAccessible::Button) << caption;
        EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(k.accessibleName)) << caption;
    }
}

TEST_F(MainWindow, TheDisplayIsAStatusLineWhoseNotificationHoldsItsText) {
    // That a new text is announced is seen by the real Orca in the
    // end-to-end test: Qt's offscreen platform has no accessibility. Here:
    // the tree a screen reader walks, both ways, and the names along it.
    QAccessibleInterface* line =
        QAccessible::queryAccessibleInterface(platform::widgetOf(form->display));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->role(), QAccessible::StatusBar);
    ASSERT_EQ(line->childCount(), 1);
    QAccessibleInterface* notice = line->child(0);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->role(), QAccessible::Notification);
    EXPECT_EQ(notice->parent(), line);
    EXPECT_EQ(line->indexOfChild(notice), 0);
    EXPECT_TRUE(notice->text(QAccessible::Name).isEmpty());
    EXPECT_EQ(notice->rect(), line->rect());
    ASSERT_EQ(notice->childCount(), 1);
    QAccessibleInterface* text = notice->child(0);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->role(), QAccessible::StaticText);
    EXPECT_EQ(text->parent(), notice);
    EXPECT_EQ(notice->indexOfChild(text), 0);
    EXPECT_EQ(text->childCount(), 0);

    EXPECT_EQ(line->text(QAccessible::Name), QStringLiteral("0"));
    EXPECT_EQ(text->text(QAccessible::Name), QStringLiteral("0"));
    click({"7", "+", "5", "="});
    EXPECT_EQ(line->text(QAccessible::Name), QStringLiteral("12"));
    EXPECT_EQ(text->text(QAccessible::Name), QStringLiteral("12"));
}

struct SpokenDisplay {
    const char* what;
    std::string text; // set, then "7" is clicked
    QString name;
};

TEST_F(MainWindow, ALongDisplayIsSpokenByItsLastCharacters) {
    const QString ellipsis(QChar(0x2026));
    const SpokenDisplay cases[] = {
        {"63 + 1 characters, the longest spoken whole", digitRun(63),
         QString::fromLatin1(digitRun(63) + "7")},
        {"64 + 1 characters", digitRun(64),
         ellipsis + QString::fromLatin1(digitRun(64).substr(1) + "7")},
        {"100000 + 1 characters", digitRun(100000),
         ellipsis + QString::fromLatin1(digitRun(100000).substr(100000 - 63) + "7")},
    };
    QAccessibleInterface* a =
        QAccessible::queryAccessibleInterface(platform::widgetOf(form->display));
    ASSERT_NE(a, nullptr);
    for (const SpokenDisplay& c : cases) {
        SCOPED_TRACE(c.what);
        form->setDisplayText(c.text);
        click({"7"});
        EXPECT_EQ(a->text(QAccessible::Name), c.name);
    }
}

} // namespace
} // namespace vortela::test
