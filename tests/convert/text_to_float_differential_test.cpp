// The one-pass reader against the plain reference reader, bit for bit, on the texts where a short
// cut could part from one rounding to 64 bits and then to a double: near midpoints between
// doubles, on exact 64-bit ties, cents, long digit runs, random texts and the fuzz corpora.

#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "convert/text_to_float.h"
#include "reference/reference.h"
#include "support/read_file.h"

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

// An exact binary value in MPFR, written with `digits` significant decimals rounded down, up
// and to nearest, as whole digits and a power of ten so that 57 digits still fit the 63
// characters that are read.
class Exact {
 public:
  explicit Exact(mpfr_prec_t bits) { mpfr_init2(value_, bits); }
  ~Exact() { mpfr_clear(value_); }
  Exact(const Exact&) = delete;
  Exact& operator=(const Exact&) = delete;

  // value = significand * 2^exponent, plus half of 2^exponent if `halfMore`, exactly.
  void Set(std::uint64_t significand, long exponent, bool halfMore = false) {
    mpfr_set_ui_2exp(value_, significand, exponent, MPFR_RNDN);
    if (halfMore) Nudge(exponent - 1, false);
  }
  // Adds or subtracts 2^exponent, exactly (the precision holds it).
  void Nudge(long exponent, bool down) {
    mpfr_t step;
    mpfr_init2(step, 2);
    mpfr_set_ui_2exp(step, 1, exponent, MPFR_RNDN);
    if (down) {
      mpfr_sub(value_, value_, step, MPFR_RNDN);
    } else {
      mpfr_add(value_, value_, step, MPFR_RNDN);
    }
    mpfr_clear(step);
  }
  // Its digits, for a whole value.
  std::string Whole() const {
    mpz_t whole;
    mpz_init(whole);
    mpfr_get_z(whole, value_, MPFR_RNDN);
    std::string text(mpz_sizeinbase(whole, 10) + 2, '\0');
    mpz_get_str(text.data(), 10, whole);
    text.resize(std::strlen(text.c_str()));
    mpz_clear(whole);
    return text;
  }
  void ExpectTextsSame(int digits) const {
    for (const mpfr_rnd_t mode : {MPFR_RNDD, MPFR_RNDU, MPFR_RNDN}) {
      mpfr_exp_t power = 0;
      char* text =
          mpfr_get_str(nullptr, &power, 10, static_cast<std::size_t>(digits), value_, mode);
      ExpectSame(std::string(text) + "e" + std::to_string(power - digits));
      mpfr_free_str(text);
    }
  }

