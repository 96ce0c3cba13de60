// The locale's decimal symbol on POSIX systems, read without touching the
// process locale (the GUI toolkit owns that).
#include "core/NumberText.h"

#include <langinfo.h>
#include <locale.h>
// Where newlocale and nl_langinfo_l are declared apart (older C libraries).
#if __has_include(<xlocale.h>)
#include <xlocale.h>
#endif

#include <cstring>

namespace vortela {

char localeDecimalSeparator() {
    // "" resolves LC_ALL, then LC_NUMERIC, then LANG, as setlocale would.
    locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (numeric == static_cast<locale_t>(0)) {
        return '.';
    }
    const char* symbol = nl_langinfo_l(RADIXCHAR, numeric);
    // A multi-byte symbol (any non-ASCII one in a UTF-8 locale) cannot be
    // written into an 8-bit display text.
    const char result = symbol != nullptr && std::strlen(symbol) == 1 ? symbol[0] : '.';
    freelocale(numeric);
    return result;
}

} // namespace vortela
