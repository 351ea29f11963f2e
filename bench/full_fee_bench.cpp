// FullFee per call, and the whole text -> fee -> text path of a schedule button, over values
// spread evenly across the fixed fee and every tier of a schedule.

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

namespace {

// A power of two, so the benchmark loop can wrap its index with a mask.
constexpr std::size_t kValueCount = 1 << 14;

// The open top tier is sampled up to this multiple of its lower bound.
constexpr double kOpenTierSpan = 1000.0;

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

void FullFee(benchmark::State& state, const fees::FeeSchedule& schedule) {
  const std::vector<double> values = SpreadValues(schedule);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(fees::FullFee(schedule, values[i++ & (kValueCount - 1)]));
  }
  state.SetItemsProcessed(state.iterations());
}

void FullFeeText(benchmark::State& state, const fees::FeeSchedule& schedule) {
  const std::vector<std::string> texts = ValueTexts(SpreadValues(schedule));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(fees::FullFeeText(schedule, texts[i++ & (kValueCount - 1)], '.'));
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(FullFee, KostO, fees::kKostO);
BENCHMARK_CAPTURE(FullFee, Brago, fees::kBrago);
BENCHMARK_CAPTURE(FullFee, Gkg, fees::kGkg);
BENCHMARK_CAPTURE(FullFeeText, KostO, fees::kKostO);
BENCHMARK_CAPTURE(FullFeeText, Brago, fees::kBrago);
BENCHMARK_CAPTURE(FullFeeText, Gkg, fees::kGkg);

}  // namespace

BENCHMARK_MAIN();
