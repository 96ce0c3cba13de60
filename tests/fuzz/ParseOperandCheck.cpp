// parseOperand accepts exactly the texts of the operand grammar, with the
// value the grammar gives, and rejects every other text with EConvertError
// "'<text>' is not a valid integer value", the text whole and unchanged.
//   "  0x1F" -> 31;  "-$1F" -> EConvertError "'-$1F' is not a valid integer value"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/ReferenceParse.h"

#include "core/Errors.h"
#include "core/NumberText.h"

#include <array>
#include <optional>

namespace vortela::fuzz {

// The reference reads the text first, so each outcome of parseOperand has something to be held
// against: a rejection must be expected and carry the exact message, a value must be expected and
// equal. Any other exception fails the check. A CheckFailure thrown inside one handler is not
// caught by the handlers after it, so it reaches runCheck as it is.
void checkParseOperand(Bytes input) {
    const std::string_view text = asText(input);
    const std::optional<std::int32_t> expected = referenceParseOperand(text);
    const std::string shown = "parseOperand(" + quoted(text) + ")";
    std::int32_t value = 0;
    try {
        value = parseOperand(text);
    } catch (const EConvertError& error) {
        if (expected) {
            throw CheckFailure(shown + " raised EConvertError, expected " +
                               std::to_string(*expected));
        }
        // Built from the view with its length, so a zero byte inside the text is kept and must
        // appear in the core's message too.
        const std::string message = "'" + std::string(text) + "' is not a valid integer value";
        if (error.message() != message) {
            throw CheckFailure(shown + " gave the message " + quoted(error.message()) +
                               ", expected " + quoted(message));
        }
        return;
    } catch (const Exception& error) {
        throw CheckFailure(shown + " raised " + error.className() + ", not EConvertError");
    } catch (const std::exception& error) {
        throw CheckFailure(shown + " raised a foreign exception: " + error.what());
    }
    // Reached only when parseOperand returned a value.
    if (!expected) {
        throw CheckFailure(shown + " accepted a text outside the grammar, as " +
                           std::to_string(value));
    }
    if (value != *expected) {
        throw CheckFailure(shown + " == " + std::to_string(value) + ", expected " +
                           std::to_string(*expected));
    }
}

namespace {

// The grammar's own characters with some near misses: '.', ',' and the tab belong to no operand,
// since the reference skips only spaces.
constexpr std::string_view kSoup = " +-0123456789abcdefABCDEFxX$.,E\t";

// A value near one of the edges the grammar cares about, or anywhere.
std::int64_t interestingNumber(std::mt19937_64& random) {
    // Held in 64 bits, because half of these edges do not fit the 32-bit result.
    constexpr std::array<std::int64_t, 8> edges = {
        0, 1, 2147483647, 2147483648, -2147483648LL, -2147483649LL, 4294967295LL, 4294967296LL};
    switch (below(random, 4)) {
    case 0:
        // Moves the edge by -2 to 2, so 2147483647 gives 2147483645 to 2147483649, on both sides
        // of the largest operand.
        return edges[belowIndex(random, edges.size())] +
               static_cast<std::int64_t>(below(random, 5)) - 2;
    case 1:
        return static_cast<std::int64_t>(below(random, 1000));
    case 2:
        return static_cast<std::int32_t>(random());
    default:
        // A shift by 0 to 63 spreads the numbers over all bit lengths; unshifted, nearly all would
        // be huge.
        return static_cast<std::int64_t>(random() >> below(random, 64));
    }
}

// A number written as the grammar writes numbers, often slightly wrong.
std::string numberText(std::mt19937_64& random) {
    const std::int64_t number = interestingNumber(random);
    std::string text(below(random, 4) == 0 ? belowIndex(random, 4) : 0, ' ');
    const bool hex = below(random, 3) == 0;
    if (hex) {
        // A sign before a hex prefix is outside the grammar, so these texts must be rejected.
        if (below(random, 8) == 0) {
            text += below(random, 2) == 0 ? "-" : "+";
        }
        constexpr std::array<std::string_view, 5> prefixes = {"$", "x", "X", "0x", "0X"};
        text += prefixes[belowIndex(random, prefixes.size())];
    } else if (number < 0) {
        text += '-';
    } else if (below(random, 6) == 0) {
        text += '+';
    }
    // Up to 11 extra zeros leave the value as it was but make the text longer than any operand
    // needs.
    text += std::string(below(random, 3) == 0 ? belowIndex(random, 12) : 0, '0');
    // Most hex numbers are cut to 32 bits, so -1 is written ffffffff and reads back as -1; one in
    // four keeps 64 bits, and ffffffffffffffff must be rejected. For decimals the sign is already
    // written, and the unsigned subtraction gives the magnitude even of the lowest 64-bit number.
    const std::uint64_t magnitude =
        hex ? static_cast<std::uint64_t>(number) & (below(random, 4) == 0 ? ~0ULL : 0xFFFFFFFFULL)
            : (number < 0 ? 0 - static_cast<std::uint64_t>(number)
                          : static_cast<std::uint64_t>(number));
    constexpr char digits[] = "0123456789abcdef";
    std::string body;
    std::uint64_t rest = magnitude;
    // Digits come lowest first and go in at the front: 26 in hex gives "a", then "1a". The test
    // stands at the end so that zero still writes "0".
    do {
        const char digit = digits[rest % (hex ? 16 : 10)];
        body.insert(body.begin(), hex && below(random, 2) == 0 && digit >= 'a'
                                      ? static_cast<char>(digit - 'a' + 'A')
                                      : digit);
        rest /= hex ? 16 : 10;
    } while (rest != 0);
    text += body;
    if (below(random, 4) == 0) {
        // One slip: a character changed, dropped or added.
        const std::size_t at = belowIndex(random, text.size() + 1);
        const char c = kSoup[belowIndex(random, kSoup.size())];
        switch (below(random, 3)) {
        case 0:
            if (at < text.size()) {
                text[at] = c;
            }
            break;
        case 1:
            if (at < text.size()) {
                text.erase(at, 1);
            }
            break;
        default:
            text.insert(at, 1, c);
            break;
        }
    }
    return text;
}

} // namespace

// Half of the inputs are written numbers, a quarter are grammar characters in random order and a
// quarter are arbitrary bytes. Both random kinds can have length 0, which covers the empty text.
std::vector<std::uint8_t> randomParseOperandInput(std::mt19937_64& random) {
    std::string text;
    switch (below(random, 4)) {
    case 0: {
        const std::size_t length = belowIndex(random, 14);
        for (std::size_t i = 0; i < length; ++i) {
            text += kSoup[belowIndex(random, kSoup.size())];
        }
        break;
    }
    case 1: {
        const std::size_t length = belowIndex(random, 12);
        for (std::size_t i = 0; i < length; ++i) {
            text += static_cast<char>(random());
        }
        break;
    }
    default:
        text = numberText(random);
        break;
    }
    return {text.begin(), text.end()};
}

} // namespace vortela::fuzz
