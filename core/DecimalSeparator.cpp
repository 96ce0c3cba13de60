// The decimal symbol: the one global that formatResult reads. Where it comes
// from, the user's locale, is the operating system's business: one file per
// system in core/system/, of which the build takes the target's.
#include "core/NumberText.h"

namespace vortela {

char decimalSeparator = '.';

void readDecimalSeparator() {
    decimalSeparator = localeDecimalSeparator();
}

} // namespace vortela
