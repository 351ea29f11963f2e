#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace fuzz {

// The text with every byte outside printable ASCII, and the backslash, as \xNN, so a report
// shows exactly which bytes a failing input held.
inline std::string Printable(std::string_view text) {
  std::string s;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 32 && c < 127 && c != '\\') {
      s += ch;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      s += hex;
    }
  }
  return s;
}

}  // namespace fuzz
