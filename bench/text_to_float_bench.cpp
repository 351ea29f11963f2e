// The input box's number reading per text, beside std::from_chars reading the same text as a
// double. ParseExtended and ParseAmount read the text with each separator; from_chars only knows
// the point.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "convert/text_to_float.h"
#include "ratios.h"

namespace {

struct Sample {
  const char* name;
  std::string_view text;  // with a decimal point
};

// Texts as they are typed or pasted: whole and cent amounts, exponents, and long digit runs up
// to the 63 characters that take part.
constexpr Sample kSamples[] = {
    {"whole", "5000"},
    {"cents", "2000.5"},
    {"negative", "-2000.05"},
    {"large", "33267000000"},
    {"exponent", "1E300"},
    {"negative_exponent", "25E-1"},
    {"small", "0.000001234"},
    {"digits_19", "1234567890123456789"},
    {"digits_30_fraction", "123456789012345.123456789012345"},
    {"digits_62", "12345678901234567890123456789012345678901234567890123456789012"},
    {"pi_50", "3.14159265358979323846264338327950288419716939937510"},
};

std::string WithSeparator(std::string_view text, char separator) {
  std::string s(text);
  std::replace(s.begin(), s.end(), '.', separator);
  return s;
}

void ParseAmount(benchmark::State& state, std::string text, char separator) {
  for (auto _ : state) benchmark::DoNotOptimize(convert::ParseAmount(text, separator));
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}

void ParseExtended(benchmark::State& state, std::string text, char separator) {
  for (auto _ : state) benchmark::DoNotOptimize(convert::ParseExtended(text, separator));
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}

void FromChars(benchmark::State& state, std::string text) {
  const char* first = text.data();
  const char* last = first + text.size();
  for (auto _ : state) {
    double value = 0;
    benchmark::DoNotOptimize(std::from_chars(first, last, value));
    benchmark::DoNotOptimize(value);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}

// The whole mix per iteration, so a figure per text averages over the kinds of text.
void ParseAmountMix(benchmark::State& state, char separator) {
  std::vector<std::string> texts;
  for (const Sample& s : kSamples) texts.push_back(WithSeparator(s.text, separator));
  for (auto _ : state) {
    for (const std::string& t : texts) benchmark::DoNotOptimize(convert::ParseAmount(t, separator));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(texts.size()));
}

void FromCharsMix(benchmark::State& state) {
  for (auto _ : state) {
    for (const Sample& s : kSamples) {
      double value = 0;
      benchmark::DoNotOptimize(
          std::from_chars(s.text.data(), s.text.data() + s.text.size(), value));
      benchmark::DoNotOptimize(value);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(std::size(kSamples)));
}

// Texts as a batch file holds them: whole and cent amounts from 1 to 10^10 DM evenly over the
// orders of magnitude, some with one decimal or an exponent, a few long digit runs. One text per
// iteration, cycling through a set larger than the branch predictor remembers.
std::vector<std::string> RealisticTexts() {
  std::mt19937_64 random(20261222);
  std::uniform_real_distribution<double> magnitude(0.0, 10.0);
  std::uniform_int_distribution<int> percent(0, 99);
  std::uniform_int_distribution<int> digit(0, 9);
  std::vector<std::string> texts;
  for (int i = 0; i < 4096; ++i) {
    const int kind = percent(random);
    std::string t = std::to_string(static_cast<long long>(std::pow(10.0, magnitude(random))));
    if (kind >= 45 && kind < 85) {
      t += '.';
      t += static_cast<char>('0' + digit(random));
      if (kind % 4 != 0) t += static_cast<char>('0' + digit(random));
    } else if (kind >= 85 && kind < 93) {
      t = std::to_string(1 + digit(random) % 9) + "." + std::to_string(digit(random)) + "E" +
          std::to_string(digit(random));
    } else if (kind >= 93 && kind < 97) {
      t.clear();
      for (int k = 0; k < 20 + kind % 4 * 10; ++k) t += static_cast<char>('0' + digit(random));
    } else if (kind >= 97) {
      t = kind % 2 == 0 ? "1E300" : "25E-1";
    }
    texts.push_back(t);
  }
  return texts;
}

void ParseAmountRealistic(benchmark::State& state) {
  const std::vector<std::string> texts = RealisticTexts();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(convert::ParseAmount(texts[i++ & 4095], '.'));
  }
  state.SetItemsProcessed(state.iterations());
}

void FromCharsRealistic(benchmark::State& state) {
  const std::vector<std::string> texts = RealisticTexts();
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& t = texts[i++ & 4095];
    double value = 0;
    benchmark::DoNotOptimize(std::from_chars(t.data(), t.data() + t.size(), value));
    benchmark::DoNotOptimize(value);
  }
  state.SetItemsProcessed(state.iterations());
}

void RegisterAll() {
  for (const Sample& s : kSamples) {
    const std::string name(s.name);
    const std::string comma = WithSeparator(s.text, ',');
    benchmark::RegisterBenchmark(("ParseAmount/point/" + name).c_str(), ParseAmount,
                                 std::string(s.text), '.');
    benchmark::RegisterBenchmark(("ParseAmount/comma/" + name).c_str(), ParseAmount, comma, ',');
    benchmark::RegisterBenchmark(("ParseExtended/point/" + name).c_str(), ParseExtended,
                                 std::string(s.text), '.');
    benchmark::RegisterBenchmark(("FromChars/" + name).c_str(), FromChars, std::string(s.text));
  }
  benchmark::RegisterBenchmark("ParseAmountMix/point", ParseAmountMix, '.');
  benchmark::RegisterBenchmark("ParseAmountMix/comma", ParseAmountMix, ',');
  benchmark::RegisterBenchmark("FromCharsMix", FromCharsMix);
  benchmark::RegisterBenchmark("ParseAmountRealistic", ParseAmountRealistic);
  benchmark::RegisterBenchmark("FromCharsRealistic", FromCharsRealistic);
}

}  // namespace

int main(int argc, char** argv) {
  RegisterAll();
  std::vector<bench::Ratio> ratios = {
      {"ParseAmountRealistic", "FromCharsRealistic", 1.2},
      {"ParseAmountMix/point", "FromCharsMix", 1.2},
  };
  for (const Sample& s : kSamples) {
    ratios.push_back(
        {std::string("ParseAmount/point/") + s.name, std::string("FromChars/") + s.name, 2.0});
  }
  return bench::RunWithRatios(argc, argv, std::move(ratios));
}
