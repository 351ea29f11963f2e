// The general format with 15 digits, written into a buffer, beside std::to_chars writing the
// shortest digits of the same double, and beside the plain reference writer (tests/reference/).

#include <benchmark/benchmark.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "convert/float_to_text.h"
#include "ratios.h"
#include "reference/reference.h"

namespace {

struct Sample {
  const char* name;
  double value;
};

constexpr Sample kSamples[] = {
    {"fee", 15110},
    {"large_fee", 15056010},
    {"tenth", 0.1},
    {"cents", 2000.05},
    {"huge", 1.5e295},
    {"sixteen_digits", 1234567890123456},
    {"seventeen_digits", 0.30000000000000004},
    {"subnormal", 5e-324},
};

// Every bit pattern of a finite double, evenly.
std::vector<double> AnyValues() {
  std::mt19937_64 random(8);
  std::vector<double> values;
  while (values.size() < 4096) {
    const double v = std::bit_cast<double>(random());
    if (std::isfinite(v)) values.push_back(v);
  }
  return values;
}

void WriteFloatText(benchmark::State& state, double value) {
  char out[convert::kFloatTextRoom];
  for (auto _ : state) {
    benchmark::DoNotOptimize(convert::WriteFloatText(value, '.', out));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

void ToChars(benchmark::State& state, double value) {
  char out[32];
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::to_chars(out, out + sizeof out, value));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

void Reference(benchmark::State& state, double value) {
  for (auto _ : state) benchmark::DoNotOptimize(reference::FloatToText(value, '.'));
  state.SetItemsProcessed(state.iterations());
}

void WriteFloatTextAny(benchmark::State& state) {
  const std::vector<double> values = AnyValues();
  char out[convert::kFloatTextRoom];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(convert::WriteFloatText(values[i++ & 4095], '.', out));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

void ToCharsAny(benchmark::State& state) {
  const std::vector<double> values = AnyValues();
  char out[32];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::to_chars(out, out + sizeof out, values[i++ & 4095]));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<bench::Ratio> ratios;
  for (const Sample& s : kSamples) {
    const std::string name = s.name;
    benchmark::RegisterBenchmark(("WriteFloatText/" + name).c_str(), WriteFloatText, s.value);
    benchmark::RegisterBenchmark(("ToChars/" + name).c_str(), ToChars, s.value);
    benchmark::RegisterBenchmark(("Reference/" + name).c_str(), Reference, s.value);
    // Fees are whole numbers: no slower than to_chars; any other value at most half as slow.
    const double goal = name == "fee" || name == "large_fee" ? 1.0 : 1.5;
    ratios.push_back({"WriteFloatText/" + name, "ToChars/" + name, goal});
    ratios.push_back({"WriteFloatText/" + name, "Reference/" + name, 0});
  }
  benchmark::RegisterBenchmark("WriteFloatText/any", WriteFloatTextAny);
  benchmark::RegisterBenchmark("ToChars/any", ToCharsAny);
  ratios.push_back({"WriteFloatText/any", "ToChars/any", 1.5});
  return bench::RunWithRatios(argc, argv, std::move(ratios));
}
