#include "convert/visible_text.h"

namespace convert {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// The length of the well-formed UTF-8 sequence at the start of `text` and its code point; 0
// when the first byte starts none.
std::size_t Utf8Sequence(std::string_view text, char32_t& code) noexcept {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t size = 0;
  unsigned char low = 0x80;  // the bounds of the second byte, narrower after some leads
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    size = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    size = 3;
    code = lead & 0x0Fu;
    if (lead == 0xE0) low = 0xA0;   // not overlong
    if (lead == 0xED) high = 0x9F;  // no surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    size = 4;
    code = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // at most U+10FFFF
  } else {
    return 0;
  }
  if (text.size() < size) return 0;
  for (std::size_t i = 1; i < size; ++i) {
    const unsigned char next = byte(i);
    if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return 0;
    code = (code << 6) | (next & 0x3Fu);
  }
  return size;
}

bool Steers(char32_t code) noexcept {
  return (code >= 0x80 && code <= 0x9F) || code == 0x061C || code == 0x200E || code == 0x200F ||
         (code >= 0x2028 && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

// The bytes at the start of `text` that VisibleText shows as one escape, or 0 for a character it
// leaves as it is, whose length is then `keep`.
std::size_t EscapedAt(std::string_view text, std::size_t& keep, char32_t& code) noexcept {
  const auto lead = static_cast<unsigned char>(text[0]);
  keep = 1;
  if (lead < 0x20 || lead == 0x7F) {
    code = lead;
    return 1;
  }
  if (lead < 0x80) return 0;
  const std::size_t size = Utf8Sequence(text, code);
  if (size == 0) {
    code = lead;
    return lead <= 0x9F ? 1 : 0;
  }
  keep = size;
  return Steers(code) ? size : 0;
}

}  // namespace

std::size_t VisiblePrefix(std::string_view text) noexcept {
  std::size_t at = 0;
  while (at < text.size()) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c >= 0x20 && c < 0x7F) {
      ++at;
      continue;
    }
    std::size_t keep = 0;
    char32_t code = 0;
    if (EscapedAt(text.substr(at), keep, code) != 0) break;
    at += keep;
  }
  return at;
}

std::string VisibleText(std::string_view text) {
  std::size_t plain = VisiblePrefix(text);
  std::string out(text.substr(0, plain));
  text.remove_prefix(plain);
  while (!text.empty()) {
    std::size_t keep = 0;
    char32_t code = 0;
    const std::size_t escaped = EscapedAt(text, keep, code);
    if (escaped == 0) {
      plain = VisiblePrefix(text);
      out.append(text.substr(0, plain));
      text.remove_prefix(plain);
      continue;
    }
    text.remove_prefix(escaped);
    switch (code) {
      case 0x1B:
        out += "\\e";
        continue;
      case '\t':
        out += "\\t";
        continue;
      case '\n':
        out += "\\n";
        continue;
      case '\r':
        out += "\\r";
        continue;
      default:
        break;
    }
    // A single byte as "\xHH", a character of more as "\uHHHH".
    if (escaped == 1) {
      out += "\\x";
      out += kHex[code >> 4];
      out += kHex[code & 0xF];
    } else {
      out += "\\u";
      for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(code >> shift) & 0xF];
    }
  }
  return out;
}

}  // namespace convert