 private:
  mpfr_t value_;
};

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
  Exact x(80);
  for (int i = 0; i < 50'000; ++i) {
    // An odd 65-bit number lies halfway between two 64-bit significands.
    const Whole128 odd = (Whole128{1} << 64) | random() | 1;
    for (const int shift : {0, 1, 7, 30, 60}) ExpectSame(WholeText(odd << shift));
    // And as a 54-bit one, halfway between two doubles, whole and with decimals.
    const std::uint64_t odd54 = (std::uint64_t{1} << 53) | (random() >> 11) | 1;
    ExpectSame(WholeText(odd54));
    ExpectSame(WholeText(odd54) + ".5");
    ExpectSame(WholeText(odd54) + "E-2");
    if (i >= 3'000) continue;
    // The same tie where the 64-bit significand below it, or the tie itself, lies on a midpoint
    // between doubles: only there does the rounding of the tie show in the double.
    const Whole128 onMidpoint = odd & ~Whole128{0xFFF};
    for (const Whole128 tie : {odd, onMidpoint | 0x7FF, onMidpoint | 0x801}) {
      // Whole ties of 39 to 62 digits: the digits past the 38th decide against an exact power.
      for (const long shift : {64, 80, 100, 120, 140}) {
        x.Set(static_cast<std::uint64_t>(tie >> 1), shift, true);
        ExpectSame(x.Whole());
      }
      // tie / 2^k written out exactly: k decimals of tie * 5^k, which the cut-off powers of five
      // (for 10^-k) see a hair too low, and the same digits one unit either side.
      for (int k = 1; k <= 26; ++k) {
        Whole128 scaled = tie;
        for (int j = 0; j < k; ++j) scaled *= 5;
        for (const Whole128 digits : {scaled - 1, scaled, scaled + 1}) {
          std::string text = WholeText(digits);
          text.insert(text.size() - static_cast<std::size_t>(k), 1, '.');
          ExpectSame(text);
        }
      }
      // The tie followed by digits past the 38th that are zero, or a one among them, and just
      // below the tie by a run of nines; with a point and whole.
      const std::string whole = WholeText(tie);
      const std::string below = WholeText(tie - 1);
      for (const std::size_t zeros : {17, 18, 19, 25, 40}) {
        ExpectSame(whole + "." + std::string(zeros, '0'));
        ExpectSame(whole + "." + std::string(zeros, '0') + "1");
        ExpectSame(below + "." + std::string(zeros + 1, '9'));
        // Shifted to 38 digits, so that the digits past them meet an exact power of ten.
        ExpectSame(WholeText(tie << 59) + "." + std::string(zeros, '0') + "1");
        ExpectSame(WholeText((tie << 59) - 1) + "." + std::string(zeros, '9'));
      }
    }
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

constexpr int kTextDigits[] = {16, 17, 19, 20, 21, 25, 30, 37, 38, 39, 40, 50, 57};

TEST(TextToFloatDifferentialTest, NearMidpointsAt64Bits) {
  // Halfway between two 64-bit significands, all through the doubles' range and below it, and
  // half a 64-bit step either side of a midpoint between doubles, where the two roundings meet.
  std::mt19937_64 random(5);
  std::uniform_int_distribution<long> exponent(-1140, 960);
  Exact x(96);
  for (int i = 0; i < 4'000; ++i) {
    const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
    const long e = exponent(random);
    x.Set(significand, e, true);
    for (const int digits : kTextDigits) x.ExpectTextsSame(digits);
    // A double's midpoint: 53 bits and a one, then ten zeros; and half a 64-bit step off it.
    const std::uint64_t midpoint = (significand & ~std::uint64_t{0x7FF}) | 0x400;
    for (const bool down : {false, true}) {
      x.Set(midpoint, e);
      x.Nudge(e - 1, down);  // half a step: a 64-bit tie
      for (const int digits : kTextDigits) x.ExpectTextsSame(digits);
      x.Set(midpoint, e);
      x.Nudge(e - 8, down);  // within the half step: rounds onto the midpoint
      for (const int digits : kTextDigits) x.ExpectTextsSame(digits);
    }
  }
}

TEST(TextToFloatDifferentialTest, SubnormalsAndTheEndsOfTheRange) {
  std::mt19937_64 random(6);
  std::vector<double> doubles;
  for (std::uint64_t bits = 0; bits < 2000; ++bits) doubles.push_back(std::bit_cast<double>(bits));
  for (int i = 0; i < 2000; ++i) {
    doubles.push_back(std::bit_cast<double>(random() >> 12));  // subnormals
    doubles.push_back(std::bit_cast<double>((std::uint64_t{1} << 52) + (random() >> 40)));
    doubles.push_back(std::bit_cast<double>(0x7FEFFFFFFFFFFFFF - (random() >> 44)));
  }
  doubles.push_back(std::numeric_limits<double>::max());
  Exact x(80);
  for (const double d : doubles) {
    // d and the midpoint above it, as exact multiples of 2^-1075.
    int e = 0;
    const double fraction = std::frexp(d, &e);
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const long step = d < std::numeric_limits<double>::min() ? -1074 : e - 53;
    const std::uint64_t units =
        d < std::numeric_limits<double>::min() ? std::bit_cast<std::uint64_t>(d) : significand;
    x.Set(units, step, true);
    for (const int digits : kTextDigits) x.ExpectTextsSame(digits);
    if (units != 0) {
      x.Set(units, step);
      for (const int digits : {15, 17, 20, 40}) x.ExpectTextsSame(digits);
    }
  }
  for (const char* text :
       {"2.4703282292062327E-324", "2.4703282292062328E-324", "4.9406564584124654E-324",
        "2.2250738585072011E-308", "2.2250738585072012E-308", "1.7976931348623157E308",
        "1.7976931348623158E308", "1.797693134862315807937289714053E308",
        "1.797693134862315807937289714054E308", "1E-400", "-1E-400", "1E400", "9E-325"}) {
    ExpectSame(text);
  }
}

TEST(TextToFloatDifferentialTest, LongTextsAtEveryPowerOfTen) {
  // 1 to 62 digits, with the point anywhere or an exponent from -400 to 400.
  std::mt19937_64 random(7);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> length(1, 62);
  for (int power = -400; power <= 400; ++power) {
    for (int i = 0; i < 60; ++i) {
      const int n = i < 20 ? std::min(62, 18 + i) : length(random);
      std::string run(1, static_cast<char>('1' + digit(random) % 9));
      for (int k = 1; k < n; ++k) run += static_cast<char>('0' + digit(random));
      // Runs of zeros or nines after the first digits, where cut digits decide a tie.
      if (i % 3 == 0) {
        const std::size_t half = run.size() / 2;
        for (std::size_t k = half; k < run.size(); ++k) run[k] = i % 2 == 0 ? '0' : '9';
      }
      std::string text = run;
      std::string exponent = std::to_string(power);
      exponent.insert(exponent.begin(), 'e');
      text.resize(std::min(text.size(), 63 - exponent.size()));
      text.append(exponent);
      ExpectSame(text);
      const auto point = static_cast<std::size_t>(digit(random) * 6) % run.size();
      text = run;
      text.insert(point, 1, '.');
      ExpectSame(text);
      text.assign(static_cast<std::size_t>(digit(random)), '0');
      text.insert(0, "0.");
      text.append(run);
      ExpectSame(text);
    }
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
