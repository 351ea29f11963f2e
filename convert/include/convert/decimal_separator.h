#pragma once

#include <string_view>

namespace convert {

// The decimal separator of a POSIX locale name such as "de_DE.UTF-8" or "fr_CH@euro": ',' for a
// language and territory that write a decimal comma, '.' for C, POSIX, English and any name that
// says nothing known. Worked out from the name alone, so the locale need not be installed.
char DecimalSeparatorForLocale(std::string_view localeName);

// The separator of the user's regional settings: the first non-empty of LC_ALL, LC_NUMERIC and
// LANG decides. Read once at start-up and handed to everything that converts numbers.
char RegionalDecimalSeparator();

}  // namespace convert
