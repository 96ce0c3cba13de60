// parseOperand: which display texts read as a 32-bit operand, and the message
// of the EConvertError raised for every other text.
//
// Each row is a text and either its value or "fails"; a failing text must be
// quoted whole and unchanged in the message:
//   "3.51" -> EConvertError "'3.51' is not a valid integer value"
#include "core/Errors.h"
#include "core/NumberText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

using vortela::parseOperand;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct ParseCase {
    std::string_view text;
    std::optional<std::int32_t> value; // nullopt: must fail
};

std::string expectedMessage(std::string_view text) {
    // Appended piece by piece.
    // Workaround gcc-wrestrict-short-literal: GCC 12 at -O2 and above takes
    // "'" + string for an overlapping copy (-Wrestrict, an error in the ci
    // preset).
    //   Versions: GCC 12 (Debian 12's 12.2); the plain form is as good
    //     everywhere else, so nothing is guarded.
    //   Upstream: https://gcc.gnu.org/bugzilla/show_bug.cgi?id=105329
    //   No longer needed when: the ci preset builds "'" + std::string(text)
    //     + "' is not a valid integer value" without a warning.
    std::string message(1, '\'');
    message.append(text);
    message.append("' is not a valid integer value");
    return message;
}

std::string describe(std::string_view text) {
    return "text [" + std::string(text) + "] (" + std::to_string(text.size()) + " bytes)";
}

// Checks one row: the value, or an EConvertError whose message quotes the text.
void expectParse(const ParseCase& row) {
    SCOPED_TRACE(describe(row.text));
    if (row.value) {
        try {
            EXPECT_EQ(parseOperand(row.text), *row.value);
        } catch (const vortela::Exception& e) {
            ADD_FAILURE() << "unexpected " << e.className() << ": " << e.message();
        }
        return;
    }
    try {
        const std::int32_t value = parseOperand(row.text);
        ADD_FAILURE() << "expected EConvertError, got " << value;
    } catch (const vortela::EConvertError& e) {
        EXPECT_EQ(e.message(), expectedMessage(row.text));
        EXPECT_STREQ(e.className(), "EConvertError");
    } catch (const vortela::Exception& e) {
        ADD_FAILURE() << "expected EConvertError, got " << e.className() << ": " << e.message();
    }
}

// The reader's rules, one row per rule: blanks, both forms, the range and
// what may not follow the digits.
constexpr ParseCase kRuleTable[] = {
    {"0", 0},
    {"7", 7},
    {"-41", -41},
    {"-0", 0},
    {"+7", 7},
    {"   12", 12},
    {"12 ", std::nullopt},
    {"", std::nullopt},
    {"00000000002147483647", kMax},
    {"2147483647", kMax},
    {"2147483648", std::nullopt},
    {"-2147483648", kMin},
    {"-2147483649", std::nullopt},
    {"99999999999", std::nullopt},
    {"$7FFFFFFF", kMax},
    {"$80000000", kMin},
    {"$ffffffff", -1},
    {"x1F", 31},
    {"X1f", 31},
    {"0x1F", 31},
    {"0X1F", 31},
    {"$000000001", 1},
    {"$100000000", std::nullopt},
    {"$", std::nullopt},
    {"0x", std::nullopt},
    {"-$1F", std::nullopt},
    {"+0x1F", std::nullopt},
    {"3.51", std::nullopt},
    {"3,51", std::nullopt},
    {"1E151", std::nullopt},
    {"-4.6116860162799E181", std::nullopt},
    {"\t5", std::nullopt},
};

TEST(ParseOperand, RuleTable) {
    for (const ParseCase& row : kRuleTable) {
        expectParse(row);
    }
}

