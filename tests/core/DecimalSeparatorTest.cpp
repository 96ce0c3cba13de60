// The decimal symbol comes from the numeric locale that the environment
// selects (POSIX) or from the thread's locale (Windows), read without changing
// the process locale. The POSIX test locales are compiled into
// VORTELA_TEST_LOCALE_DIR by tests/locale/make-test-locales; Windows has its
// locales built in. (tests/windows checks a user's own, longer symbol.)
#include "core/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#endif

#if !defined(_WIN32)

namespace vortela {
namespace {

class LocaleEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(VORTELA_TEST_LOCALE_DIR "/de_DE.UTF-8/LC_NUMERIC"))
            << "the test locales are missing: run through ctest, whose make_test_locales "
               "fixture compiles them into "
            << VORTELA_TEST_LOCALE_DIR;
        ::setenv("LOCPATH", VORTELA_TEST_LOCALE_DIR, 1);
        savedSeparator_ = decimalSeparator;
    }
    void TearDown() override {
        for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
            ::unsetenv(name);
        }
        decimalSeparator = savedSeparator_;
    }
    static void set(const char* name, const char* value) {
        if (value == nullptr) {
            ::unsetenv(name);
        } else {
            ::setenv(name, value, 1);
        }
    }

private:
    char savedSeparator_ = '.';
};

struct LocaleRow {
    const char* lcAll;
    const char* lcNumeric;
    const char* lang;
    char expected;
};

TEST_F(LocaleEnvironment, SymbolFollowsTheEnvironmentsPrecedence) {
    const LocaleRow rows[] = {
        {nullptr, nullptr, nullptr, '.'},
        {nullptr, nullptr, "de_DE.UTF-8", ','},
        {nullptr, nullptr, "de_DE.ISO-8859-1", ','},
        {nullptr, nullptr, "en_US.UTF-8", '.'},
        {nullptr, "de_DE.UTF-8", "en_US.UTF-8", ','},
        {nullptr, "en_US.UTF-8", "de_DE.UTF-8", '.'},
        {"en_US.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8", '.'},
        {"de_DE.UTF-8", "en_US.UTF-8", nullptr, ','},
        // A two-byte symbol cannot go into an 8-bit display text.
        {nullptr, nullptr, "xx_MB.UTF-8", '.'},
        // A locale that does not exist gives the default.
        {nullptr, nullptr, "zz_ZZ.UTF-8", '.'},
        {"C", nullptr, "de_DE.UTF-8", '.'},
    };
    for (const LocaleRow& r : rows) {
        set("LC_ALL", r.lcAll);
        set("LC_NUMERIC", r.lcNumeric);
        set("LANG", r.lang);
        EXPECT_EQ(localeDecimalSeparator(), r.expected)
            << "LC_ALL=" << (r.lcAll ? r.lcAll : "")
            << " LC_NUMERIC=" << (r.lcNumeric ? r.lcNumeric : "")
            << " LANG=" << (r.lang ? r.lang : "");
    }
}

TEST_F(LocaleEnvironment, ReadingStoresTheSymbolAndLeavesTheProcessLocale) {
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    set("LANG", "de_DE.UTF-8");
    readDecimalSeparator();
    EXPECT_EQ(decimalSeparator, ',');
    EXPECT_EQ(formatResult(3.5), "3,5");
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), before);
}

TEST_F(LocaleEnvironment, ConversionsIgnoreTheProcessLocale) {
    // The GUI toolkit sets the process locale; results must not change.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    EXPECT_EQ(formatResult(3.5, '.'), "3.5");
    EXPECT_EQ(formatResult(1e300, '.'), "1E300");
    EXPECT_EQ(formatResult(-1.5e-300, '.'), "-1.5E-300");
    EXPECT_EQ(parseOperand("-41"), -41);
    std::setlocale(LC_ALL, "C");
}

} // namespace
} // namespace vortela

#else

namespace vortela {
namespace {

class ThreadLocale : public ::testing::Test {
protected:
    void SetUp() override {
        savedLocale_ = GetThreadLocale();
        savedSeparator_ = decimalSeparator;
    }
    void TearDown() override {
        SetThreadLocale(savedLocale_);
        std::setlocale(LC_ALL, "C");
        decimalSeparator = savedSeparator_;
    }

private:
    LCID savedLocale_ = 0;
    char savedSeparator_ = '.';
};

struct ThreadLocaleRow {
    const char* name;
    LANGID language;
    char expected;
};

TEST_F(ThreadLocale, SymbolFollowsTheThreadsLocale) {
    const ThreadLocaleRow rows[] = {
        {"de-DE", MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), ','},
        {"fr-FR", MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH), ','},
        {"en-US", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), '.'},
    };
    for (const ThreadLocaleRow& r : rows) {
        ASSERT_TRUE(SetThreadLocale(MAKELCID(r.language, SORT_DEFAULT))) << r.name;
        readDecimalSeparator();
        EXPECT_EQ(decimalSeparator, r.expected) << r.name;
    }
}

TEST_F(ThreadLocale, ConversionsIgnoreTheProcessLocale) {
    // The window may set the C library's locale and the thread's; results
    // with a given symbol must not change.
    ASSERT_TRUE(SetThreadLocale(MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT)));
    ASSERT_NE(std::setlocale(LC_ALL, "German_Germany.1252"), nullptr);
    EXPECT_EQ(formatResult(3.5, '.'), "3.5");
    EXPECT_EQ(formatResult(-1.5e-300, '.'), "-1.5E-300");
    EXPECT_EQ(parseOperand("-41"), -41);
}

} // namespace
} // namespace vortela

#endif
