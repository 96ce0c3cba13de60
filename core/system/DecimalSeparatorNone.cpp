// A system without a locale to ask: the decimal symbol stays ".".
#include "core/NumberText.h"

namespace vortela {

char localeDecimalSeparator() {
    return '.';
}

} // namespace vortela
