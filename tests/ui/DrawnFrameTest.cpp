// The frame a window draws itself where the compositor frames none: the
// client area keeps the design's size and places with the frame around it,
// clicks in it reach the keys, the close button and Alt+F4 close the window,
// the frame never takes the keyboard focus, screen readers find a panel
// named by the caption with one "Close" button, and a caption too wide for
// the bar is drawn smaller, never under the button.
#include "WindowFixture.h"

#include "ui/platform/qt/DrawnFrame.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QFontMetrics>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace vortela::test {
namespace {

using platform::qt::hasDrawnFrame;

const QAbstractButton* closeButton(const QWidget& window) {
    return window.findChild<const QAbstractButton*>(QStringLiteral("vortela_drawn_frame_close"));
}

// The close button's place in the window.
QRect closeRect(const QWidget& window) {
    const QAbstractButton* close = closeButton(window);
    return close == nullptr ? QRect() : QRect(close->mapTo(&window, QPoint(0, 0)), close->size());
}

// The title bar's row of the window: above the client area, inside the border.
QRect titleBarRect(const QWidget& window) {
    const QMargins frame = window.contentsMargins();
    return {frame.left(), 1, window.width() - frame.left() - frame.right(), frame.top() - 1};
}

TEST_F(FramedWindow, TheClientAreaHasTheDesignsSizeAndPlacesInsideTheFrame) {
    ASSERT_TRUE(hasDrawnFrame(*window));
    const QRect client = window->contentsRect();
    const QMargins frame = window->contentsMargins();
    EXPECT_EQ(client.size(),
              QSize(design::formDesign.clientWidth, design::formDesign.clientHeight));
    // A one-pixel border, and above the client area a title bar with room
    // for the caption's line.
    EXPECT_EQ(frame.left(), 1);
    EXPECT_EQ(frame.right(), 1);
    EXPECT_EQ(frame.bottom(), 1);
    EXPECT_GE(frame.top(), 1 + QFontMetrics(QApplication::font()).height());
    EXPECT_EQ(window->size(), client.size().grownBy(frame));
    EXPECT_EQ(window->minimumSize(), window->size());
    EXPECT_EQ(window->maximumSize(), window->size());
    // The frame is the program's: nothing else frames the window.
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::FramelessWindowHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // The design's place is the frame's, as where a window manager frames it.
    EXPECT_EQ(window->frameGeometry().topLeft(),
              QPoint(design::formDesign.left, design::formDesign.top));

    for (const design::KeyDesign& k : design::keyDesign) {
        SCOPED_TRACE(keyCaption(k.key));
        EXPECT_EQ(platform::widgetOf(form->keyControl(k.key))->geometry(),
                  designRect(k).translated(client.topLeft()));
    }
    EXPECT_EQ(platform::widgetOf(form->display)->geometry(),
              designRect(design::displayDesign).translated(client.topLeft()));
}

// The frame lies over the whole window; its mask leaves the client area's
// clicks to what is there.
TEST_F(FramedWindow, ClicksInTheClientAreaReachTheKeys) {
    for (const char* caption : {"7", "+", "5", "="}) {
        clickAt(*window, key(caption)->geometry().center());
    }
    EXPECT_EQ(display(), "12");
}

// Keys and the display move with the client area when the frame comes or goes.
TEST_F(FramedWindow, ControlsFollowTheClientAreaWhenTheBorderStyleChanges) {
    const QRect seven = designRect(design::keyDesignOf(CalcKey::btn7));
    form->setBorderStyle(platform::TBorderStyle::bsSizeable);
    EXPECT_FALSE(hasDrawnFrame(*window));
    EXPECT_EQ(window->contentsRect().topLeft(), QPoint(0, 0));
    EXPECT_EQ(key("7")->geometry(), seven);
    form->setBorderStyle(platform::TBorderStyle::bsDialog);
    EXPECT_TRUE(hasDrawnFrame(*window));
    EXPECT_EQ(key("7")->geometry(), seven.translated(window->contentsRect().topLeft()));
    EXPECT_EQ(window->contentsRect().size(),
              QSize(design::formDesign.clientWidth, design::formDesign.clientHeight));
}

struct CloseRow {
    const char* what;
    std::function<void(QWidget&)> close;
};

// On a second window: closing the main one would end the program.
TEST_F(FramedWindow, TheCloseButtonAndAltF4CloseTheWindow) {
    const CloseRow rows[] = {
        {"close button", [](QWidget& w) { clickAt(w, closeRect(w).center()); }},
        {"Alt+F4", [](QWidget& w) { QTest::keyClick(&w, Qt::Key_F4, Qt::AltModifier); }},
    };
    for (const CloseRow& row : rows) {
        SCOPED_TRACE(row.what);
        TForm1* other = nullptr;
        application().createForm(other);
        QWidget& otherWindow = *platform::windowOf(*other);
        other->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&otherWindow));
        EXPECT_TRUE(hasDrawnFrame(otherWindow));
        // At the title bar's right end.
        const QRect close = closeRect(otherWindow);
        EXPECT_TRUE(titleBarRect(otherWindow).contains(close));
        EXPECT_GE(close.right(), otherWindow.width() - 1 - close.height() / 2);

        row.close(otherWindow);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !otherWindow.isVisible(); }));
        EXPECT_TRUE(window->isVisible());
        application().destroyForm(other);
    }
}

