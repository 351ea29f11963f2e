#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace convert {

// `text` with every character that steers a terminal or the direction of text shown as a
// visible escape, so that printing it shows the character instead of obeying it:
// clang-format off
//   ESC -> "\e"   TAB -> "\t"   LF -> "\n"   CR -> "\r"
//   any other byte 0x00-0x1F and DEL -> "\x07", "\x7F" (two upper-case hex digits)
//   U+0080-U+009F (C1), U+061C, U+200E, U+200F, U+202A-U+202E, U+2066-U+2069 (bidi controls),
//   U+2028, U+2029 (line and paragraph separator) -> "\u009B", "\u202E"
//   a byte 0x80-0x9F outside a well-formed UTF-8 sequence (C1 to an 8-bit terminal) -> "\x9B"
// clang-format on
// Everything else stays as it is, a backslash and any other byte of malformed UTF-8 included.
std::string VisibleText(std::string_view text);

// The length of the start of `text` that VisibleText leaves as it is.
std::size_t VisiblePrefix(std::string_view text) noexcept;

}  // namespace convert
