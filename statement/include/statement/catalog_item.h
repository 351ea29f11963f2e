#pragma once

// One fee of the catalogue as it is written down: its id, law and rate once, and its wordings by
// the day each begins. The days a wording holds follow from the editions of its law
// (fees::kEditions); only a change the law made within an edition names a day of its own.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <numeric>
#include <string_view>

#include "fees/laws.h"
#include "money/amount.h"
#include "money/date.h"
#include "money/rate.h"
#include "statement/statement.h"

namespace statement::catalog {

// How a wording's first day is given.
enum class Begins : unsigned char {
  kUnnamed,  // none: no text read says when it began; it holds on every day up to its last
  kEdition,  // the first day of an edition of its law
  kDay,      // a day on which the law changed the wording within an edition
};

struct Since {
  Begins begins = Begins::kUnnamed;
  std::string_view edition;  // kEdition: its name in fees::kEditions, e.g. "RVG 2013"
  money::Date day;           // kDay
  std::string_view address;  // kDay: where that day is found
};

inline constexpr Since kNoFirstDay{};

// From the first day of the edition `name` of the item's law on.
constexpr Since WithEdition(std::string_view name) { return {Begins::kEdition, name, {}, {}}; }

// From `day` on, a change within an edition; `address` is where the day is found.
constexpr Since OnDay(money::Date day, std::string_view address) {
  return {Begins::kDay, {}, day, address};
}

// A wording's source when each edition it spans was read in a text of its own: the addresses
// are those of the editions' texts (EditionText).
inline constexpr std::string_view kEachEditionsText{};

// One wording of a fee. It holds from its first day until the next wording of the fee begins;
// the last one until the end of its law (for a law in force, on every later day).
struct Wording {
  Since since;
  std::string_view wording;  // e.g. "Prozeßgebühr"
  std::string_view norm;     // e.g. "§ 31 Abs. 1 Nr. 1 BRAGO"
  std::string_view source;   // the address of the text read, or kEachEditionsText
  // A fixed rate written otherwise than the fee's, or an expense's amounts of this wording;
  // empty: the item's.
  std::string_view rate{};
};

// The address of the text an edition was read in.
struct EditionText {
  std::string_view edition;  // its name in fees::kEditions
  std::string_view address;
};

// A fee's rate as the window reads it: a fixed rate ("13/10", "1,3", "3"), a range the user picks
// within (no text), the lump sum's rule in words, or for an expense the amounts the law sets.
struct RateOf {
  LineKind kind = LineKind::kFee;
  std::string_view text;
  money::Rate lowest{0, 1};
  money::Rate highest{0, 1};
  LumpSumCap cap = LumpSumCap::kGeneral;  // kPostLumpSum: which ceiling of its rule the words name
};

// numerator/denominator in lowest terms; both positive.
constexpr money::Rate Reduced(std::int64_t numerator, std::int64_t denominator) {
  const std::int64_t divisor = std::gcd(numerator, denominator);
  return {numerator / divisor, denominator / divisor};
}

// "13/10", "1,3", "3,0" or "3" in lowest terms; 0/1 for any other text.
constexpr money::Rate ReadRate(std::string_view text) {
  const auto digit = [&](std::size_t at) {
    return at < text.size() && '0' <= text[at] && text[at] <= '9';
  };
  std::int64_t numerator = 0;
  std::int64_t denominator = 1;
  std::size_t at = 0;
  for (; digit(at); ++at) numerator = numerator * 10 + (text[at] - '0');
  if (at < text.size() && text[at] == ',') {
    for (++at; digit(at); ++at) {
      numerator = numerator * 10 + (text[at] - '0');
      denominator *= 10;
    }
  }
  if (at < text.size() && text[at] == '/') {
    std::int64_t by = 0;
    for (++at; digit(at); ++at) by = by * 10 + (text[at] - '0');
    denominator *= by;
  }
  if (at != text.size() || at == 0 || numerator == 0 || denominator == 0) return {0, 1};
  return Reduced(numerator, denominator);
}

// The share and the cap the lump sum's words give.
struct LumpSumWords {
  std::int64_t percent = 0;
  std::int64_t cap = 0;  // in whole units of `currency`
  money::Currency currency = money::Currency::kEur;
};

// Reads the lump sum's rule as the pick list shows it, "20 % der Gebühren, höchstens 20 Euro" or
// "15 % der Gebühren, höchstens 40 DM": its percent and its cap in whole euros or marks, or zeros
// for a text of another form.
constexpr LumpSumWords ReadLumpSum(std::string_view text) {
  constexpr std::string_view kShare = " % der Gebühren, höchstens ";
  constexpr std::string_view kEuro = " Euro";
  constexpr std::string_view kDm = " DM";
  const auto number = [&](std::int64_t& into) {
    std::size_t at = 0;
    for (; at < text.size() && '0' <= text[at] && text[at] <= '9'; ++at) {
      into = into * 10 + (text[at] - '0');
    }
    text.remove_prefix(at);
    return at > 0;
  };
  LumpSumWords words;
  if (!number(words.percent) || !text.starts_with(kShare)) return {};
  text.remove_prefix(kShare.size());
  if (!number(words.cap)) return {};
  if (text == kDm) {
    words.currency = money::Currency::kDm;
  } else if (text != kEuro) {
    return {};
  }
  return words;
}

// A fixed rate as the law writes it; its value is read from the text.
constexpr RateOf Fixed(std::string_view text) {
  const money::Rate rate = ReadRate(text);
  return {LineKind::kFee, text, rate, rate};
}

// A range from `lowest` to `highest`, both allowed.
constexpr RateOf Range(money::Rate lowest, money::Rate highest) {
  return {LineKind::kFee, {}, lowest, highest};
}

// The lump sum is a line of its own; its "rate" is the share of the fees, at most the cap, the
// one of criminal and Bußgeld matters with `cap` kCriminal.
constexpr RateOf LumpSum(std::string_view words, LumpSumCap cap = LumpSumCap::kGeneral) {
  const money::Rate share = ReadLumpSum(words).percent == 0
                                ? money::Rate{0, 1}
                                : Reduced(ReadLumpSum(words).percent, 100);
  return {LineKind::kPostLumpSum, words, share, share, cap};
}

// An expense the law sets by amounts the window cannot count (per page): an amount line, its
// amounts in words for the user to reckon with.
constexpr RateOf Expense(std::string_view amounts) {
  return {LineKind::kAmount, amounts, {0, 1}, {0, 1}};
}

// Enough for the wordings one fee has had; raise it when a fee gets more.
inline constexpr std::size_t kMaxWordings = 3;

struct Item {
  std::string_view id;  // stable; files keep it
  fees::Law law;
  RateOf rate;
  Wording wordings[kMaxWordings];
  std::size_t count;  // the wordings in use, by their first days
  // The edition of its law with whose last day the item ends; empty: it ends with its law.
  std::string_view lastEdition{};
};

// The item with its wordings, at most kMaxWordings (more fail to compile), by their first days.
constexpr Item Fee(std::string_view id, fees::Law law, RateOf rate,
                   std::initializer_list<Wording> wordings) {
  Item item{id, law, rate, {}, 0};
  for (const Wording& wording : wordings) item.wordings[item.count++] = wording;
  return item;
}

// The item ending with the last day of its law's edition `name`, before its law ends.
constexpr Item EndingWith(Item item, std::string_view name) {
  item.lastEdition = name;
  return item;
}

}  // namespace statement::catalog
