#include "convert/decimal_separator.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string_view>

namespace convert {
namespace {

// Languages whose usual number format has a decimal comma.
constexpr std::string_view kCommaLanguages[] = {
    "af", "az", "be", "bg", "bs", "ca", "cs", "da", "de", "el", "es", "et", "eu", "fi", "fo", "fr",
    "gl", "hr", "hu", "hy", "id", "is", "it", "ka", "kk", "ky", "lt", "lv", "mk", "mn", "nb", "nl",
    "nn", "no", "pl", "pt", "ro", "ru", "sk", "sl", "sq", "sr", "sv", "tr", "uk", "vi"};

// Territories where these languages write a decimal point after all.
constexpr std::string_view kPointExceptions[] = {"de_CH", "de_LI", "it_CH", "es_MX",
                                                 "es_US", "es_PR", "es_DO", "es_GT"};

}  // namespace

char DecimalSeparatorForLocale(std::string_view localeName) {
  // "language[_territory][.codeset][@modifier]"
  const auto end = localeName.find_first_of(".@");
  const std::string_view base = localeName.substr(0, end);
  const std::string_view language = base.substr(0, base.find('_'));
  const bool commaLanguage = std::find(std::begin(kCommaLanguages), std::end(kCommaLanguages),
                                       language) != std::end(kCommaLanguages);
  const bool pointTerritory = std::find(std::begin(kPointExceptions), std::end(kPointExceptions),
                                        base) != std::end(kPointExceptions);
  return commaLanguage && !pointTerritory ? ',' : '.';
}

char RegionalDecimalSeparator() {
  for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return DecimalSeparatorForLocale(value);
  }
  return '.';
}

}  // namespace convert
