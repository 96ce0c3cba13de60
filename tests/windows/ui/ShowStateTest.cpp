// The program itself, started the way a shell starts it: the show state it
// is asked for, and its exit code.
#include "tests/windows/ui/CalculatorSession.h"
#include "tests/windows/ui/StartedProgram.h"
#include "ui/Unit1.h"

#include <gtest/gtest.h>

#include <string>

namespace vortela::wintest {
namespace {

TEST(ShowState, NormalShowsTheWindowAndClosingExitsWithZero) {
    StartedProgram program(SW_SHOWNORMAL);
    ASSERT_TRUE(program.started()) << programPath();
    const HWND form = program.form();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(waitUntil([form] { return IsWindowVisible(form) != FALSE; }));
    EXPECT_FALSE(IsZoomed(form));
    PostMessageA(form, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.exitCode(), 0u);
}

TEST(ShowState, MaximizedShowsItMaximized) {
    StartedProgram program(SW_SHOWMAXIMIZED);
    ASSERT_TRUE(program.started());
    const HWND form = program.form();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(waitUntil([form] { return IsZoomed(form) != FALSE; }));
    PostMessageA(form, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.exitCode(), 0u);
}

TEST(ShowState, MinimizedWithoutActivationLeavesOnlyTheTaskBarButton) {
    StartedProgram program(SW_SHOWMINNOACTIVE);
    ASSERT_TRUE(program.started());
    const HWND form = program.form();
    ASSERT_NE(form, nullptr);
    const HWND application = GetWindow(form, GW_OWNER);
    ASSERT_TRUE(waitUntil([application] { return IsIconic(application) != FALSE; }));
    EXPECT_FALSE(IsWindowVisible(form));

    // Restoring the button brings the window back in its normal state.
    PostMessageA(application, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(waitUntil([form] { return IsWindowVisible(form) != FALSE; }));
    EXPECT_FALSE(IsZoomed(form));
    RECT outer{};
    GetWindowRect(form, &outer);
    EXPECT_EQ(outer.left, design::formDesign.left);
    EXPECT_EQ(outer.top, design::formDesign.top);
    PostMessageA(form, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.exitCode(), 0u);
}

// A program file named beyond ASCII: its title is lowered by the rules of
// the ANSI code page, not only from A to Z.
TEST(ProgramFile, ItsNameIsLoweredByTheAnsiCodePage) {
    if (GetACP() != 1252) {
        GTEST_SKIP() << "needs the Western European ANSI code page, not " << GetACP();
    }
    const std::string original = programPath();
    const std::string copy = original.substr(0, original.rfind('\\') + 1) + "X\xC9Y.exe";
    ASSERT_TRUE(CopyFileA(original.c_str(), copy.c_str(), FALSE)) << copy;
    {
        StartedProgram program(SW_SHOWNORMAL, copy);
        ASSERT_TRUE(program.started()) << copy;
        const HWND form = program.form();
        ASSERT_NE(form, nullptr);
        char title[64] = {};
        GetWindowTextA(GetWindow(form, GW_OWNER), title, sizeof title);
        EXPECT_STREQ(title, "X\xE9y");
        PostMessageA(form, WM_CLOSE, 0, 0);
        EXPECT_EQ(program.exitCode(), 0u);
    }
    DeleteFileA(copy.c_str());
}

// The program file itself: the icon that the task bar shows for it, with the
// 32 x 32 16-colour image among its sizes, and the manifest that asks for the
// current look of the system's controls and for no DPI scaling by the system.
TEST(ProgramFile, CarriesItsIconAndManifest) {
    const HMODULE program = LoadLibraryExA(
        programPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(program, nullptr) << programPath();
    const HRSRC group = FindResourceA(program, "MAINICON", RT_GROUP_ICON);
    ASSERT_NE(group, nullptr);
    // The icon group's directory: a 6-byte header, then 14-byte entries.
    const auto* directory = static_cast<const BYTE*>(LockResource(LoadResource(program, group)));
    ASSERT_NE(directory, nullptr);
    const int count = directory[4] | (directory[5] << 8);
    bool has32x32x16 = false;
    for (int i = 0; i < count; ++i) {
        const BYTE* entry = directory + 6 + 14 * i;
        has32x32x16 = has32x32x16 || (entry[0] == 32 && entry[1] == 32 && entry[2] == 16);
    }
    EXPECT_TRUE(has32x32x16);

    const HRSRC manifest = FindResourceA(program, CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST);
    ASSERT_NE(manifest, nullptr);
    const std::string text(static_cast<const char*>(LockResource(LoadResource(program, manifest))),
                           SizeofResource(program, manifest));
    EXPECT_NE(text.find("Microsoft.Windows.Common-Controls"), std::string::npos);
    EXPECT_NE(text.find(">true</dpiAware>"), std::string::npos);
    FreeLibrary(program);
}

} // namespace
} // namespace vortela::wintest
