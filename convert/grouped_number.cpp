#include "convert/grouped_number.h"

#include <algorithm>

#include "convert/text_to_float.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

namespace convert {

std::string GroupThousands(std::string_view text, char separator) {
  if (text.find_first_of("Ee") != std::string_view::npos) return std::string(text);
  const auto first = std::find_if(text.begin(), text.end(), IsDigit);
  const auto last = std::find_if_not(first, text.end(), IsDigit);
  const auto digits = static_cast<std::size_t>(last - first);
  std::string grouped(text.begin(), first);
  grouped.reserve(text.size() + digits / 3);
  for (std::size_t i = 0; i < digits; ++i) {
    if (i > 0 && (digits - i) % 3 == 0) grouped += GroupMark(separator);
    grouped += first[static_cast<std::ptrdiff_t>(i)];
  }
  grouped.append(last, text.end());
  return grouped;
}

std::optional<std::string> UngroupedText(std::string_view text, char separator) {
  const char mark = GroupMark(separator);
  if (text.find(mark) == std::string_view::npos) return std::string(text);
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::string plain(text.substr(0, i));
  std::size_t lead = 0;
  while (i < text.size() && IsDigit(text[i])) {
    plain += text[i++];
    ++lead;
  }
  if (lead < 1 || lead > 3 || i == text.size() || text[i] != mark) return std::nullopt;
  while (i < text.size() && text[i] == mark) {
    ++i;
    for (int k = 0; k < 3; ++k, ++i) {
      if (i == text.size() || !IsDigit(text[i])) return std::nullopt;
      plain += text[i];
    }
  }
  // A fourth digit would make the last group too long.
  if (i < text.size() && IsDigit(text[i])) return std::nullopt;
  const std::string_view rest = text.substr(i);
  if (rest.find(mark) != std::string_view::npos) return std::nullopt;
  plain += rest;
  return plain;
}

std::optional<double> ParseGroupedAmount(std::string_view text, char separator) {
  const std::optional<std::string> plain = UngroupedText(text, separator);
  if (!plain) return std::nullopt;
  return ParseAmount(*plain, separator);
}

}  // namespace convert
