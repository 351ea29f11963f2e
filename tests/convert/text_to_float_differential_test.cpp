// The one-pass reader against the reader it replaced, bit for bit, on the texts where a short
// cut could part from one rounding to 64 bits and then to a double: near midpoints between
// doubles, on exact 64-bit ties, cents, long digit runs, random texts and the fuzz corpora.

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "convert/text_to_float.h"
#include "support/read_file.h"
#include "tests/reference/reference.h"

namespace {

std::optional<std::uint64_t> Bits(const std::optional<double>& value) {
  if (!value) return std::nullopt;
  return std::bit_cast<std::uint64_t>(*value);
}

void ExpectSame(const std::string& text) {
  for (const char separator : {'.', ','}) {
    ASSERT_EQ(Bits(convert::ParseAmount(text, separator)),
              Bits(reference::ParseAmount(text, separator)))
        << "ParseAmount '" << text << "' with '" << separator << "'";
    const auto fast = convert::ParseExtended(text, separator);
    const auto slow = reference::ParseExtended(text, separator);
    ASSERT_EQ(fast.has_value(), slow.has_value()) << "ParseExtended '" << text << "'";
    if (fast) {
      ASSERT_EQ(*fast, *slow) << "ParseExtended '" << text << "'";
      ASSERT_EQ(std::signbit(*fast), std::signbit(*slow)) << "ParseExtended '" << text << "'";
    }
  }
}

std::string Digits(double x, int significant) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific,
                                 significant - 1)
                       .ptr;
  return std::string(buffer, end);
}

__extension__ typedef unsigned __int128 Whole128;

// The decimal text of a whole number.
std::string WholeText(Whole128 n) {
  std::string text;
  do {
    text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(n % 10)));
    n /= 10;
  } while (n != 0);
  return text;
}

TEST(TextToFloatDifferentialTest, NearMidpointsBetweenDoubles) {
  std::mt19937_64 random(1);
  std::uniform_int_distribution<std::uint64_t> bits(1, 0x7FEFFFFFFFFFFFFF);
  for (int i = 0; i < 100'000; ++i) {
    const double x = std::bit_cast<double>(bits(random));
    const double next = std::nextafter(x, std::numeric_limits<double>::infinity());
    // The midpoint as a long double holds it exactly for normal doubles.
    const long double mid = (static_cast<long double>(x) + next) / 2;
    char buffer[80];
    for (const int precision : {16, 18, 19, 20, 25, 40}) {
      const auto end = std::to_chars(buffer, buffer + sizeof buffer, mid,
                                     std::chars_format::scientific, precision)
                           .ptr;
      ExpectSame(std::string(buffer, end));
    }
    ExpectSame(Digits(x, 17));
    ExpectSame(Digits(x, 15));
  }
}

TEST(TextToFloatDifferentialTest, ExactTiesAt64Bits) {
  std::mt19937_64 random(2);
  for (int i = 0; i < 50'000; ++i) {
    // An odd 65-bit number lies halfway between two 64-bit significands.
    const Whole128 odd = (Whole128{1} << 64) | random() | 1;
    for (const int shift : {0, 1, 7, 30, 60}) ExpectSame(WholeText(odd << shift));
    // And as a 54-bit one, halfway between two doubles, whole and with decimals.
    const std::uint64_t odd54 = (std::uint64_t{1} << 53) | (random() >> 11) | 1;
    ExpectSame(WholeText(odd54));
    ExpectSame(WholeText(odd54) + ".5");
    ExpectSame(WholeText(odd54) + "E-2");
  }
  for (const char* text : {"1E28", "1E27", "1E29", "5E27", "18446744073709551616",
                           "18446744073709551615", "18446744073709551617", "9007199254740993",
                           "9007199254740993.0", "9007199254740995", "36893488147419103233"}) {
    ExpectSame(text);
  }
}

TEST(TextToFloatDifferentialTest, CentsWholesAndShortTexts) {
  std::mt19937_64 random(3);
  std::uniform_int_distribution<std::uint64_t> cents(0, 100'000'000'000);
  std::uniform_int_distribution<std::uint64_t> any;
  std::uniform_int_distribution<int> places(0, 6);
  std::uniform_int_distribution<int> power(-340, 340);
  for (int i = 0; i < 200'000; ++i) {
    const std::uint64_t c = cents(random);
    ExpectSame(std::to_string(c / 100) + "." + std::to_string(100 + c % 100).substr(1));
    std::string whole = std::to_string(any(random) >> places(random) * 10);
    ExpectSame(whole);
    // The same digits with a point before the last few of them.
    const auto point = static_cast<std::size_t>(places(random));
    if (point < whole.size()) {
      whole = whole.substr(0, whole.size() - point) + '.' + whole.substr(whole.size() - point);
    }
    ExpectSame(whole);
    ExpectSame(whole + "E" + std::to_string(power(random)));
    ExpectSame("-" + whole + "e-" + std::to_string(places(random)));
  }
}

TEST(TextToFloatDifferentialTest, LongRunsAndRandomTexts) {
  std::mt19937_64 random(4);
  const std::string alphabet = "0123456789000000000.,eE+- x";
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<std::size_t> length(0, 70);
  std::uniform_int_distribution<int> digit(0, 9);
  for (int i = 0; i < 200'000; ++i) {
    std::string text;
    const std::size_t n = length(random);
    for (std::size_t k = 0; k < n; ++k) text += alphabet[pick(random)];
    ExpectSame(text);
    std::string run;
    for (std::size_t k = 0; k < n; ++k) run += static_cast<char>('0' + digit(random));
    ExpectSame(run);
    ExpectSame("0." + run);
    ExpectSame(run + "E-" + std::to_string(n));
  }
}

TEST(TextToFloatDifferentialTest, FuzzCorpora) {
  int files = 0;
  for (const char* corpus : {"text_to_float", "money_text", "cli_batch"}) {
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(TARIFEX_SOURCE_DIR) / "fuzz" / "corpus" / corpus)) {
      const std::string content = test_support::ReadFile(entry.path().string());
      ExpectSame(content);
      std::size_t start = 0;
      for (std::size_t end; (end = content.find('\n', start)) != std::string::npos;
           start = end + 1) {
        ExpectSame(content.substr(start, end - start));
      }
      ++files;
    }
  }
  EXPECT_GT(files, 30);
}

}  // namespace
