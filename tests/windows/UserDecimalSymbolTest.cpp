// Windows lets a user set any decimal symbol for their locale, longer ones
// too; localeDecimalSeparator takes one of exactly one character and gives
// "." for any other:
//   user's symbol ";"  -> ';'
//   user's symbol ",," -> '.'
// Setting it changes that Windows user's settings for every program, so the
// test runs only with VORTELA_SCRATCH_WINDOWS_USER=1, which ctest sets under
// Wine, whose user is the build tree's own, and puts the symbol back after.
#include "core/NumberText.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>

namespace vortela {
namespace {

class UserDecimalSymbol : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("VORTELA_SCRATCH_WINDOWS_USER") == nullptr) {
            GTEST_SKIP() << "changes the Windows user's own decimal symbol; set "
                            "VORTELA_SCRATCH_WINDOWS_USER=1 where that user is a scratch one";
        }
        ASSERT_NE(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_, sizeof saved_), 0);
        savedThreadLocale_ = GetThreadLocale();
        // The user's settings apply to their own default locale only.
        ASSERT_TRUE(SetThreadLocale(GetUserDefaultLCID()));
        restore_ = true;
    }
    void TearDown() override {
        if (restore_) {
            EXPECT_TRUE(SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_));
            SetThreadLocale(savedThreadLocale_);
        }
    }

private:
    char saved_[16] = {};
    LCID savedThreadLocale_ = 0;
    bool restore_ = false;
};

TEST_F(UserDecimalSymbol, OnlyASingleCharacterIsTaken) {
    ASSERT_TRUE(SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, ";"));
    EXPECT_EQ(localeDecimalSeparator(), ';');
    ASSERT_TRUE(SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, ",,"));
    EXPECT_EQ(localeDecimalSeparator(), '.');
}

} // namespace
} // namespace vortela
