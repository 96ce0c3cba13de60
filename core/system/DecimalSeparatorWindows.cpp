// The locale's decimal symbol on Windows: the calling thread's locale.
#include "core/NumberText.h"

#include <windows.h>

namespace vortela {

char localeDecimalSeparator() {
    // One character and its terminator: a longer symbol makes the call fail.
    char buffer[2] = {};
    if (GetLocaleInfoA(GetThreadLocale(), LOCALE_SDECIMAL, buffer, 2) == 0) {
        return '.';
    }
    return buffer[0];
}

} // namespace vortela
