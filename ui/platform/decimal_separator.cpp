#include "ui/platform/decimal_separator.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cstring>
#include <langinfo.h>
#include <locale.h>
#ifdef __APPLE__
#include <xlocale.h>
#endif
#endif

namespace airintake::ui {
namespace {

constexpr char kFullStop = '.';

} // namespace

#ifdef _WIN32

char readUserDecimalSeparator() {
    // Room for a one-character symbol, its terminator and one more, so that a
    // longer symbol is seen as longer rather than as a failed call.
    wchar_t symbol[3] = {};
    const int written = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 3);
    if (written != 2 || symbol[0] == L'\0' || symbol[0] > 0x7F) {
        return kFullStop;
    }
    return static_cast<char>(symbol[0]);
}

#else

char readUserDecimalSeparator() {
    // A private locale object built from the environment (LC_ALL, LC_NUMERIC,
    // LANG): setlocale or uselocale would change what every other part of the
    // process, and any thread in it, sees.
    const locale_t userLocale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (userLocale == static_cast<locale_t>(0)) {
        return kFullStop; // e.g. the environment names a locale that is not installed
    }
    // In an 8-bit locale a single byte can be a non-ASCII symbol (U+066B as
    // 0xAE): it would show as a replacement character and could not be typed.
    const char* symbol = nl_langinfo_l(RADIXCHAR, userLocale);
    const bool oneAscii = symbol != nullptr && std::strlen(symbol) == 1 &&
                          static_cast<unsigned char>(symbol[0]) <= 0x7F;
    const char separator = oneAscii ? symbol[0] : kFullStop;
    freelocale(userLocale);
    return separator;
}

#endif

} // namespace airintake::ui
