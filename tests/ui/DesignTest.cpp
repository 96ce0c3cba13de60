// The window as it first appears: place, size, frame, caption, fonts, the
// keys' places and tab order, the display, and which keys are greyed.
#include "WindowFixture.h"

#include <QAccessible>
#include <QFontInfo>

namespace vortela::test {
namespace {

struct KeyRow {
    const char* caption;
    int left, top;
    bool ownBoldFont;
    const char* spoken; // what a screen reader says
};

// By tab order.
const KeyRow designKeys[] = {
    {"1", 12, 120, false, "1"},      {"2", 52, 120, false, "2"},
    {"3", 92, 120, false, "3"},      {"CE", 132, 40, true, "clear entry"},
    {"4", 12, 80, false, "4"},       {"5", 52, 80, false, "5"},
    {"7", 12, 40, false, "7"},       {"8", 52, 40, false, "8"},
    {"9", 92, 40, false, "9"},       {"+", 92, 160, true, "plus"},
    {"/", 132, 160, true, "divide"}, {"6", 92, 80, false, "6"},
    {"0", 12, 160, false, "0"},      {"-", 132, 120, true, "minus"},
    {"=", 52, 160, true, "equals"},  {"X", 132, 80, true, "multiply"},
};

TEST_F(MainWindow, OpensAtItsPlaceWithAFixedDialogFrame) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Vortela V 1.0 Lvx"));
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(377, 141));
    EXPECT_EQ(window->size(), QSize(176, 204));
    EXPECT_EQ(window->minimumSize(), QSize(176, 204));
    EXPECT_EQ(window->maximumSize(), QSize(176, 204));
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(window->palette().color(QPalette::Window), window->palette().color(QPalette::Button));
}

TEST_F(MainWindow, KeysSitOnTheGridInTabOrderWithTheirFonts) {
    const std::vector<platform::TButton*> order = form->tabOrderList();
    ASSERT_EQ(order.size(), std::size(designKeys));
    for (std::size_t i = 0; i < order.size(); ++i) {
        const KeyRow& row = designKeys[i];
        SCOPED_TRACE(row.caption);
        EXPECT_EQ(order[i]->caption(), row.caption);
        EXPECT_EQ(order[i]->tabOrder(), static_cast<int>(i));
        const QPushButton* k = key(row.caption);
        EXPECT_EQ(k->text(), QString::fromLatin1(row.caption));
        EXPECT_EQ(k->geometry(), QRect(row.left, row.top, 33, 33));
        EXPECT_EQ(k->font().pixelSize(), row.ownBoldFont ? 15 : 11);
        EXPECT_EQ(k->font().bold(), row.ownBoldFont);
        EXPECT_TRUE(k->focusPolicy() & Qt::TabFocus);
        // The other tests take the spoken names from the design's table.
        EXPECT_STREQ(design::keyDesign[i].accessibleName, row.spoken);
    }
}

TEST_F(MainWindow, DisplayReadsZeroInBoldOnWhite) {
    const QWidget* label = platform::widgetOf(form->display);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->geometry(), QRect(11, 8, 157, 25));
    EXPECT_EQ(display(), "0");
    EXPECT_EQ(label->font().pixelSize(), 16);
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(label->testAttribute(Qt::WA_TransparentForMouseEvents));
    // A missing "MS Sans Serif" falls back to a real face.
    EXPECT_FALSE(QFontInfo(label->font()).family().isEmpty());
}

TEST_F(MainWindow, AtFirstShowingOnlyTheDigitsAreEnabledAndOneHasTheFocus) {
    for (const char* caption : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}) {
        EXPECT_TRUE(key(caption)->isEnabled()) << caption;
    }
    for (const char* caption : {"=", "+", "/", "X", "CE", "-"}) {
        EXPECT_FALSE(key(caption)->isEnabled()) << caption;
    }
    EXPECT_EQ(focused(), "1");
    EXPECT_TRUE(key("1")->isDefault());
}

TEST_F(MainWindow, DisplayTextIsTheLabelsText) {
    QAccessibleInterface* spoken =
        QAccessible::queryAccessibleInterface(platform::widgetOf(form->display));
    ASSERT_NE(spoken, nullptr);
    form->setDisplayText("12");
    EXPECT_EQ(display(), "12");
    EXPECT_EQ(form->display.caption(), "12");
    // 8-bit text is shown as Latin-1.
    form->setDisplayText("3\xB5");
    EXPECT_EQ(spoken->text(QAccessible::Name), QString::fromUtf8("3\u00B5"));
}

} // namespace
} // namespace vortela::test
