#include "fees/edition_catalog.h"

#include <algorithm>

namespace fees {

const Edition* EditionOn(std::span<const Edition> catalog, Law law, money::Date day) noexcept {
  if (!money::IsValidDate(day)) return nullptr;
  const Edition* found = nullptr;
  for (const Edition& edition : catalog) {
    if (edition.law != law || !edition.InForceOn(day)) continue;
    if (found == nullptr || found->first < edition.first) found = &edition;
  }
  return found;
}

const Edition* EditionOn(Law law, money::Date day) noexcept {
  return EditionOn(kEditions, law, day);
}

const Edition* TableBeside(const Edition& edition) noexcept {
  if (!edition.HasPrintedRows()) return nullptr;
  for (const Edition& other : kEditions) {
    if (other.law != edition.law && !other.HasPrintedRows() &&
        SameTiers(*other.table, *edition.table) && other.first == edition.first &&
        other.last == edition.last) {
      return &other;
    }
  }
  return nullptr;  // unreachable: IsWellFormedCatalog checks that there is one
}

const Edition* DefaultEdition(Law law, money::Date today) noexcept {
  const LawInfo& info = InfoOf(law);
  return EditionOn(law, info.defaultDay.value_or(today));
}

const Edition& MainWindowEdition(Law law) noexcept {
  // Every law of the main window has a default day with an edition; the catalog's tests check it.
  return *EditionOn(law, *InfoOf(law).defaultDay);
}

std::vector<const Edition*> EditionsOf(std::span<const Edition> catalog, Law law) {
  std::vector<const Edition*> editions;
  for (const Edition& edition : catalog) {
    if (edition.law == law) editions.push_back(&edition);
  }
  std::sort(editions.begin(), editions.end(),
            [](const Edition* a, const Edition* b) { return a->first < b->first; });
  return editions;
}

std::string NoEditionMessage(std::span<const Edition> catalog, Law law, money::Date day) {
  const LawInfo& info = InfoOf(law);
  std::string message =
      std::string(info.subject) + " hat für den " + money::FormatGermanDate(day) + " keine Tabelle";
  const Edition* earliest = nullptr;
  for (const Edition& edition : catalog) {
    if (edition.law == law && (earliest == nullptr || edition.first < earliest->first)) {
      earliest = &edition;
    }
  }
  if (earliest != nullptr && day < earliest->first) {
    message += ": ";
    message += info.before;
  } else if (!info.after.empty()) {
    message += ": ";
    message += info.after;
  }
  return message;
}

}  // namespace fees
