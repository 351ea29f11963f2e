// FullFee per call beside the plain reference rule in extended steps, and the whole
// text -> fee -> text path of a law's button. Values are spread evenly across the fixed fee
// and every tier of a schedule, or drawn as a realistic mix over all three schedules.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "fees/fee_schedule.h"
#include "fees/full_fee_text.h"
#include "fees/schedules.h"
#include "ratios.h"
#include "reference/reference.h"

namespace {

// A power of two, so the benchmark loop can wrap its index with a mask.
constexpr std::size_t kValueCount = 1 << 14;

// The open top tier is sampled up to this multiple of its lower bound.
constexpr double kOpenTierSpan = 1000.0;

const fees::FeeSchedule* const kAll[] = {&fees::kKostO, &fees::kBrago, &fees::kGkg};

// Equal shares for the fixed-fee range and each tier, every bound and the double just above it
// included, so no tier's branch is favoured; then shuffled so the branch predictor cannot learn
// the order.
std::vector<double> SpreadValues(const fees::FeeSchedule& schedule) {
  std::mt19937_64 random(20240601);
  std::vector<double> values;
  const std::size_t segments = schedule.tiers.size() + 1;
  const std::size_t perSegment = (kValueCount + segments - 1) / segments;
  const auto fill = [&](double low, double high) {
    values.push_back(low);
    values.push_back(std::nextafter(low, std::numeric_limits<double>::infinity()));
    values.push_back(high);
    std::uniform_real_distribution<double> inside(low, high);
    for (std::size_t i = 3; i < perSegment; ++i) values.push_back(inside(random));
  };
  fill(-schedule.firstBound, schedule.firstBound);
  for (const fees::FeeTier& tier : schedule.tiers) {
    fill(tier.lower, tier.upper.value_or(tier.lower * kOpenTierSpan));
  }
  std::shuffle(values.begin(), values.end(), random);
  values.resize(kValueCount);
  return values;
}

// What people ask for: whole and two-decimal values from 0 to 10^7, evenly over the orders of
// magnitude; one in twenty up to 10^15, one in a hundred beyond.
std::vector<double> MixValues() {
  std::mt19937_64 random(20261222);
  std::uniform_int_distribution<int> percent(0, 99);
  std::uniform_real_distribution<double> upTo7(0, 7);
  std::uniform_real_distribution<double> upTo15(7, 15);
  std::uniform_real_distribution<double> beyond(15, 22);
  std::vector<double> values;
  for (std::size_t i = 0; i < kValueCount; ++i) {
    const int kind = percent(random);
    const double magnitude = kind < 94   ? upTo7(random)
                             : kind < 99 ? upTo15(random)
                                         : beyond(random);
    const double whole = std::floor(std::pow(10.0, magnitude));
    // Two decimals as the reader makes them: cents over 100.
    values.push_back(kind % 2 == 0 ? whole : std::floor(whole * 100 + kind) / 100);
  }
  return values;
}

template <class Rule>
void Run(benchmark::State& state, Rule rule, const fees::FeeSchedule& schedule,
         const std::vector<double>& values) {
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(rule(schedule, values[i++ & (kValueCount - 1)]));
  state.SetItemsProcessed(state.iterations());
}

void FullFee(benchmark::State& state, const fees::FeeSchedule& schedule) {
  Run(state, fees::FullFee, schedule, SpreadValues(schedule));
}

void ReferenceFullFee(benchmark::State& state, const fees::FeeSchedule& schedule) {
  Run(state, reference::FullFee, schedule, SpreadValues(schedule));
}

// The mix over all three schedules in turn.
template <double (*Rule)(const fees::FeeSchedule&, double) noexcept>
void Mix(benchmark::State& state) {
  const std::vector<double> values = MixValues();
  std::size_t i = 0;
  // The schedule index taken in turn by a counter that wraps, not by a division per call.
  std::size_t s = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Rule(*kAll[s], values[i++ & (kValueCount - 1)]));
    s = s == 2 ? 0 : s + 1;
  }
  state.SetItemsProcessed(state.iterations());
}

std::vector<std::string> ValueTexts(const std::vector<double>& values) {
  std::vector<std::string> texts;
  texts.reserve(values.size());
  for (const double v : values) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    texts.emplace_back(buffer, result.ptr);
  }
  return texts;
}

void FullFeeText(benchmark::State& state, const fees::FeeSchedule& schedule) {
  const std::vector<std::string> texts = ValueTexts(SpreadValues(schedule));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(fees::FullFeeText(schedule, texts[i++ & (kValueCount - 1)], '.'));
  }
  state.SetItemsProcessed(state.iterations());
}

void WriteFullFeeText(benchmark::State& state, const fees::FeeSchedule& schedule) {
  const std::vector<std::string> texts = ValueTexts(SpreadValues(schedule));
  std::size_t i = 0;
  char out[fees::kFeeTextRoom];
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        fees::WriteFullFeeText(schedule, texts[i++ & (kValueCount - 1)], '.', out));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(FullFee, KostO, fees::kKostO);
BENCHMARK_CAPTURE(FullFee, Brago, fees::kBrago);
BENCHMARK_CAPTURE(FullFee, Gkg, fees::kGkg);
BENCHMARK_CAPTURE(ReferenceFullFee, KostO, fees::kKostO);
BENCHMARK_CAPTURE(ReferenceFullFee, Brago, fees::kBrago);
BENCHMARK_CAPTURE(ReferenceFullFee, Gkg, fees::kGkg);
BENCHMARK(Mix<fees::FullFee>)->Name("FullFee/Mix");
BENCHMARK(Mix<reference::FullFee>)->Name("ReferenceFullFee/Mix");
BENCHMARK_CAPTURE(FullFeeText, KostO, fees::kKostO);
BENCHMARK_CAPTURE(FullFeeText, Brago, fees::kBrago);
BENCHMARK_CAPTURE(FullFeeText, Gkg, fees::kGkg);
BENCHMARK_CAPTURE(WriteFullFeeText, KostO, fees::kKostO);
BENCHMARK_CAPTURE(WriteFullFeeText, Brago, fees::kBrago);
BENCHMARK_CAPTURE(WriteFullFeeText, Gkg, fees::kGkg);

}  // namespace

int main(int argc, char** argv) {
  std::vector<bench::Ratio> ratios;
  for (const char* s : {"Mix", "KostO", "Brago", "Gkg"}) {
    ratios.push_back({std::string("FullFee/") + s, std::string("ReferenceFullFee/") + s, 0, 5});
  }
  return bench::RunWithRatios(argc, argv, std::move(ratios));
}
