/*
 * Checks that VisibleText spells control characters, direction marks and line separators as
 * escapes and leaves printable text and joiners as they are. One table serves two functions: each
 * row gives VisibleText's output, and VisiblePrefix must reach the end of the text exactly when
 * that output equals the input.
 */
#include "convert/visible_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct VisibleRow {
  std::string text;
  std::string shown;
};

const VisibleRow kVisibleRows[] = {
    {"Prozeßgebühr § 31", "Prozeßgebühr § 31"},
    {"", ""},
    {"C:\\Akten\\e", "C:\\Akten\\e"},
    {"T\x1B]0;x\x07\x1B[2J", "T\\e]0;x\\x07\\e[2J"},
    {"5000\r", "5000\\r"},
    {"a\tb\nc", "a\\tb\\nc"},
    {std::string("a\0b", 3), "a\\x00b"},
    {"\x01\x1F\x7F", "\\x01\\x1F\\x7F"},
    {"\xC2\x80\xC2\x9B\xC2\x9F\xC2\xA0", "\\u0080\\u009B\\u009F\xC2\xA0"},
    {"\xE2\x80\xAE"
     "abc\xE2\x80\xAC",
     "\\u202Eabc\\u202C"},
    {"\xE2\x81\xA6\xE2\x81\xA9\xE2\x80\x8E\xE2\x80\x8F\xD8\x9C",
     "\\u2066\\u2069\\u200E\\u200F\\u061C"},
    {"\xE2\x80\xA8\xE2\x80\xA9", "\\u2028\\u2029"},
    {"\xE2\x80\x8D\xE2\x81\xA0", "\xE2\x80\x8D\xE2\x81\xA0"},  // joiners stay
    {"\x9B"
     "2J",
     "\\x9B2J"},
    {"\xE4\xFF", "\xE4\xFF"},
    {"\xC2", "\xC2"},
    {"\xE2\x80", "\xE2\\x80"},
    {"\xED\xA0\x80", "\xED\xA0\\x80"},  // a surrogate is malformed: its bytes count alone
};

TEST(VisibleTextTest, ControlsBecomeEscapes) {
  for (const VisibleRow& row : kVisibleRows) {
    SCOPED_TRACE(row.shown);
    EXPECT_EQ(convert::VisibleText(row.text), row.shown);
    EXPECT_EQ(convert::VisiblePrefix(row.text) == row.text.size(), row.text == row.shown);
  }
}

}  // namespace
