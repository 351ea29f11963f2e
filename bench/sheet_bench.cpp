// The fee table's sheet as the window writes it: KostO with three rates and euro amounts beside
// every DM amount (nine columns), for 1000 and 10,000 rows. "Sheet" gathers the cells from the
// model; "Pdf" is what the user waits for after choosing the file: the cells, the layout and
// the painting into a PDF file. Run offscreen: no display needed.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "convert/float_to_text.h"
#include "fees/fee_table.h"
#include "fees/schedules.h"
#include "ui/common/print_sheet.h"
#include "ui/table/fee_table_model.h"
#include "ui/table/fee_table_window.h"

namespace {

// A KostO table window showing `rows` rows at three rates with euro amounts.
std::unique_ptr<FeeTableWindow> TableOf(std::int64_t rows) {
  auto window = std::make_unique<FeeTableWindow>(',');
  window->findChild<QComboBox*>(QStringLiteral("Law"))->setCurrentIndex(0);
  const double upto = fees::FeeTableRowAt(fees::kKostO, static_cast<std::uint64_t>(rows - 1)).bound;
  window->findChild<QLineEdit*>(QStringLiteral("Upto"))
      ->setText(QString::fromStdString(convert::FloatToText(upto, ',')));
  window->findChild<QLineEdit*>(QStringLiteral("Rates"))
      ->setText(QStringLiteral("3/10 7,5/10 13/10"));
  window->findChild<QCheckBox*>(QStringLiteral("Euro"))->setChecked(true);
  window->Apply();
  return window;
}

void BM_FeeTableSheet(benchmark::State& state) {
  const auto window = TableOf(state.range(0));
  if (window->Model->rowCount() != state.range(0)) state.SkipWithError("wrong row count");
  for (auto _ : state) benchmark::DoNotOptimize(window->Sheet());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FeeTablePdf(benchmark::State& state) {
  const auto window = TableOf(state.range(0));
  if (window->Model->rowCount() != state.range(0)) state.SkipWithError("wrong row count");
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("tabelle.pdf"));
  int pages = 0;
  for (auto _ : state) {
    QString error;
    if (!WritePdf(window->Sheet(), path, &error, [&](int, int total) {
          pages = total;
          return true;
        })) {
      state.SkipWithError(error.toStdString().c_str());
      break;
    }
  }
  state.counters["pages"] = pages;
  state.counters["columns"] = window->Model->columnCount();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_FeeTableSheet)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FeeTablePdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(2);

// The median of five writes of the table's PDF, in milliseconds.
double MedianPdfMs(std::int64_t rows) {
  const auto window = TableOf(rows);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("tabelle.pdf"));
  std::vector<double> times;
  for (int run = 0; run < 5; ++run) {
    QElapsedTimer clock;
    clock.start();
    WritePdf(window->Sheet(), path);
    times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Each goal beside its figure: the time from the chosen file to the written PDF.
void PrintGoals() {
  struct Goal {
    std::int64_t rows;
    double ms;
  };
  for (const Goal goal : {Goal{1000, 1000}, Goal{10000, 10000}}) {
    const double ms = MedianPdfMs(goal.rows);
    std::printf("KostO, three rates, euro, %lld rows to PDF: %.0f ms (goal %.0f ms: %s)\n",
                static_cast<long long>(goal.rows), ms, goal.ms, ms <= goal.ms ? "met" : "missed");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintGoals();
  return 0;
}
