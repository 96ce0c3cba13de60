// The error classes: which handlers catch each class, the fixed messages, the
// class names, and the message of invalidIntegerError.
//
//   throw EZeroDivide();  // caught as EMathError, EExternal and Exception,
//                         // message "Floating point division by zero"
#include "core/Errors.h"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace {

using namespace vortela;

// The type of the exception thrown by raise selects the clause, so the result tells whether a
// handler for Handler would catch it. The catch-all turns a mismatch into false instead of letting
// it end the test. With EOverflow thrown, the table expects true for EMathError and false for
// EZeroDivide.
template <class Handler>
bool caughtAs(const std::function<void()>& raise) {
    try {
        raise();
    } catch (const Handler&) {
        return true;
    } catch (...) {
        return false;
    }
    // Reached when raise returns without throwing, which counts as not caught.
    return false;
}

// A catch clause needs its type at compile time, so each handler is its own instantiation of
// caughtAs, held behind one common signature that a loop can call.
struct HandlerProbe {
    const char* name;
    bool (*catches)(const std::function<void()>&);
};

// The names must be spelled as in ClassCase::caughtBy, because the two are matched as text. A
// class without a row here is not probed, even if caughtBy lists it.
const HandlerProbe kHandlers[] = {
    {"std::exception", &caughtAs<std::exception>}, {"Exception", &caughtAs<Exception>},
    {"EConvertError", &caughtAs<EConvertError>},   {"EExternal", &caughtAs<EExternal>},
    {"EMathError", &caughtAs<EMathError>},         {"EInvalidOp", &caughtAs<EInvalidOp>},
    {"EZeroDivide", &caughtAs<EZeroDivide>},       {"EOverflow", &caughtAs<EOverflow>},
    {"EUnderflow", &caughtAs<EUnderflow>},
};

struct ClassCase {
    const char* className;
    // Called again for each probe and each check, so it must throw a fresh exception every time.
    std::function<void()> raise;
    const char* message;
    // Every handler that must catch it, separated by blanks.
    std::string_view caughtBy;
};

// The last row throws what invalidIntegerError returns. A throw uses the static type of its
// operand, so this row also shows that the function returns an EConvertError and not a base class.
const ClassCase kClassTree[] = {
    {"Exception", [] { throw Exception("any text"); }, "any text", "std::exception Exception"},
    {"EConvertError", [] { throw EConvertError("bad text"); }, "bad text",
     "std::exception Exception EConvertError"},
    {"EExternal", [] { throw EExternal("fault"); }, "fault", "std::exception Exception EExternal"},
    {"EMathError", [] { throw EMathError("math"); }, "math",
     "std::exception Exception EExternal EMathError"},
    {"EInvalidOp", [] { throw EInvalidOp(); }, "Invalid floating point operation",
     "std::exception Exception EExternal EMathError EInvalidOp"},
    {"EZeroDivide", [] { throw EZeroDivide(); }, "Floating point division by zero",
     "std::exception Exception EExternal EMathError EZeroDivide"},
    {"EOverflow", [] { throw EOverflow(); }, "Floating point overflow",
     "std::exception Exception EExternal EMathError EOverflow"},
    {"EUnderflow", [] { throw EUnderflow(); }, "Floating point underflow",
     "std::exception Exception EExternal EMathError EUnderflow"},
    {"EConvertError", [] { throw invalidIntegerError("2.5"); },
     "'2.5' is not a valid integer value", "std::exception Exception EConvertError"},
};

// Compares word by word from the front: for "Exception" in "std::exception Exception" the first
// word differs, the list shrinks to "Exception", and that matches. An empty list gives false.
bool listed(std::string_view list, std::string_view name) {
    while (!list.empty()) {
        const std::size_t end = list.find(' ');
        if (list.substr(0, end) == name) {
            return true;
        }
        // After the last word end is npos, and end + 1 would wrap to 0, leaving the list unchanged
        // and the loop endless.
        list = end == std::string_view::npos ? std::string_view{} : list.substr(end + 1);
    }
    return false;
}

TEST(Errors, EachClassIsCaughtByItsBasesOnly) {
    for (const ClassCase& row : kClassTree) {
        // The message identifies the row, since two rows share the class name EConvertError.
        SCOPED_TRACE(row.message);
        for (const HandlerProbe& handler : kHandlers) {
            // Equality checks both directions: a listed handler must catch, and an unlisted one
            // must not.
            EXPECT_EQ(handler.catches(row.raise), listed(row.caughtBy, handler.name))
                << "handler " << handler.name;
        }
    }
}

// Whatever handler catches it, the error keeps its own class name and its
// message, and what() is that message.
TEST(Errors, ClassNameAndMessageSurviveTheCatch) {
    for (const ClassCase& row : kClassTree) {
        SCOPED_TRACE(row.message);
        try {
            row.raise();
            // Without this, a raise that returned normally would skip the checks in the handler
            // and pass unnoticed.
            ADD_FAILURE() << "nothing thrown";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.className(), row.className);
            EXPECT_EQ(e.message(), row.message);
        }
        // Thrown a second time because through std::exception only what() is available, which must
        // give the same text.
        try {
            row.raise();
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), row.message);
        }
    }
}

// The fixed messages carry no full stop: the error box adds one.
TEST(Errors, FixedMessages) {
    struct Fixed {
        std::string_view defaultMessage;
        // An owned string, since the error objects it is read from are temporaries that are gone
        // once the table is built.
        std::string message;
        const char* expected;
    };
    const Fixed fixed[] = {
        {EInvalidOp::defaultMessage, EInvalidOp().message(), "Invalid floating point operation"},
        {EZeroDivide::defaultMessage, EZeroDivide().message(), "Floating point division by zero"},
        {EOverflow::defaultMessage, EOverflow().message(), "Floating point overflow"},
        {EUnderflow::defaultMessage, EUnderflow().message(), "Floating point underflow"},
    };
    for (const Fixed& row : fixed) {
        SCOPED_TRACE(row.expected);
        EXPECT_EQ(row.defaultMessage, row.expected);
        EXPECT_EQ(row.message, row.expected);
    }
}

// The text goes into the pattern whole and unchanged: no trimming, no
// shortening, no escaping of quotes, no format directives acted on.
TEST(Errors, InvalidIntegerErrorMessage) {
    const std::string longText(500, '7');
    // Joined from pieces because a literal "1\02" would read \02 as one octal escape, and a string
    // built from a char pointer ends at the first NUL.
    const std::string withNul = std::string("1") + '\0' + "2";
    struct Quoted {
        std::string text;
        std::string message;
    };
    const Quoted quoted[] = {
        {"3.51", "'3.51' is not a valid integer value"},
        {"2.5", "'2.5' is not a valid integer value"},
        {"", "'' is not a valid integer value"},
        {"   12 ", "'   12 ' is not a valid integer value"},
        {"it's", "'it's' is not a valid integer value"},
        {"%s%d", "'%s%d' is not a valid integer value"},
        {"\xE9t\xE9", "'\xE9t\xE9' is not a valid integer value"},
        {withNul, "'" + withNul + "' is not a valid integer value"},
        {longText, "'" + longText + "' is not a valid integer value"},
    };
    for (const Quoted& row : quoted) {
        SCOPED_TRACE(row.message);
        const EConvertError error = invalidIntegerError(row.text);
        // Compares whole strings including their length, so the text behind the embedded NUL
        // counts too.
        EXPECT_EQ(error.message(), row.message);
        EXPECT_STREQ(error.className(), "EConvertError");
    }
}

} // namespace