// Neither a press on the close button (let go elsewhere) nor one on the
// caption moves the focus off the key, and Tab still walks the keys alone.
TEST_F(FramedWindow, TheFrameNeverTakesTheFocus) {
    click({"5"}); // every key enabled, "5" focused
    const QRect close = closeRect(*window);
    const QPoint onCaption(close.left() / 2, close.center().y());
    for (const QPoint at : {close.center(), onCaption}) {
        SCOPED_TRACE(at.x());
        mouseAt(*window, QEvent::MouseButtonPress, at);
        mouseAt(*window, QEvent::MouseButtonRelease, onCaption);
        EXPECT_EQ(focused(), "5");
        EXPECT_TRUE(window->isVisible());
    }
    std::vector<std::string> walked;
    for (int i = 0; i < 16; ++i) {
        stroke(Qt::Key_Tab);
        walked.push_back(focused());
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"7", "8", "9", "+", "/", "6", "0", "-", "=", "X",
                                                "1", "2", "3", "CE", "4", "5"}));
}

// A panel, since AT-SPI knows no title bar (Qt's title bar role reaches it as
// an editable-looking text).
TEST_F(FramedWindow, ScreenReadersFindAPanelNamedByTheCaptionWithOneCloseButton) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Window);
    std::vector<QAccessibleInterface*> titleBars;
    for (int i = 0; i < accessible->childCount(); ++i) {
        QAccessibleInterface* child = accessible->child(i);
        if (child != nullptr && child->role() == QAccessible::Pane) {
            titleBars.push_back(child);
        }
    }
    ASSERT_EQ(titleBars.size(), 1U);
    QAccessibleInterface* bar = titleBars.front();
    EXPECT_EQ(bar->text(QAccessible::Name).toStdString(), design::formDesign.caption);
    ASSERT_EQ(bar->childCount(), 1);
    const QAccessibleInterface* close = bar->child(0);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->role(), QAccessible::Button);
    EXPECT_EQ(close->text(QAccessible::Name), QStringLiteral("Close"));
    EXPECT_FALSE(close->state().focusable);

    form->setCaption("Vortela renamed");
    EXPECT_EQ(bar->text(QAccessible::Name), QStringLiteral("Vortela renamed"));
}

// The extent of what is drawn in `area` other than its background.
struct Ink {
    int left = -1;
    int right = -1;
    int top = -1;
    int bottom = -1;
    bool any() const { return left >= 0; }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

Ink inkIn(const QImage& image, const QRect& area, QRgb background) {
    Ink ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Faint antialiasing at the glyphs' edges left out.
            if (std::abs(qGray(image.pixel(x, y)) - qGray(background)) <= 48) {
                continue;
            }
            ink.left = ink.left < 0 ? x : std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = ink.top < 0 ? y : std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

struct CaptionRow {
    const char* what;
    QString caption;
    int width;  // the window's
    bool whole; // at the title font's size, else smaller
};

// Told by the pixels of a grab: a caption that fits is drawn whole at the
// bold title font; one too wide shrinks (and, below the smallest size, is
// elided); none draws anything under the close button or beside it, where
// the window without a caption looks the same.
TEST(DrawnFrameCaption, IsWholeWhereItFitsAndNeverRunsUnderTheCloseButton) {
    const QString designCaption = QString::fromLatin1(design::formDesign.caption);
    const int designWidth = design::formDesign.clientWidth + 2;
    const CaptionRow rows[] = {
        {"the design's", designCaption, designWidth, true},
        {"the design's, narrower", designCaption, 130, false},
        {"the design's, far too narrow", designCaption, 70, false},
        {"a long one", designCaption + QStringLiteral(" - a caption far too long for its bar"),
         designWidth, false},
    };
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    for (const CaptionRow& row : rows) {
        SCOPED_TRACE(row.what);
        QWidget window;
        platform::qt::setFrameDrawn(window, true);
        window.setFixedSize(row.width, window.contentsMargins().top() + 40);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QRect bar = titleBarRect(window);
        const QRect close = closeRect(window);
        ASSERT_TRUE(bar.contains(close));
        const QImage untitled = window.grab().toImage();
        window.setWindowTitle(row.caption);
        const QImage titled = window.grab().toImage();
        ASSERT_EQ(titled.size(), window.size()); // one image pixel a window pixel

        const QRect besideButton(close.left() - 1, bar.top(), bar.right() - close.left() + 2,
                                 bar.height());
        EXPECT_EQ(titled.copy(besideButton), untitled.copy(besideButton));
        const QRect captionRoom(bar.left(), bar.top(), close.left() - 1 - bar.left(), bar.height());
        const Ink ink = inkIn(titled, captionRoom, titled.pixel(bar.left() + 1, bar.top() + 1));
        ASSERT_TRUE(ink.any());
        EXPECT_LT(ink.right, close.left() - 1);
        const QRect full = QFontMetrics(titleFont).tightBoundingRect(row.caption);
        if (row.whole) {
            EXPECT_NEAR(ink.width(), full.width(), 2);
            EXPECT_NEAR(ink.height(), full.height(), 2);
        } else {
            EXPECT_LT(ink.height(), full.height() - 1);
        }
    }
}

} // namespace
} // namespace vortela::test
