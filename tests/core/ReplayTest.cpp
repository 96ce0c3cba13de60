// The calc-replay transcript format, which scripts and randomised checks
// read back.
#include "tools/calc-replay/Replay.h"

#include "core/NumberText.h"

#include <gtest/gtest.h>

namespace vortela::replay {
namespace {

TEST(ReplayFormat, ExampleTranscript) {
    // The fourth key divides 7 by 2. The digit typed next is appended to the result, giving 3.51,
    // which + cannot read as an operand: the error fills the last field and the display stays as
    // it was.
    EXPECT_EQ(replayText("7 / 2 = 1 +\n"),
              "7\t7\t=,+,-,X,/,CE\t\n"
              "/\t0\t=,+,-,X,/,CE\t\n"
              "2\t2\t=,+,-,X,/,CE\t\n"
              "=\t3.5\tCE\t\n"
              "1\t3.51\t=,+,-,X,/,CE\t\n"
              "+\t3.51\t=,+,-,X,/,CE\tEConvertError: '3.51' is not a valid integer value\n"
              "\n");
}

TEST(ReplayFormat, DisabledKeysDoNothingAndSaySo) {
    // A fresh calculator refuses = and CE. The 0 is accepted but enables neither, so CE is still
    // refused after it.
    EXPECT_EQ(replayText("= 0 CE\n"), "=\t0\tnone\tdisabled\n"
                                      "0\t0\tnone\t\n"
                                      "CE\t0\tnone\tdisabled\n"
                                      "\n");
}

TEST(ReplayFormat, EachLineStartsAFreshCalculator) {
    // The last display is 6 and not 56, so nothing carries over. An empty line still yields its
    // blank line, and the carriage return is not taken for a key.
    EXPECT_EQ(replayText("5\n\n6\r\n"), "5\t5\t=,+,-,X,/,CE\t\n\n"
                                        "\n"
                                        "6\t6\t=,+,-,X,/,CE\t\n\n");
}

TEST(ReplayFormat, ResultsUseTheGlobalSeparator) {
    const char saved = decimalSeparator;
    decimalSeparator = ',';
    const std::string out = replayText("1 / 8 =");
    // Restored before the check, which needs only the finished text.
    decimalSeparator = saved;
    EXPECT_NE(out.find("=\t0,125\tCE\t\n"), std::string::npos) << out;
}

TEST(ReplayParse, TokensAreCaptionsBetweenBlanks) {
    struct Row {
        const char* line;
        std::size_t keys;
        const char* badToken; // nullptr: accepted
    };
    // Tokens must match a caption whole and in its exact case: "12" is not split into two digits,
    // "ce" is refused, and "7 +2" stops at "+2".
    const Row rows[] = {
        {"", 0, nullptr},          {"   ", 0, nullptr}, {"1 + 2 = CE X / -", 8, nullptr},
        {"\t7  \t8 ", 2, nullptr}, {"12", 0, "12"},     {"7 x 2", 1, "x"},
        {"7 * 2", 1, "*"},         {"ce", 0, "ce"},     {"7 +2", 1, "+2"},
    };
    for (const Row& r : rows) {
        std::vector<CalcKey> keys;
        const auto bad = parseKeyLine(r.line, keys);
        if (r.badToken == nullptr) {
            EXPECT_FALSE(bad.has_value()) << r.line;
            EXPECT_EQ(keys.size(), r.keys) << r.line;
        } else {
            // Ends the test on failure, so that the next line never dereferences an empty
            // optional.
            ASSERT_TRUE(bad.has_value()) << r.line;
            EXPECT_EQ(*bad, r.badToken);
        }
    }
}

} // namespace
} // namespace vortela::replay
