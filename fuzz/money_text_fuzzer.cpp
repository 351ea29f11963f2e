// The money edit box under both separators, and the thousands marks of the other windows. Arbitrary
// bytes as a box text: its value never fails and is finite, and its number text is always a number.
// The first 8 bytes as a double, and as a count of cents: what the box shows and what it offers for
// editing both read back as that value, the display form within its two decimals.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

#include "convert/float_to_text.h"
#include "convert/grouped_number.h"
#include "convert/money_text.h"
#include "convert/text_to_float.h"
#include "printable.h"

namespace {

// From here the display form is the general format's scientific notation, which reads back
// exactly.
constexpr double kMaskLimit = 1e18;
constexpr double kHalfCent = 0.005;
// Room, relative to the value, for the rounding of a decimal text back into a double.
constexpr double kReadBackSlack = 1e-15;
// Below this the half cent is decided on the value rounded to 15 significant digits, which may
// move it by half a unit of its 15th digit: at most 5e-15 of the value (1.004999999999995
// shows as 1.01).
constexpr double kFifteenDigitsDecide = 1e12;
constexpr double kFifteenDigitsSlack = 5e-15;

[[noreturn]] void Fail(const char* what, std::string_view text, char separator) {
  std::fprintf(stderr, "\n*** money_text: %s\n    text '%s', separator '%c'\n", what,
               fuzz::Printable(text).c_str(), separator);
  std::abort();
}

void CheckText(std::string_view text, char separator) {
  double value = 0;
  try {
    value = convert::BoxValue(text, separator);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "\n    %s\n", e.what());
    Fail("BoxValue throws", text, separator);
  }
  if (!std::isfinite(value)) Fail("BoxValue is not finite", text, separator);

  const std::string number = convert::NumberText(text, separator);
  const auto numberValue = convert::ParseAmount(number, separator);
  if (!numberValue) {
    std::fprintf(stderr, "\n    number text '%s'\n", fuzz::Printable(number).c_str());
    Fail("the number text is not a number", text, separator);
  }
  // Only a text that the box itself writes for a value, shown or edited, has that value; every
  // other text has the value of its number text.
  const auto own = convert::ParseAmount(text, separator);
  const bool written = own && (text == convert::EditForm(*own, separator) ||
                               text == convert::DisplayForm(*own, separator));
  const double expected = written ? *own : *numberValue;
  if (value != expected) {
    std::fprintf(stderr, "\n    BoxValue %a, expected %a\n", value, expected);
    Fail("BoxValue is neither the written value nor its number text's", text, separator);
  }

  // Thousands marks are taken out whole or the text is refused.
  const auto plain = convert::UngroupedText(text, separator);
  if (plain && plain->find(convert::GroupMark(separator)) != std::string::npos) {
    Fail("a thousands mark is left in the ungrouped text", text, separator);
  }
}

void CheckValue(double v, char separator) {
  const std::string display = convert::DisplayForm(v, separator);
  const double shown = convert::BoxValue(display, separator);
  // Worked out in extended precision, where the difference of two nearby doubles is exact.
  const long double off = std::fabs(static_cast<long double>(shown) - v);
  const double relative =
      kReadBackSlack + (std::fabs(v) < kFifteenDigitsDecide ? kFifteenDigitsSlack : 0.0);
  const bool close = std::fabs(v) >= kMaskLimit
                         ? shown == v
                         : off <= kHalfCent + relative * std::fabs(static_cast<long double>(v));
  if (!close) {
    std::fprintf(stderr, "\n    value %.17g (%a) shows as '%s', which reads back as %.17g\n", v, v,
                 fuzz::Printable(display).c_str(), shown);
    Fail("the display form does not read back as its value", display, separator);
  }

  // Written with thousands marks, the general format reads back as the same value.
  const std::string grouped =
      convert::GroupThousands(convert::FloatToText(v, separator), separator);
  if (convert::ParseGroupedAmount(grouped, separator) !=
      convert::ParseAmount(convert::FloatToText(v, separator), separator)) {
    Fail("a value with thousands marks does not read back as without", grouped, separator);
  }

  const std::string edit = convert::EditForm(v, separator);
  const double edited = convert::BoxValue(edit, separator);
  if (edited != v) {
    std::fprintf(stderr, "\n    value %.17g (%a) edits as '%s', which reads back as %.17g\n", v, v,
                 fuzz::Printable(edit).c_str(), edited);
    Fail("the edit form does not read back as its value", edit, separator);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  double v = 0;
  std::int64_t cents = 0;
  const bool haveValue = size >= sizeof v;
  if (haveValue) {
    std::memcpy(&v, data, sizeof v);
    std::memcpy(&cents, data, sizeof cents);
  }
  for (const char separator : {'.', ','}) {
    CheckText(text, separator);
    if (!haveValue) continue;
    if (std::isfinite(v)) CheckValue(v, separator);
    // The same bytes as a count of cents: amounts people enter, which raw bit patterns seldom
    // hit.
    CheckValue(static_cast<double>(cents) / 100.0, separator);
  }
  return 0;
}
