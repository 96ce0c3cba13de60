// The display as drawn: white over its whole rectangle, the text at the top
// and flush right, a text too wide cut at the left edge with its last
// characters in view, nothing painted outside the label, "&" taken as the
// accelerator marker; however long the text, exactly what drawing it whole
// would give; and in a dark colour scheme, even one picked while the window
// is open, the scheme's own readable pair instead of white.
#include "DisplayImages.h"
#include "WindowFixture.h"

#include "core/NumberText.h"
#include "ui/platform/ReadableColours.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPalette>

#include <string>
#include <vector>

namespace vortela::test {
namespace {

struct Ink {
    int left = -1, right = -1, top = -1, bottom = -1;
    bool any() const { return left >= 0; }
    int width() const { return right - left + 1; }
};

bool isInk(QRgb pixel) {
    return qGray(pixel) < 160;
}

Ink inkIn(const QImage& image, const QRect& area) {
    Ink ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!isInk(image.pixel(x, y))) {
                continue;
            }
            if (!ink.any()) {
                ink = {x, x, y, y};
            }
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

class DisplayDrawing : public MainWindow {
protected:
    // The label's own rectangle, as designed.
    static QRect area() {
        return {0, 0, design::displayDesign.width, design::displayDesign.height};
    }

    QImage drawn(const std::string& text) {
        form->setDisplayText(text);
        QWidget* label = platform::widgetOf(form->display);
        QImage image(label->size(), QImage::Format_RGB32);
        image.fill(Qt::red); // anything left unpainted shows
        label->render(&image);
        return image;
    }
    QImage wholeWindow() {
        QImage image(window->size(), QImage::Format_RGB32);
        window->render(&image);
        return image;
    }
};

TEST_F(DisplayDrawing, ShortTextSitsTopRightOnWhite) {
    const QImage image = drawn("0");
    const QRect label = area();
    ASSERT_EQ(image.size(), label.size());
    for (const QPoint corner :
         {label.topLeft(), label.topRight(), label.bottomLeft(), label.bottomRight()}) {
        EXPECT_EQ(image.pixel(corner), qRgb(255, 255, 255));
    }
    const Ink ink = inkIn(image, image.rect());
    ASSERT_TRUE(ink.any());
    EXPECT_GE(ink.right, label.right() - 6);
    EXPECT_GT(ink.left, label.right() - 26);
    EXPECT_LE(ink.top, 5);
    EXPECT_LT(ink.bottom, label.bottom() - 2);
}

TEST_F(DisplayDrawing, TooWideTextIsCutAtTheLeftAndKeepsItsEnd) {
    // Longer than any result: drawn at the smallest size results are drawn
    // at, and cut there.
    const std::string tooWide = "123456789012345678901234567890";
    const QImage longImage = drawn(tooWide);
    const QWidget& label = *platform::widgetOf(form->display);
    const int size = sizeDrawnAt(longImage, label, tooWide);
    ASSERT_GT(size, 0);
    EXPECT_LT(size, label.font().pixelSize());
    const QImage shortImage = drawnWhole(label, "890", size);
    const Ink shortInk = inkIn(shortImage, area());
    const Ink longInk = inkIn(longImage, longImage.rect());
    EXPECT_LE(longInk.left, 2);
    EXPECT_NEAR(longInk.right, shortInk.right, 1);
    // The right end, "890", looks the same in both.
    const QRect tail(shortInk.left, 0, area().width() - shortInk.left, area().height());
    int differing = 0;
    for (int y = tail.top(); y <= tail.bottom(); ++y) {
        for (int x = tail.left(); x <= tail.right(); ++x) {
            differing += isInk(shortImage.pixel(x, y)) != isInk(longImage.pixel(x, y)) ? 1 : 0;
        }
    }
    EXPECT_LE(differing, 4);
    // The label keeps its size and paints nothing beside itself.
    form->setDisplayText("123456789012345678901234567890");
    const design::LabelDesign& d = design::displayDesign;
    EXPECT_EQ(platform::widgetOf(form->display)->geometry(), designRect(d));
    EXPECT_FALSE(inkIn(wholeWindow(), QRect(0, d.top, d.left, d.height)).any());
}

TEST_F(DisplayDrawing, NeverWraps) {
    const QImage image = drawn("1234567890 1234567890 1234567890");
    const Ink ink = inkIn(image, image.rect());
    EXPECT_LT(ink.bottom, area().bottom() - 2);
}

TEST_F(DisplayDrawing, AmpersandMarksTheAcceleratorAndTwoShowOne) {
    const Ink plain = inkIn(drawn("12"), area());
    const Ink marked = inkIn(drawn("1&2"), area());
    const Ink doubled = inkIn(drawn("1&&2"), area());
    EXPECT_NEAR(marked.width(), plain.width(), 1);
    EXPECT_GE(marked.bottom, plain.bottom); // the underline under "2"
    EXPECT_GT(doubled.width(), plain.width() + 5);
}

struct DrawnText {
    const char* what;
    std::string text;     // set as the display text
    std::string appended; // then appended one character at a time
};

std::vector<DrawnText> textsDrawnAsWhole() {
    std::string everyDigitMarked; // "&1&2&3..."
    std::string tabbed;           // "i\ti\ri\ti\r..."
    for (const char digit : digitRun(80)) {
        everyDigitMarked += {'&', digit};
        tabbed += {'i', tabbed.size() % 4 == 0 ? '\t' : '\r'};
    }
    std::vector<DrawnText> cases = {
        {"short", "0", ""},
        {"just too wide", digitRun(30), ""},
        {"very long", digitRun(100000), ""},
        {"grown by appending", "1", digitRun(200)},
        {"Latin-1", "3\xB5\xE9\xDF" + digitRun(40) + "\xB5", ""},
        {"narrow and wide characters", "WiWiWiWiWiWiWiWiWiWi.,;:MMMMwwwwWiWi1i1i1i1i1i", ""},
        {"spaces", digitRun(40) + "   1 2", ""},
        {"narrow characters", digitRun(10) + std::string(60, '.') + std::string(60, 'i'), ""},
        {"a tab in view", digitRun(40) + "\t12", ""},
        {"a tab out of view", "1\t" + digitRun(60), ""},
        {"tabs and carriage returns all along", tabbed, ""},
        {"a carriage return out of view", "1\r" + digitRun(60), ""},
        {"a line break out of view", "12\n" + digitRun(100), ""},
        {"a line break appended", "12", "\n" + digitRun(100)},
        {"a line break in view", digitRun(100) + "\n34", ""},
        {"U+009C out of view", "123\x9c" + digitRun(100), ""},
        {"U+009C appended", "123", "\x9c" + digitRun(100)},
        {"a trailing &", digitRun(40) + "&", ""},
        {"accelerators all along", everyDigitMarked, ""},
        {"only &s, odd", std::string(999, '&'), ""},
        {"only &s, even", std::string(1000, '&'), ""},
        {"a run of &s out of view", digitRun(50) + std::string(33, '&') + "2" + digitRun(30), ""},
    };
    // Runs of "&" up to far longer than the view, ending in a digit that is
    // underlined or not as the run's length is odd or even.
    for (std::size_t run = 1; run <= 80; ++run) {
        cases.push_back({"a run of &s into view", digitRun(10) + std::string(run, '&') + "2", ""});
    }
    // A glyph whose ink reaches past its advance ("A", "f" in many faces)
    // just left of the view, at many distances from the right edge.
    for (const char* overhanging : {"A", "f"}) {
        for (std::size_t zeros = 8; zeros <= 16; ++zeros) {
            for (std::size_t dots = 0; dots <= 3; ++dots) {
                for (std::size_t spaces = 0; spaces <= 6; ++spaces) {
                    cases.push_back({"a glyph overhanging the left edge",
                                     digitRun(30) + overhanging + std::string(zeros, '0') +
                                         std::string(dots, '.') + std::string(spaces, ' '),
                                     ""});
                }
            }
        }
    }
    // An "&" or "&&" at each place around the first few measuring cuts.
    for (std::size_t after = 0; after < 40; ++after) {
        cases.push_back({"& near a cut", digitRun(100) + "&" + digitRun(after), ""});
        cases.push_back({"&& near a cut", digitRun(100) + "&&" + digitRun(after), ""});
        cases.push_back({"&&& near a cut", digitRun(100) + "&&&" + digitRun(after), ""});
    }
    return cases;
}

TEST_F(DisplayDrawing, AnyTextLooksAsIfDrawnWhole) {
    QWidget& label = *platform::widgetOf(form->display);
    for (const DrawnText& c : textsDrawnAsWhole()) {
        form->setDisplayText(c.text);
        for (const char ch : c.appended) {
            form->appendToDisplayText(ch);
        }
        SCOPED_TRACE(testing::Message() << c.what << ", " << display().size() << " characters");
        EXPECT_GT(sizeDrawnAt(rendered(label), label, display()), 0);
    }
}

TEST_F(DisplayDrawing, AResultInADecimalSymbolChangedWhileOpenIsShownWhole) {
    // The system's settings change the symbol while the window is open; the
    // longest result written with a wider one than at the start still fits.
    const char atStart = decimalSeparator;
    decimalSeparator = 'W';
    const std::string longest = "-0W000777777777777777";
    QWidget& label = *platform::widgetOf(form->display);
    form->setDisplayText(longest);
    const int size = sizeDrawnAt(rendered(label), label, longest);
    decimalSeparator = atStart;
    ASSERT_GT(size, 0);
    QFont font = label.font();
    font.setPixelSize(size);
    EXPECT_LT(QFontMetrics(font).horizontalAdvance(QString::fromLatin1(longest.c_str())),
              label.width())
        << "drawn at " << size << " px, cut at the left edge";
}

platform::TRgb rgbOf(QRgb pixel) {
    return {static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
            static_cast<std::uint8_t>(qBlue(pixel))};
}

// The contrast between the label's background (its top-left pixel) and the
// pixel that differs from it most: the core of a digit's stroke.
double textContrast(const QImage& image) {
    const platform::TRgb background = rgbOf(image.pixel(0, 0));
    double best = 1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            best = std::max(best, platform::contrastRatio(background, rgbOf(image.pixel(x, y))));
        }
    }
    return best;
}

