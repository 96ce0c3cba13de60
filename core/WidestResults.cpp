#include "core/WidestResults.h"

#include "core/NumberText.h"

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <utility>

namespace vortela {

namespace {

constexpr int significantDigits = 15;
// The fixed layout's smallest decimal exponent: 0.0001 is "0.0001".
constexpr int smallestFixedZeros = 3;

// How many digits the exponent of a value's scientific text has, as
// formatResult writes it.
std::size_t exponentDigits(double value) {
    const std::string text = formatResult(value, '.');
    const std::size_t e = text.find('E');
    if (e == std::string::npos) {
        return 0;
    }
    const std::size_t first = text[e + 1] == '-' ? e + 2 : e + 1;
    return text.size() - first;
}

} // namespace

std::vector<std::string> widestResults(char separator) {
    // The extremes of the results give the longest exponents either way.
    const std::size_t negativeExponent = exponentDigits(std::ldexp(1.0, -31));
    const std::size_t positiveExponent = exponentDigits(std::ldexp(1.0, 62));
    std::vector<std::string> texts;
    // Workaround gcc-wrestrict-string-sum: GCC 12 at -O2 and above takes
    // "-" + string + ... for an overlapping copy (-Wrestrict, an error in
    // the ci preset); the texts are appended piece by piece.
    //   Versions: GCC 12 (Debian 12's 12.2); the plain form is as good
    //     everywhere else, so nothing is guarded.
    //   Upstream: https://gcc.gnu.org/bugzilla/show_bug.cgi?id=105329
    //   No longer needed when: the ci preset builds these texts with "+"
    //     without a warning.
    const auto text = [&](std::initializer_list<std::string> pieces) {
        std::string t;
        for (const std::string& piece : pieces) {
            t += piece;
        }
        texts.push_back(std::move(t));
    };
    const std::string sep(1, separator);
    for (char digit = '1'; digit <= '9'; ++digit) {
        const std::string one(1, digit);
        const std::string fraction(significantDigits - 1, digit);
        text({"-0", sep, std::string(smallestFixedZeros, '0'),
              std::string(significantDigits, digit)});
        text({"-", one, sep, fraction, "E-", std::string(negativeExponent, digit)});
        text({"-", one, sep, fraction, "E", std::string(positiveExponent, digit)});
        text({"-", fraction, sep, one});
    }
    return texts;
}

} // namespace vortela