// Texts around the rules: range limits in both forms, leading zeros, signs,
// prefixes and the characters that may not follow the digits. Overlong
// numbers are chosen so that a reader which lets its accumulator wrap would
// land back inside the range.
constexpr ParseCase kEdgeTable[] = {
    // Blanks: only code 32 before the number, nothing after it.
    {"  -5", -5},
    {"  +5", 5},
    {"   $10", 16},
    {"   ", std::nullopt},
    {" 1 2", std::nullopt},
    {"- 5", std::nullopt},
    {"\n5", std::nullopt},
    {"\xA0"
     "5",
     std::nullopt},
    {"5\t", std::nullopt},
    {std::string_view("5\0", 2), std::nullopt},
    // Decimal range: eleven or more significant digits always fail.
    {"-2147483647", -kMax},
    {"-0000000002147483648", kMin},
    {"+2147483647", kMax},
    {"+2147483648", std::nullopt},
    {"4294967296", std::nullopt},
    {"4294967297", std::nullopt},
    {"10000000000", std::nullopt},
    {"-10000000000", std::nullopt},
    {"00012345678901", std::nullopt},
    {"18446744073709551617", std::nullopt},
    {"-18446744073709551615", std::nullopt},
    {"00000000000000000000000000000000000000007", 7},
    {"-00", 0},
    {"+0", 0},
    // Signs and stray characters.
    {"+", std::nullopt},
    {"-", std::nullopt},
    {"--5", std::nullopt},
    {"+-5", std::nullopt},
    {"-+5", std::nullopt},
    {"5-", std::nullopt},
    {"1e5", std::nullopt},
    {"3.", std::nullopt},
    {".5", std::nullopt},
    {"1F", std::nullopt},
    // Hexadecimal: the 32-bit pattern taken as signed, at most eight
    // significant digits, leading zeros free, never after a sign.
    {"$0", 0},
    {"0x0", 0},
    {"$FFFFFFFF", -1},
    {"0xFFFFFFFF", -1},
    {"X80000000", kMin},
    {"x7fffffff", kMax},
    {"$aBcDeF12", static_cast<std::int32_t>(0xABCDEF12u - 0x100000000ll)},
    {"0x00000000000000000FFFFFFFF", -1},
    {"$FFFFFFFFF", std::nullopt},
    {"x123456789", std::nullopt},
    {"$10000000000000001", std::nullopt},
    {"x", std::nullopt},
    {"X", std::nullopt},
    {"0X", std::nullopt},
    {"$$1", std::nullopt},
    {"0x$1", std::nullopt},
    {"$-1", std::nullopt},
    {"$1G", std::nullopt},
    {"$1 ", std::nullopt},
    {"00x1F", std::nullopt},
    {"-x1", std::nullopt},
    {"+X1", std::nullopt},
    {"-0x1F", std::nullopt},
    {"+$0", std::nullopt},
    // A result on the display with a digit typed behind it.
    {"1E157", std::nullopt},
    {"4.61168601413242E187", std::nullopt},
    {"0.53", std::nullopt},
    {"42949672961", std::nullopt},
};

TEST(ParseOperand, EdgeTable) {
    for (const ParseCase& row : kEdgeTable) {
        expectParse(row);
    }
}

// The message quotes the text as it is: blanks kept, quotes and percent signs
// not treated specially, nothing cut from a long text.
TEST(ParseOperand, MessageQuotesWholeText) {
    const std::string longText = std::string(300, '9') + ".5";
    const std::string texts[] = {
        "",        "   3.51",
        "3.51   ", "it's",
        "''",      "%s",
        "%d%n%%",  "12 ",
        "\t5",     "\xE9\xFF",
        "1E151",   "-4.6116860162799E181",
        longText,  std::string(1000, ' ') + "x",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(describe(text));
        try {
            (void)parseOperand(text);
            ADD_FAILURE() << "expected EConvertError";
        } catch (const vortela::EConvertError& e) {
            EXPECT_EQ(e.message(), expectedMessage(text));
        }
    }
}

// The reader uses no locale state: a comma as the decimal symbol of results
// does not make "3,5" or "3.5" readable.
TEST(ParseOperand, IgnoresDecimalSeparator) {
    const char saved = vortela::decimalSeparator;
    vortela::decimalSeparator = ',';
    EXPECT_THROW((void)parseOperand("3,5"), vortela::EConvertError);
    EXPECT_THROW((void)parseOperand("3.5"), vortela::EConvertError);
    EXPECT_EQ(parseOperand("35"), 35);
    vortela::decimalSeparator = saved;
}

} // namespace
