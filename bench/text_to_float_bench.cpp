// The input box's number reading per text, beside std::from_chars reading the same text as a
// double. ParseFloat and ParseAmount read the text with each separator; from_chars only knows
// the point.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "convert/text_to_float.h"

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

void ParseFloat(benchmark::State& state, std::string text, char separator) {
  for (auto _ : state) benchmark::DoNotOptimize(convert::ParseFloat(text, separator));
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

void RegisterAll() {
  for (const Sample& s : kSamples) {
    const std::string name(s.name);
    const std::string comma = WithSeparator(s.text, ',');
    benchmark::RegisterBenchmark(("ParseAmount/point/" + name).c_str(), ParseAmount,
                                 std::string(s.text), '.');
    benchmark::RegisterBenchmark(("ParseAmount/comma/" + name).c_str(), ParseAmount, comma, ',');
    benchmark::RegisterBenchmark(("ParseFloat/point/" + name).c_str(), ParseFloat,
                                 std::string(s.text), '.');
    benchmark::RegisterBenchmark(("FromChars/" + name).c_str(), FromChars, std::string(s.text));
  }
  benchmark::RegisterBenchmark("ParseAmountMix/point", ParseAmountMix, '.');
  benchmark::RegisterBenchmark("ParseAmountMix/comma", ParseAmountMix, ',');
  benchmark::RegisterBenchmark("FromCharsMix", FromCharsMix);
}

}  // namespace

int main(int argc, char** argv) {
  RegisterAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
