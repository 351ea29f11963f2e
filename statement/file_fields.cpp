#include "file_fields.h"

#include <algorithm>
#include <array>
#include <bit>
#include <iterator>
#include <vector>

#include "fees/laws.h"
#include "statement/statement_file.h"

namespace statement::fields {
namespace {

// A field of the file, or, without a key, a check across fields that the reader makes at its
// step.
struct Field {
  std::string_view key;
  int since;        // the first version that has it; every file from then on writes it
  unsigned places;  // where it stands
  // When the reader takes it among the fields of its object, in rising order; 0: before the
  // keys are checked, since it decides which keys the object may have. So of several faults a
  // file is refused for the same one, whatever the order in which the fields are written.
  int step;
  const Codec* codec;
};

// The fields in the order the file writes them.
// clang-format off
constexpr Field kFields[] = {
  // key             since  where          step  value
  {"format",           1,   kHead,           0,  &kFormat},
  {"version",          1,   kHead,           0,  &kVersion},
  {"title",            1,   kHead,           1,  &kTitle},
  {"date",             1,   kHead,           2,  &kDate},
  {"separator",        1,   kHead,           3,  &kSeparator},
  // Written in every file from version 3 on: it follows from the date and is never held.
  {"currency",         3,   kHead,           5,  &kCurrency},
  {"editionDay",       3,   kHead,           4,  &kDay<&Statement::editionDay>},
  {"east",             4,   kHead,           6,  &kFlag<&Statement::east>},
  {"client",           2,   kHead,           7,  &kText<&Statement::client>},
  {"clientAddress",    2,   kHead,           8,  &kText<&Statement::clientAddress>},
  {"fileNumber",       2,   kHead,           9,  &kText<&Statement::fileNumber>},
  {"invoiceNumber",    5,   kHead,          17,  &kText<&Statement::invoiceNumber>},
  {"serviceFrom",      2,   kHead,          10,  &kDay<&Statement::serviceFrom>},
  {"serviceUntil",     2,   kHead,          11,  &kDay<&Statement::serviceUntil>},
  {"matterValue",      2,   kHead,          12,  &kText<&Statement::matterValue>},
  {"euroLine",         2,   kHead,          13,  &kFlag<&Statement::euroLine>},
  {"advances",         2,   kHead,          14,  &kAdvances},
  {"",                 2,   kHead,          15,  &kPeriod},
  {"lines",            1,   kHead,          16,  &kLines},

  {"text",             2,   kAdvance,        1,  &kText<&Advance::text>},
  {"amount",           2,   kAdvance,        2,  &kAdvanceAmount},

  {"kind",             1,   kEveryLine,      0,  &kKind},
  {"text",             1,   kEveryLine,      1,  &kText<&Line::text>},
  {"norm",             2,   kEveryLine,      9,  &kText<&Line::norm>},
  {"catalog",          2,   kFeeLine,        7,  &kCatalog},
  {"editionDay",       3,   kFeeLine,        3,  &kDay<&Line::editionDay>},
  {"east",             4,   kFeeLine,        4,  &kEast},
  {"schedule",         1,   kFeeLine,        2,  &kLaw},
  {"rate",             1,   kFeeLine,        5,  &kRequiredText<&Line::rate>},
  {"value",            1,   kFeeLine,        6,  &kRequiredText<&Line::value>},
  {"followsMatterValue", 5, kFeeLine,       10,  &kFlag<&Line::followsMatterValue>},
  {"amount",           1,   kAmountLine,     5,  &kRequiredText<&Line::amount>},
  {"cap",              1,   kLumpSumLine,    5,  &kCap},
  {"principal",        5,   kInterestLine,   2,  &kRequiredText<&Line::amount>},
  {"interestKind",     5,   kInterestLine,   3,  &kInterestKind},
  {"rate",             5,   kInterestLine,   4,  &kText<&Line::rate>},
  {"from",             5,   kInterestLine,   5,  &kDay<&Line::interestFrom>},
  {"to",               5,   kInterestLine,   6,  &kDay<&Line::interestTo>},
  {"arose",            5,   kInterestLine,   7,  &kDay<&Line::arose>},
  {"entgelt",          5,   kInterestLine,  10,  &kFlag<&Line::entgelt>},
  {"vat",              1,   kEveryLine,      8,  &kVat},
};
// clang-format on

constexpr bool Overlap(const Field& a, const Field& b) { return (a.places & b.places) != 0; }

// Within a place no key stands twice, and no two fields share a step but the first.
constexpr bool KeysAndStepsAreOneEach() {
  for (std::size_t i = 0; i < std::size(kFields); ++i) {
    for (std::size_t k = i + 1; k < std::size(kFields); ++k) {
      const Field& a = kFields[i];
      const Field& b = kFields[k];
      if (!Overlap(a, b)) continue;
      if (!a.key.empty() && a.key == b.key) return false;
      if (a.step != 0 && a.step == b.step) return false;
    }
  }
  return true;
}
static_assert(KeysAndStepsAreOneEach());

// The newest version is the highest one a field or a law asks for.
constexpr int HighestVersion() {
  int version = 1;
  for (const Field& field : kFields) version = std::max(version, field.since);
  for (const fees::LawInfo& law : fees::kLaws) version = std::max(version, law.fileVersion);
  return version;
}
static_assert(HighestVersion() == kFormatVersion);

constexpr Place kPlaces[] = {kHead, kFeeLine, kAmountLine, kLumpSumLine, kAdvance, kInterestLine};

// The fields of each place in the order the reader takes them.
using Order = std::vector<const Field*>;

const Order& InSteps(Place place) {
  static const std::array<Order, std::size(kPlaces)> orders = [] {
    std::array<Order, std::size(kPlaces)> made;
    for (const Place where : kPlaces) {
      Order& order = made[static_cast<std::size_t>(std::countr_zero(unsigned{where}))];
      for (const Field& field : kFields) {
        if ((field.places & where) != 0) order.push_back(&field);
      }
      std::stable_sort(order.begin(), order.end(),
                       [](const Field* a, const Field* b) { return a->step < b->step; });
    }
    return made;
  }();
  return orders[static_cast<std::size_t>(std::countr_zero(unsigned{place}))];
}

const Json* Find(const Json& object, std::string_view key) {
  if (key.empty()) return nullptr;
  const auto it = object.find(std::string(key));
  return it == object.end() ? nullptr : &*it;
}

void Read(const Field& field, const Json& object, Reading& at) {
  field.codec->read(field.key, Find(object, field.key), at);
}

bool Has(const Field& field, unsigned place, int version) {
  return (field.places & place) != 0 && field.since <= version;
}

void CheckKeys(const Json& object, unsigned place, const Reading& at) {
  for (const auto& item : object.items()) {
    const std::string& key = item.key();
    const bool known = std::any_of(std::begin(kFields), std::end(kFields), [&](const Field& field) {
      return !field.key.empty() && field.key == key && Has(field, place, at.version);
    });
    if (!known) Refuse(at.where + "unbekanntes Feld " + Quoted(key));
  }
}

}  // namespace

Place PlaceOf(LineKind kind) noexcept {
  switch (kind) {
    case LineKind::kFee:
      return kFeeLine;
    case LineKind::kAmount:
      return kAmountLine;
    case LineKind::kPostLumpSum:
      return kLumpSumLine;
    case LineKind::kInterest:
      return kInterestLine;
  }
  return kAmountLine;
}

void ReadObject(const Json& object, Reading& at) {
  // Before its kind is read a line may be of every kind; then it has the fields of its own.
  const unsigned first = at.line != nullptr ? kEveryLine : at.advance != nullptr ? kAdvance : kHead;
  for (const Field& field : kFields) {
    if ((field.places & first) != 0 && field.step == 0) Read(field, object, at);
  }
  const Place place = at.line != nullptr ? PlaceOf(at.line->kind) : static_cast<Place>(first);
  CheckKeys(object, place, at);
  for (const Field* field : InSteps(place)) {
    if (field->step != 0 && field->since <= at.version) Read(*field, object, at);
  }
}

void WriteObject(std::string& out, Place place, const View& at, std::string_view indent) {
  bool first = true;
  for (const Field& field : kFields) {
    if (field.key.empty() || !Has(field, place, at.version)) continue;
    if (!first) out += ",\n";
    first = false;
    out += indent;
    AppendJsonString(out, field.key);
    out += ": ";
    field.codec->write(out, at);
  }
  out += "\n";
}

int ObjectNeeds(Place place, const View& at) {
  int version = 1;
  for (const Field& field : kFields) {
    if ((field.places & place) != 0)
      version = std::max(version, field.codec->needs(at, field.since));
  }
  return version;
}

std::string ObjectFault(Place place, const View& at) {
  for (const Field* field : InSteps(place)) {
    if (std::string fault = field->codec->fault(at); !fault.empty()) return fault;
  }
  return {};
}

}  // namespace statement::fields
