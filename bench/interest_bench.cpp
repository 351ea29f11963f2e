// The interest of a claim over thirty years at the statutory rate, which changes with every
// half-year's base rate, with and without a hundred partial payments.

#include <benchmark/benchmark.h>

#include <vector>

#include "interest/interest.h"
#include "ratios.h"

namespace {

// Default interest on a business claim from mid-2000 to mid-2030: DÜG rates, every § 247 row,
// and entered rates for the half-years after the table.
interest::Claim ThirtyYears(int payments) {
  interest::Claim claim;
  claim.kind = interest::Kind::kDefault;
  claim.principal = 123'456'789'00;
  claim.costs = 1'234'56;
  claim.arose = claim.due = claim.from = {2000, 6, 1};
  claim.to = {2030, 5, 31};
  claim.entgelt = true;
  for (money::Date d{2026, 7, 1}; d < claim.to;
       d = interest::NextChangeDay(interest::BaseRateLaw::kBgb247, d)) {
    claim.entered.push_back({d, 150});
  }
  // Spread evenly over the thirty years, each a little more than a hundredth of the principal.
  for (int i = 0; i < payments; ++i) {
    const int month = 6 + i * 360 / payments;
    claim.payments.push_back({{2000 + month / 12, month % 12 + 1, 15}, 1'300'000'00});
  }
  return claim;
}

void Compute(benchmark::State& state) {
  const interest::Claim claim = ThirtyYears(static_cast<int>(state.range(0)));
  const interest::Result check = interest::Compute(claim);
  if (check.fault) {
    state.SkipWithError(check.fault->message.c_str());
    return;
  }
  state.counters["periods"] = static_cast<double>(check.periods.size());
  for (auto _ : state) benchmark::DoNotOptimize(interest::Compute(claim));
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(Compute)->Name("Interest/30Years")->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv,
                              {{"Interest/30Years/100", "Interest/30Years/0", 0, 1'000'000}});
}
