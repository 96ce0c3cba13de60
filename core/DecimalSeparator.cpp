// The decimal symbol: the one global that formatResult reads, and where it
// comes from, the user's locale, read without touching the process locale
// (the GUI toolkit owns that).
#include "core/NumberText.h"

#if defined(_WIN32)
#include <windows.h>
#elif defined(__unix__) || defined(__APPLE__)
#include <langinfo.h>
#include <locale.h>
#if defined(__APPLE__)
#include <xlocale.h>
#endif
#endif

#include <cstring>

namespace vortela {

char decimalSeparator = '.';

char localeDecimalSeparator() {
#if defined(_WIN32)
    // One character and its terminator: a longer symbol makes the call fail.
    char buffer[2] = {};
    if (GetLocaleInfoA(GetThreadLocale(), LOCALE_SDECIMAL, buffer, 2) == 0) {
        return '.';
    }
    return buffer[0];
#elif defined(__unix__) || defined(__APPLE__)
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
#else
    return '.';
#endif
}

void readDecimalSeparator() {
    decimalSeparator = localeDecimalSeparator();
}

} // namespace vortela
