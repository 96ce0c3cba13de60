// The title from the program's path, by the system's ANSI rules.
#include "ui/platform/win32/Handles.h"

#include <gtest/gtest.h>

namespace vortela::platform {
namespace {

struct TitleCase {
    const char* path;
    const char* title;
};

class WindowsTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(WindowsTitle, FromPath) {
    EXPECT_EQ(windowsTitleFromPath(GetParam().path), GetParam().title) << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(Paths, WindowsTitle,
                         ::testing::Values(TitleCase{"C:\\Tools\\CALC.EXE", "Calc"},
                                           TitleCase{"C:\\Tools\\MyCalc.exe", "Mycalc"},
                                           TitleCase{"C:\\calc.exe", "calc"},
                                           TitleCase{"C:\\my.calc.exe", "my"},
                                           TitleCase{"C:\\Tools.old\\CALC.EXE", "Calc"},
                                           TitleCase{"CALC", "Calc"}, TitleCase{"C:\\Tools\\", ""},
                                           TitleCase{"C:\\Tools\\.EXE", ""}));

TEST(WindowsTitle, LowersByTheAnsiCodePage) {
    if (GetACP() != 1252) {
        GTEST_SKIP() << "needs the Western European ANSI code page, not " << GetACP();
    }
    // Upper-case letters beyond ASCII are lowered too; the first stays.
    EXPECT_EQ(windowsTitleFromPath("C:\\\xC4RGER\xD6.EXE"), "\xC4rger\xF6");
}

TEST(WindowsTitle, OnlyTheFirst255CharactersCount) {
    const std::string path = "C:\\" + std::string(240, 'D') + "\\ABCDEFGHIJKLMNOPQRSTUVWXYZ.EXE";
    // 255 - 3 - 240 - 1 = 11 characters of the name are within the buffer.
    EXPECT_EQ(windowsTitleFromPath(path), "Abcdefghijk");
}

} // namespace
} // namespace vortela::platform
