// The fee table window's opening, which the chart must not slow down, and the chart's own cost
// once asked for: "Open" makes the window and shows it until it is first drawn; "ChartShown"
// then presses "Diagramm" and draws the chart; "ChartCurves" works out the curves of a chart
// (every step a FeeOf), for RVG's four editions up to 1 000 000 EUR, for every euro edition up to
// 100 000 000 EUR and up to 1 000 000 000 EUR, where curves of many steps are thinned. Run
// offscreen: no display needed.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QWindow>
#include <memory>
#include <vector>

#include "fees/edition_catalog.h"
#include "fees/fee_curve.h"
#include "ui/table/fee_chart.h"
#include "ui/table/fee_table_window.h"

namespace {

// Shows the window and lets it draw itself once.
void ShowAndDraw(QWidget& window) {
  window.show();
  while (window.windowHandle() == nullptr || !window.windowHandle()->isExposed()) {
    QApplication::processEvents();
  }
  QApplication::processEvents();
}

void BM_FeeTableWindowOpen(benchmark::State& state) {
  for (auto _ : state) {
    FeeTableWindow window(',');
    ShowAndDraw(window);
  }
}

void BM_FeeTableWindowChartShown(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto window = std::make_unique<FeeTableWindow>(',');
    auto* law = window->findChild<QComboBox*>(QStringLiteral("Law"));
    law->setCurrentIndex(law->findText(QStringLiteral("RVG")));
    ShowAndDraw(*window);
    state.ResumeTiming();
    window->findChild<QPushButton*>(QStringLiteral("ChartButton"))->click();
    QApplication::processEvents();
    state.PauseTiming();
    window.reset();
    state.ResumeTiming();
  }
}

void BM_FeeChartCurves(benchmark::State& state) {
  const bool all = state.range(0) != 0;
  std::vector<const fees::Edition*> editions =
      all ? fees::EditionsIn(fees::kEditions, money::Currency::kEur)
          : fees::EditionsOf(fees::kEditions, fees::Law::kRvg);
  const double upto = static_cast<double>(state.range(1));
  std::size_t points = 0;
  for (auto _ : state) {
    const Chart chart = FeeChart(editions, money::Currency::kEur, upto, ',');
    points = 0;
    for (const ChartSeries& series : chart.series)
      points += static_cast<std::size_t>(series.points.size());
    benchmark::DoNotOptimize(points);
  }
  state.counters["curves"] = static_cast<double>(editions.size());
  state.counters["points"] = static_cast<double>(points);
}

BENCHMARK(BM_FeeTableWindowOpen)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_FeeTableWindowChartShown)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_FeeChartCurves)
    ->Args({0, 1'000'000})
    ->Args({1, 100'000'000})
    ->Args({1, 1'000'000'000})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