TEST_F(DisplayDrawing, FollowsADarkSchemePickedWhileTheWindowIsOpen) {
    const QImage before = drawn("7");
    EXPECT_EQ(before.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_GE(textContrast(before), platform::minimumContrast);

    const QPalette saved = QApplication::palette();
    // A dark scheme's light window text, which on white would all but vanish.
    QPalette dark = saved;
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
    dark.setColor(QPalette::Base, QColor(0x2d, 0x2d, 0x2d));
    dark.setColor(QPalette::Text, QColor(0xff, 0xff, 0xff));
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, QColor(0xf0, 0xf0, 0xf0));
    QApplication::setPalette(dark);
    const QImage after = drawn("7");
    // The keys with a bold font of their own, and the window behind them,
    // take the new scheme's colours too, not those they were made with.
    const QPalette plus = key("+")->palette();
    const QColor face = window->palette().color(QPalette::Window);
    QApplication::setPalette(saved);

    EXPECT_EQ(plus.color(QPalette::Active, QPalette::ButtonText), QColor(0xf0, 0xf0, 0xf0));
    EXPECT_EQ(face, QColor(0x35, 0x35, 0x35));

    EXPECT_EQ(after.pixel(0, 0), qRgb(0x2d, 0x2d, 0x2d));
    EXPECT_GE(textContrast(after), platform::minimumContrast);
    // And back to the default look, pixel for pixel, once the scheme is.
    EXPECT_EQ(drawn("7"), before);
}

} // namespace
} // namespace vortela::test
