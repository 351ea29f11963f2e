// The cost risk of a lawsuit in three instances (a business fee before it, two clients, an
// appeal under a later edition, a settlement in the revision), and its risk curve of 1 000 points.

#include <benchmark/benchmark.h>

#include "costrisk/cost_risk.h"

namespace {

costrisk::Scenario ThreeInstances() {
  costrisk::Scenario scenario;
  costrisk::Instance first;
  first.value = 25000;
  first.mandate = first.pending = {2021, 3, 1};
  first.ending = costrisk::Ending::kJudgment;
  first.evidenceCosts = money::Money(money::Currency::kEur, 450'00);
  costrisk::Instance appeal = first;
  appeal.court = costrisk::Court::kAppeal;
  appeal.mandate = appeal.pending = {2025, 7, 1};
  appeal.evidenceCosts.reset();
  costrisk::Instance revision = appeal;
  revision.court = costrisk::Court::kRevision;
  revision.bghLawyer = true;
  revision.ending = costrisk::Ending::kSettlement;
  revision.settlementClientPercent = 40;
  scenario.instances = {first, appeal, revision};
  scenario.winPercent = 30;
  scenario.clients = 2;
  scenario.businessFeeRate = "1,3";
  return scenario;
}

void Scenario(benchmark::State& state) {
  const costrisk::Scenario scenario = ThreeInstances();
  const costrisk::CostRisk check = costrisk::ComputeCostRisk(scenario);
  if (!check.fault.empty()) {
    state.SkipWithError(check.fault.c_str());
    return;
  }
  for (auto _ : state) {
    costrisk::CostRisk risk = costrisk::ComputeCostRisk(scenario);
    benchmark::DoNotOptimize(risk);
  }
}
BENCHMARK(Scenario)->Unit(benchmark::kMicrosecond);

void Curve(benchmark::State& state) {
  const costrisk::Scenario scenario = ThreeInstances();
  const int points = static_cast<int>(state.range(0));
  if (costrisk::RiskCurve(scenario, points).size() != static_cast<std::size_t>(points)) {
    state.SkipWithError("the curve is refused");
    return;
  }
  for (auto _ : state) {
    auto curve = costrisk::RiskCurve(scenario, points);
    benchmark::DoNotOptimize(curve);
  }
}
BENCHMARK(Curve)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
