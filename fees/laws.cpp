/*
 * Searches kLaws linearly by name or enum value and returns pointers or references into that
 * static table, so they stay valid throughout the run.
 */
#include "fees/laws.h"

#include <algorithm>

namespace fees {

const LawInfo* LawByName(std::string_view name) noexcept {
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  for (const LawInfo& info : kLaws) {
    // Given both ends, std::equal also compares lengths: "gnotkg" matches neither "gnotkg-a" nor
    // "gnotkg-b".
    if (std::equal(info.name.begin(), info.name.end(), name.begin(), name.end(),
                   [&](char a, char b) { return lower(a) == lower(b); })) {
      return &info;
    }
  }
  return nullptr;
}

const LawInfo& InfoOf(Law law) noexcept {
  for (const LawInfo& info : kLaws) {
    if (info.law == law) return info;
  }
  return kLaws[0];  // unreachable: every law has its row
}

std::string_view DisplayName(const LawInfo& info) noexcept {
  // The subject without its article: "das RVG" -> "RVG".
  const std::string_view subject = info.subject;
  const std::size_t space = subject.find(' ');
  // Only the first space cuts, so "das GNotKG (Tabelle A)" gives "GNotKG (Tabelle A)".
  return space == std::string_view::npos ? subject : subject.substr(space + 1);
}

}  // namespace fees
