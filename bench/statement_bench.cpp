// A statement of N lines (fees of the three laws, amounts, one lump sum): its totals, its
// file bytes written and read back, and a save (written whole and forced out to the disk), as N
// grows.

#include <benchmark/benchmark.h>

#include <string>

#include "statement/statement_file.h"
#include "statement/totals.h"
#include "support/temp_dir.h"

namespace {

statement::Statement Lines(std::int64_t count) {
  statement::Statement s;
  s.title = "Müller ./. Schmidt";
  s.date = {1996, 5, 14};
  s.separator = ',';
  const fees::Law laws[] = {fees::Law::kBrago, fees::Law::kGkg, fees::Law::kKostO};
  for (std::int64_t i = 0; i < count; ++i) {
    const std::string value = std::to_string(600 + i * 977 % 1'000'000) + ",50";
    if (i % 4 == 3) {
      s.lines.push_back(statement::AmountLine("Auslagen " + std::to_string(i), value));
    } else {
      s.lines.push_back(
          statement::FeeLine(laws[i % 3], "13/10", value, "Gebühr § 31 Abs. 1 Nr. 1 BRAGO"));
    }
  }
  s.lines.push_back(statement::PostLumpSumLine());
  return s;
}

void BM_Totals(benchmark::State& state) {
  const statement::Statement s = Lines(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(statement::ComputeTotals(s));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Write(benchmark::State& state) {
  const statement::Statement s = Lines(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(statement::StatementToJson(s));
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(statement::StatementToJson(s).size()));
}

void BM_Read(benchmark::State& state) {
  const std::string bytes = statement::StatementToJson(Lines(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(statement::StatementFromJson(bytes));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void BM_Save(benchmark::State& state) {
  const statement::Statement s = Lines(state.range(0));
  const test_support::TempDir dir;
  const std::string path = dir.filePath("Rechnung.tarifex");
  for (auto _ : state) {
    if (statement::SaveStatementFile(s, path)) state.SkipWithError("not saved");
  }
}

BENCHMARK(BM_Totals)->RangeMultiplier(10)->Range(10, 10'000);
BENCHMARK(BM_Write)->RangeMultiplier(10)->Range(10, 10'000);
BENCHMARK(BM_Read)->RangeMultiplier(10)->Range(10, 10'000);
BENCHMARK(BM_Save)->RangeMultiplier(10)->Range(10, 10'000);

}  // namespace

BENCHMARK_MAIN();
