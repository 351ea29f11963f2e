#pragma once

// From the items of the catalogue to its wordings by day: each wording of an item with its first
// and last day, split by edition where each edition was read in a text of its own. Everything
// here runs at compile time, together with the checks of the items.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "fees/edition_catalog.h"
#include "money/date.h"
#include "statement/catalog_item.h"
#include "statement/fee_catalog.h"

namespace statement::catalog {

using Day = std::optional<money::Date>;  // none: no first day, or in force to this day

// The place in fees::kEditions of the edition named `name`, or none. By place, not by address:
// a sanitizer's build takes no comparison of addresses as constant.
constexpr std::optional<std::size_t> EditionNamed(std::string_view name) {
  for (std::size_t i = 0; i < std::size(fees::kEditions); ++i) {
    if (fees::kEditions[i].name == name) return i;
  }
  return std::nullopt;
}

// The last day of an edition: its own, else the day before the next one of its law begins, else
// none (in force).
constexpr Day LastDayOf(const fees::Edition& edition) {
  if (edition.last) return edition.last;
  Day next;
  for (const fees::Edition& other : fees::kEditions) {
    if (other.law == edition.law && edition.first < other.first && (!next || other.first < *next)) {
      next = other.first;
    }
  }
  if (next) return money::DayBefore(*next);
  return std::nullopt;
}

// The last day of a law: that of its latest edition; none while it is in force.
constexpr Day LastDayOf(fees::Law law) {
  std::optional<std::size_t> latest;
  for (std::size_t i = 0; i < std::size(fees::kEditions); ++i) {
    const fees::Edition& edition = fees::kEditions[i];
    if (edition.law == law && (!latest || fees::kEditions[*latest].first < edition.first)) {
      latest = i;
    }
  }
  return latest ? LastDayOf(fees::kEditions[*latest]) : Day{};
}

constexpr Day FirstDayOf(const Since& since) {
  switch (since.begins) {
    case Begins::kUnnamed:
      return std::nullopt;
    case Begins::kEdition:
      return fees::kEditions[*EditionNamed(since.edition)].first;
    case Begins::kDay:
      return since.day;
  }
  return std::nullopt;
}

// A wording holds until the next one of its item begins, the last one until the item ends: with
// its last edition if it names one, else with its law.
constexpr Day LastDayOf(const Item& item, std::size_t wording) {
  if (wording + 1 < item.count) {
    return money::DayBefore(*FirstDayOf(item.wordings[wording + 1].since));
  }
  if (!item.lastEdition.empty()) return LastDayOf(fees::kEditions[*EditionNamed(item.lastEdition)]);
  return LastDayOf(item.law);
}

// The address of the text `edition` was read in, or empty when none is named.
constexpr std::string_view TextOf(std::span<const EditionText> texts, std::string_view edition) {
  for (const EditionText& text : texts) {
    if (text.edition == edition) return text.address;
  }
  return {};
}

// The wording of an item on the days from `first` to `last`, read at `source`.
constexpr CatalogFee Resolved(const Item& item, const Wording& wording, Day first, Day last,
                              std::string_view source) {
  RateOf rate = item.rate;
  if (!wording.rate.empty()) {
    rate = item.rate.kind == LineKind::kAmount ? Expense(wording.rate) : Fixed(wording.rate);
  }
  return {.id = item.id,
          .law = item.law,
          .wording = wording.wording,
          .norm = wording.norm,
          .rate = rate.text,
          .lowest = rate.lowest,
          .highest = rate.highest,
          .source = source,
          .firstDay = first,
          .lastDay = last,
          .kind = rate.kind,
          .cap = rate.cap};
}

// Calls `visit` with every wording by day, in the order of the items and, within one, of the
// days. A wording read in each edition's text gives one for each edition it spans, cut to its
// own days.
template <typename Visit>
constexpr void ForEachWording(std::span<const Item> items, std::span<const EditionText> texts,
                              Visit visit) {
  for (const Item& item : items) {
    for (std::size_t i = 0; i < item.count; ++i) {
      const Wording& wording = item.wordings[i];
      const Day first = FirstDayOf(wording.since);
      const Day last = LastDayOf(item, i);
      if (wording.source != kEachEditionsText) {
        visit(Resolved(item, wording, first, last, wording.source));
        continue;
      }
      for (const fees::Edition& edition : fees::kEditions) {
        if (edition.law != item.law) continue;
        const Day editionLast = LastDayOf(edition);
        if ((last && *last < edition.first) || (first && editionLast && *editionLast < *first)) {
          continue;
        }
        const Day from = first && edition.first < *first ? first : Day{edition.first};
        const Day until = !editionLast || (last && *last < *editionLast) ? last : editionLast;
        visit(Resolved(item, wording, from, until, TextOf(texts, edition.name)));
      }
    }
  }
}

// How many wordings by day the items give.
constexpr std::size_t CountWordings(std::span<const Item> items,
                                    std::span<const EditionText> texts) {
  std::size_t count = 0;
  ForEachWording(items, texts, [&count](const CatalogFee&) { ++count; });
  return count;
}

// The items' wordings by day, in the order of ForEachWording; N is their CountWordings.
template <std::size_t N>
constexpr std::array<CatalogFee, N> Wordings(std::span<const Item> items,
                                             std::span<const EditionText> texts) {
  std::array<CatalogFee, N> wordings{};
  std::size_t next = 0;
  ForEachWording(items, texts, [&](const CatalogFee& fee) { wordings[next++] = fee; });
  return wordings;
}

// ---- checks of the items

// Each wording begins with an edition of its item's law, or on a day of its own after the one
// before; only the first may name no first day. So the wordings of one item follow each other.
// An item's last edition is one of its law that does not end before its last wording begins.
constexpr bool WordingsBeginInOrder(std::span<const Item> items) {
  for (const Item& item : items) {
    if (item.count == 0) return false;
    if (!item.lastEdition.empty()) {
      const std::optional<std::size_t> last = EditionNamed(item.lastEdition);
      if (!last || fees::kEditions[*last].law != item.law) return false;
      const Day begins = FirstDayOf(item.wordings[item.count - 1].since);
      const Day ends = LastDayOf(fees::kEditions[*last]);
      if (begins && ends && *ends < *begins) return false;
    }
    for (std::size_t i = 0; i < item.count; ++i) {
      const Since& since = item.wordings[i].since;
      if (since.begins == Begins::kEdition) {
        const std::optional<std::size_t> edition = EditionNamed(since.edition);
        if (!edition || fees::kEditions[*edition].law != item.law) return false;
      }
      if (since.begins == Begins::kDay && since.address.empty()) return false;
      if (i == 0) continue;
      const Day first = FirstDayOf(since);
      const Day before = FirstDayOf(item.wordings[i - 1].since);
      if (!first || (before && !(*before < *first))) return false;
    }
  }
  return true;
}

// Every fixed rate reads as a rate, every range runs upwards, every lump sum has its share, every
// expense its amounts in words.
constexpr bool RatesRead(std::span<const Item> items) {
  const auto less = [](money::Rate a, money::Rate b) {
    return a.numerator * b.denominator < b.numerator * a.denominator;
  };
  for (const Item& item : items) {
    const RateOf& rate = item.rate;
    if (rate.kind == LineKind::kAmount) {
      if (rate.text.empty()) return false;
      continue;
    }
    if (rate.lowest.numerator == 0) return false;
    if (rate.kind == LineKind::kFee && rate.text.empty() && !less(rate.lowest, rate.highest)) {
      return false;
    }
    for (std::size_t i = 0; i < item.count; ++i) {
      const std::string_view own = item.wordings[i].rate;
      if (!own.empty() && (rate.text.empty() || ReadRate(own).numerator == 0)) return false;
    }
  }
  return true;
}

// Whether `day` lies within an edition of `law`.
constexpr bool InAnEdition(fees::Law law, money::Date day) {
  for (const fees::Edition& edition : fees::kEditions) {
    const Day last = LastDayOf(edition);
    if (edition.law == law && edition.first <= day && (!last || day <= *last)) return true;
  }
  return false;
}

// Every day a wording names lies within an edition of its law, and every wording names the text
// it was read in.
constexpr bool DaysWithinTheirLaw(std::span<const CatalogFee> wordings) {
  for (const CatalogFee& fee : wordings) {
    if (fee.source.empty()) return false;
    if (fee.firstDay && !InAnEdition(fee.law, *fee.firstDay)) return false;
    if (fee.lastDay && !InAnEdition(fee.law, *fee.lastDay)) return false;
    if (fee.firstDay && fee.lastDay && *fee.lastDay < *fee.firstDay) return false;
  }
  return true;
}

// The wordings of one id follow each other in time without overlapping, so that a day names at
// most one wording of an id.
constexpr bool SpansApart(std::span<const CatalogFee> wordings) {
  for (std::size_t i = 0; i < wordings.size(); ++i) {
    for (std::size_t j = i + 1; j < wordings.size(); ++j) {
      if (wordings[i].id != wordings[j].id) continue;
      if (!wordings[i].lastDay || !wordings[j].firstDay) return false;
      if (!(*wordings[i].lastDay < *wordings[j].firstDay)) return false;
    }
  }
  return true;
}

// The lump sum's words name the share, the cap (the criminal one for a wording of that cap) and
// the currency of the rule of every edition it spans.
constexpr bool LumpSumsAsTheirRules(std::span<const CatalogFee> wordings) {
  for (const CatalogFee& fee : wordings) {
    if (fee.kind != LineKind::kPostLumpSum) continue;
    const LumpSumWords words = ReadLumpSum(fee.rate);
    if (words.percent == 0) return false;
    for (const fees::Edition& edition : fees::kEditions) {
      const Day last = LastDayOf(edition);
      if (edition.law != fee.law || (fee.lastDay && *fee.lastDay < edition.first) ||
          (fee.firstDay && last && *last < *fee.firstDay)) {
        continue;
      }
      const std::int64_t cap = fee.cap == LumpSumCap::kCriminal ? edition.lumpSum.criminalCapMinor
                                                                : edition.lumpSum.capMinor;
      if (edition.currency != words.currency || edition.lumpSum.percent != words.percent ||
          cap != words.cap * 100) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace statement::catalog
