// The widget layer's pure rules, as tables: the title from the program's
// path, the error box's full stop, what the catch points show, the next key
// in tab order, the arithmetic of scaling a design, the size a text is
// drawn at to fit its label, and the colours a text is drawn in so that it
// stays readable in every colour scheme.
#include "core/Errors.h"
#include "ui/platform/ApplicationTitle.h"
#include "ui/platform/CatchPoint.h"
#include "ui/platform/DesignScaling.h"
#include "ui/platform/ErrorText.h"
#include "ui/platform/ReadableColours.h"
#include "ui/platform/TabOrder.h"
#include "ui/platform/TextFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vortela::platform {
namespace {

struct TitleRow {
    std::string path;
    char separator;
    std::string title;
};

TEST(ApplicationTitle, IsTheFileNameUpToItsFirstFullStopInLowerCaseAfterTheFirst) {
    const std::string deep = "/" + std::string(300, 'd') + "/CALC";
    const TitleRow rows[] = {
        {"/opt/Tools/CALC.EXE", '/', "Calc"},
        {"/opt/Tools/MyCalc.exe", '/', "Mycalc"},
        {"/opt/Tools/calc.exe", '/', "calc"},
        {"/opt/Tools/my.calc.exe", '/', "my"},
        {"/opt/Tools.old/CALC.EXE", '/', "Calc"},
        {"/usr/bin/vortela", '/', "vortela"},
        {"CALC", '/', "Calc"},
        {"/opt/.hidden", '/', ""},
        {"/opt/Tools/", '/', ""},
        {"", '/', ""},
        {"/opt/ÉCALC.EXE", '/', "Écalc"}, // only ASCII letters change case
        {"/opt/VORTELA-2", '/', "Vortela-2"},
        {"C:\\Tools\\CALC.EXE", '\\', "Calc"},
        {"C:\\Tools.old\\CALC.EXE", '\\', "Calc"},
        {"C:\\Tools\\CALC.EXE", '/', "C:\\tools\\calc"},
        // Only the first 255 characters of the path count: this one is cut
        // inside its long folder name, which is all that is left.
        {deep, '/', std::string(254, 'd')},
        {"/" + std::string(250, 'a') + "/CALC.EXE", '/', "Cal"},
    };
    for (const TitleRow& row : rows) {
        EXPECT_EQ(titleFromPath(row.path, row.separator), row.title) << row.path;
    }
}

struct ErrorTextRow {
    std::string message;
    std::string shown;
};

TEST(ErrorBoxText, AppendsAFullStopAfterCodesAboveIt) {
    const ErrorTextRow rows[] = {
        {"Floating point division by zero", "Floating point division by zero."},
        {"'3.51' is not a valid integer value", "'3.51' is not a valid integer value."},
        {"Done.", "Done."},
        {"Stop!", "Stop!"},
        {"(see above)", "(see above)"},
        {"a-", "a-"},
        {"a,", "a,"},
        {"a ", "a "},
        {"a\n", "a\n"},
        {"Why?", "Why?."},
        {"Note:", "Note:."},
        {"Size 9", "Size 9."},
        {"ends in /", "ends in /."},
        {"ends in \xB5", "ends in \xB5."}, // above 127: compared as unsigned
        {"", ""},
    };
    for (const ErrorTextRow& row : rows) {
        EXPECT_EQ(errorBoxText(row.message), row.shown) << row.message;
    }
}

struct TabRow {
    std::vector<bool> canFocus;
    std::optional<std::size_t> from;
    bool forward;
    std::optional<std::size_t> next;
};

struct CaughtRow {
    const char* name;
    std::function<void()> raise;
    std::string shown; // "" where the box itself fails
};

TEST(CatchPoint, ShowsEveryKindOfExceptionAndHandsBackAFailingBox) {
    struct NotAnException {};
    const CaughtRow rows[] = {
        {"own error", [] { throw EZeroDivide(); }, "Floating point division by zero"},
        {"bad_alloc", [] { throw std::bad_alloc(); }, "std::bad_alloc"},
        {"runtime_error", [] { throw std::runtime_error("disk on fire"); }, "disk on fire"},
        {"anything else", [] { throw NotAnException(); }, "Unknown error"},
        {"failing box", [] { throw EConvertError("'x' is not a valid integer value"); }, ""},
    };
    for (const CaughtRow& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> shown;
        std::exception_ptr escaped;
        try {
            row.raise();
        } catch (...) {
            escaped = reportCurrentException([&](const Exception& error) {
                if (row.shown.empty()) {
                    throw std::bad_alloc();
                }
                shown.push_back(error.message());
            });
        }
        if (row.shown.empty()) {
            EXPECT_TRUE(shown.empty());
            ASSERT_TRUE(escaped);
            EXPECT_THROW(std::rethrow_exception(escaped), std::bad_alloc);
        } else {
            EXPECT_EQ(shown, std::vector<std::string>{row.shown});
            EXPECT_FALSE(escaped);
        }
    }
}

TEST(TabOrder, StepsCyclicallyToTheNextEntryThatCanTakeTheFocus) {
    const TabRow rows[] = {
        {{true, true, true}, 0, true, 1},
        {{true, true, true}, 2, true, 0},
        {{true, true, true}, 0, false, 2},
        {{false, true, false, true}, 1, true, 3},
        {{false, true, false, true}, 3, true, 1},
        {{false, true, false, true}, 1, false, 3},
        {{false, true, true}, std::nullopt, true, 1},
        {{true, true, false}, std::nullopt, false, 1},
        // Alone, the entry itself comes round again.
        {{false, true, false}, 1, true, 1},
        {{false, false, false}, 1, true, std::nullopt},
        {{false, false, false}, std::nullopt, false, std::nullopt},
        {{}, std::nullopt, true, std::nullopt},
    };
    for (const TabRow& row : rows) {
        const auto flags = std::make_unique<bool[]>(row.canFocus.size());
        for (std::size_t i = 0; i < row.canFocus.size(); ++i) {
            flags[i] = row.canFocus[i];
        }
        EXPECT_EQ(nextInTabOrder({flags.get(), row.canFocus.size()}, row.from, row.forward),
                  row.next)
            << "from " << (row.from ? static_cast<int>(*row.from) : -1)
            << (row.forward ? " forward" : " backward");
    }
}

TEST(DesignScaling, MulDivRoundsHalvesAwayFromZero) {
    EXPECT_EQ(mulDiv(-11, 144, 96), -17); // -16.5
    EXPECT_EQ(mulDiv(11, 144, 96), 17);
    EXPECT_EQ(mulDiv(33, 20, 13), 51); // 50.77
    EXPECT_EQ(mulDiv(12, 20, 13), 18); // 18.46
    EXPECT_EQ(mulDiv(13, 1, 2), 7);
    EXPECT_EQ(mulDiv(-13, 1, 2), -7);
    EXPECT_EQ(mulDiv(1000000000, 2, 4), 500000000); // no overflow in between
    EXPECT_EQ(mulDiv(5, 7, 0), 5);
}

TEST(DesignScaling, WindowFontFollowsThePixelsPerInch) {
    EXPECT_EQ(windowFontHeightFor(-11, 96, 96), -11);
    EXPECT_EQ(windowFontHeightFor(-11, 96, 120), -14); // -13.75
    EXPECT_EQ(windowFontHeightFor(-11, 96, 144), -17);
    EXPECT_EQ(windowFontHeightFor(-11, 96, 192), -22);
}

TEST(DesignScaling, BoundsAndOwnFontsFollowTheMeasuredHeight) {
    const ScaleRatio same{13, 13};
    EXPECT_TRUE(same.identity());
    EXPECT_EQ(same.scale(TBounds{12, 40, 33, 33}), (TBounds{12, 40, 33, 33}));

    const ScaleRatio larger{20, 13};
    EXPECT_EQ(larger.scale(TBounds{12, 120, 33, 33}), (TBounds{18, 185, 51, 51}));
    EXPECT_EQ(larger.scale(176), 271);
    EXPECT_EQ(larger.scale(204), 314);
    // In whole points at the system's pixels per inch: 16 px at 144 ppi is
    // 8 pt, scaled 12 pt, which is 24 px.
    EXPECT_EQ(scaleFontHeight(-16, larger, 144), -24);
    EXPECT_EQ(scaleFontHeight(-15, larger, 144), -24); // 7.5 pt rounds to 8
    EXPECT_EQ(scaleFontHeight(-16, ScaleRatio{17, 13}, 96), -21);
    EXPECT_EQ(scaleFontHeight(-16, same, 96), -16);
}

// A face whose characters are each `tenths` tenths of the size wide, "-"
// and "." half that, rounded down per text as a layout would.
int fakeWidth(std::string_view text, int size, int tenths) {
    int width = 0;
    for (const char c : text) {
        width += (c == '-' || c == '.') ? tenths / 2 : tenths;
    }
    return width * size / 10;
}

TEST(TextFit, TheDesignSizeWhereItFitsElseTheLargestThatFitsDownToTheFloor) {
    struct Row {
        std::string_view text;
        int width, size, floor, tenths;
        int fitted;
    };
    const Row rows[] = {
        {"12", 157, 16, 10, 7, 16},                    // far from the edge
        {"12345678901234", 157, 16, 10, 7, 16},        // 156.8 -> 156: just fits
        {"1234567890123.", 151, 16, 10, 7, 16},        // 150 wide: a pixel to spare
        {"1234567890123.", 150, 16, 10, 7, 15},        // flush: could be cut
        {"123456789012345", 157, 16, 10, 7, 14},       // 168 at 16; 157 at 15 is flush
        {"0.333333333333333", 157, 16, 10, 7, 13},     // 16.5 characters wide
        {"-0.000333333333333333", 157, 16, 10, 7, 11}, // 20 characters: 154 at 11
        {"-0.000333333333333333", 157, 16, 12, 7, 12}, // not below the floor
        {std::string_view("1111111111111111111111111111"), 157, 16, 11, 7, 11},
        {"123", 20, 16, 10, 7, 10},    // nothing fits: the floor
        {"123", 20, 16, 20, 7, 16},    // a floor above the size: the size
        {"12345", 157, 24, 16, 7, 24}, // scaled sizes alike
        {"-4.61168601413242E18", 236, 24, 16, 7, 17},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(fittedSize(row.width, row.size, row.floor,
                             [&](int s) { return fakeWidth(row.text, s, row.tenths); }),
                  row.fitted)
            << row.text << " in " << row.width;
    }
}

TEST(TextFit, SizesAreTriedFromTheLargestDownWhateverHintingDoes) {
    // Hinting makes 14 wider than 15: 15 is the largest that fits, and
    // where 14 fits alone a size below it that fits is taken.
    const std::map<int, int> widths{{16, 120}, {15, 98}, {14, 104}, {13, 99}, {12, 90}};
    const auto widthAt = [&](int s) { return widths.at(s); };
    EXPECT_EQ(fittedSize(100, 16, 12, widthAt), 15);
    EXPECT_EQ(fittedSize(97, 16, 12, widthAt), 12);
    EXPECT_EQ(fittedSize(100, 14, 12, widthAt), 13);
}

TEST(TextFit, TheFloorIsWhereTheWidestOfTheWholeTextsFits) {
    const auto widthAt = [](int s, std::string_view text) { return fakeWidth(text, s, 7); };
    struct Row {
        std::vector<std::string> texts;
        int width, size;
        int floor;
    };
    const Row rows[] = {
        {{}, 157, 16, 16},
        {{"12"}, 157, 16, 16},
        {{"-0.000333333333333333", "-3.33333333333333E-10"}, 157, 16, 11},
        {{"-3.33333333333333E-10", "-0.000333333333333333"}, 157, 16, 11}, // any order
        {{"-0.000333333333333333"}, 236, 24, 16},                          // 236 at 17: flush
        {{"12345"}, 2, 16, 1},                                             // none fits
    };
    for (const Row& row : rows) {
        EXPECT_EQ(wholeTextsSize(row.width, row.size, row.texts, widthAt), row.floor)
            << row.texts.size() << " texts in " << row.width;
    }
}

constexpr TRgb black{0, 0, 0};
constexpr TRgb white{255, 255, 255};

TEST(ReadableColours, ContrastIsWcagsRatioOfRelativeLuminances) {
    struct Row {
        TRgb first, second;
        double ratio;
    };
    const Row rows[] = {
        {black, white, 21.0},
        {white, black, 21.0},
        {white, white, 1.0},
        {{0xf0, 0xf0, 0xf0}, white, 1.14}, // GNOME's dark window text on white
        {{0x76, 0x76, 0x76}, white, 4.54}, // the lightest grey that passes on white
        {{0x77, 0x77, 0x77}, white, 4.48}, // one step lighter fails
        {{0xff, 0x00, 0x00}, black, 5.25}, // channels weigh differently
        {{0x00, 0x00, 0xff}, black, 2.44},
    };
    for (const Row& row : rows) {
        EXPECT_NEAR(contrastRatio(row.first, row.second), row.ratio, 0.01)
            << int(row.first.red) << "," << int(row.first.green) << "," << int(row.first.blue);
    }
}

TEST(ReadableColours, EveryChannelLevelIsLinearisedAsSrgbSays) {
    // The sRGB formula itself, against the program's table of its values.
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const auto luminance = [&](int r, int g, int b) {
        return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
    };
    for (int level = 0; level < 256; ++level) {
        // Every level in every channel: a grey, and a colour whose channels differ.
        const auto v = static_cast<std::uint8_t>(level);
        const auto w = static_cast<std::uint8_t>(255 - level);
        const auto h = static_cast<std::uint8_t>(level / 2);
        EXPECT_DOUBLE_EQ(contrastRatio({v, v, v}, black),
                         (luminance(level, level, level) + 0.05) / 0.05)
            << level;
        EXPECT_DOUBLE_EQ(contrastRatio({w, h, v}, white),
                         (luminance(255, 255, 255) + 0.05) /
                             (luminance(255 - level, level / 2, level) + 0.05))
            << level;
    }
}

TEST(ReadableColours, TheDesignsPairStaysWhereItCanBeReadAndHighContrastIsOff) {
    const TextColours design{white, black};
    const TRgb darkGrey{0x2d, 0x2d, 0x2d};
    const TRgb lightGrey{0xf0, 0xf0, 0xf0};
    const TRgb midGrey{0x80, 0x80, 0x80};
    struct Row {
        const char* name;
        TextColours design;
        ColourScheme scheme;
        TextColours shown;
    };
    const Row rows[] = {
        {"default", design, {{white, black}, false}, design},
        // The design's pair wins even where the scheme's differs.
        {"tinted windows", design, {{{0xff, 0xff, 0xe0}, black}, false}, design},
        {"dark", {white, lightGrey}, {{darkGrey, lightGrey}, false}, {darkGrey, lightGrey}},
        {"high contrast black", {white, white}, {{black, white}, true}, {black, white}},
        // High contrast takes the scheme's pair even where the design's reads.
        {"high contrast yellow on blue",
         design,
         {{{0, 0, 0x80}, {0xff, 0xff, 0}}, true},
         {{0, 0, 0x80}, {0xff, 0xff, 0}}},
        {"high contrast white", design, {{white, black}, true}, design},
        // Neither pair reads: the scheme's background with black or white.
        {"grey on grey, light", {white, white}, {{lightGrey, white}, false}, {lightGrey, black}},
        {"grey on grey, dark", {white, white}, {{darkGrey, black}, false}, {darkGrey, white}},
        {"grey on grey, middle", {white, white}, {{midGrey, midGrey}, false}, {midGrey, black}},
    };
    for (const Row& row : rows) {
        const TextColours shown = readableColours(row.design, row.scheme);
        EXPECT_EQ(shown, row.shown) << row.name;
        EXPECT_GE(contrastRatio(shown.background, shown.text), minimumContrast) << row.name;
    }
}

TEST(ReadableColours, TheFocusCueContrastsWithTheFaceAndTheWindow) {
    const TRgb fusionBlue{48, 140, 198};
    struct Row {
        const char* name;
        TRgb face, window, cue, text;
        TRgb shown;
    };
    const Row rows[] = {
        {"default: its own", {239, 239, 239}, {239, 239, 239}, fusionBlue, black, fusionBlue},
        {"dark: the text's", {53, 53, 53}, {53, 53, 53}, {21, 83, 158}, white, white},
        {"darker palette",
         {86, 86, 89},
         {66, 66, 69},
         {14, 77, 110},
         {240, 240, 240},
         {240, 240, 240}},
        // The cue reads on the face but not on the window around the key.
        {"window too", {239, 239, 239}, {48, 140, 198}, fusionBlue, black, black},
        {"neither: black",
         {200, 200, 200},
         {200, 200, 200},
         {190, 190, 190},
         {180, 180, 180},
         black},
        {"neither: white", {40, 40, 40}, {40, 40, 40}, {50, 50, 50}, {60, 60, 60}, white},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(focusCueColour(row.face, row.window, row.cue, row.text), row.shown) << row.name;
    }
}

TEST(ReadableColours, SomeTextReadsOnEveryBackground) {
    // Black or white reaches 4.5:1 on any grey, the hardest case.
    for (int level = 0; level < 256; ++level) {
        const auto v = static_cast<std::uint8_t>(level);
        const TextColours shown = readableColours({white, white}, {{{v, v, v}, {v, v, v}}, false});
        EXPECT_GE(contrastRatio(shown.background, shown.text), minimumContrast) << level;
    }
}

} // namespace
} // namespace vortela::platform
