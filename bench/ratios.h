#pragma once

// Prints, after the usual table, each benchmark's time beside its baseline's from the same run,
// as "name: 12.3 ns = 0.85 x baseline (goal <= 1.2)".

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct Ratio {
  std::string name;
  std::string baseline;
  double goal = 0;             // the most the ratio may be; 0 for none
  double goalNanoseconds = 0;  // the most the time per item may be; 0 for none
};

// A run whose "lines_per_s" counter must reach `atLeast`.
struct RateGoal {
  std::string name;
  double atLeast;
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter(std::vector<Ratio> ratios, std::vector<RateGoal> rates)
      : ratios_(std::move(ratios)), rates_(std::move(rates)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    // The median of repetitions where there are some, else the one run.
    for (const Run& run : runs) {
      if (run.error_occurred || run.iterations <= 0) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Iteration || median) {
        nanoseconds_[run.run_name.str()] =
            run.GetAdjustedRealTime() * NanosecondsPer(run.time_unit);
        if (const auto rate = run.counters.find("lines_per_s"); rate != run.counters.end()) {
          linesPerSecond_[run.run_name.str()] = rate->second.value;
        }
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nratios in this run (time per item, lower is faster):\n");
    for (const Ratio& r : ratios_) {
      const auto name = nanoseconds_.find(r.name);
      const auto base = nanoseconds_.find(r.baseline);
      if (name == nanoseconds_.end() || base == nanoseconds_.end()) continue;
      const double ratio = name->second / base->second;
      std::printf("  %-44s %9.2f ns = %5.2f x %s", r.name.c_str(), name->second, ratio,
                  r.baseline.c_str());
      if (r.goal > 0) {
        std::printf("  (goal <= %.2f x: %s)", r.goal, ratio <= r.goal ? "met" : "NOT met");
      }
      if (r.goalNanoseconds > 0) {
        std::printf("  (goal <= %.1f ns: %s)", r.goalNanoseconds,
                    name->second <= r.goalNanoseconds ? "met" : "NOT met");
      }
      std::printf("\n");
    }
    for (const RateGoal& goal : rates_) {
      const auto rate = linesPerSecond_.find(goal.name);
      if (rate == linesPerSecond_.end()) continue;
      std::printf("  %-44s %6.2f M lines/s  (goal >= %.0f M: %s)\n", goal.name.c_str(),
                  rate->second / 1e6, goal.atLeast / 1e6,
                  rate->second >= goal.atLeast ? "met" : "NOT met");
    }
  }

 private:
  static double NanosecondsPer(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kNanosecond:
        return 1;
      case benchmark::kMicrosecond:
        return 1e3;
      case benchmark::kMillisecond:
        return 1e6;
      case benchmark::kSecond:
        return 1e9;
    }
    return 1;
  }

  std::vector<Ratio> ratios_;
  std::vector<RateGoal> rates_;
  std::map<std::string, double> nanoseconds_;
  std::map<std::string, double> linesPerSecond_;
};

// Runs the registered benchmarks and prints the ratios; the body of main.
inline int RunWithRatios(int argc, char** argv, std::vector<Ratio> ratios,
                         std::vector<RateGoal> rates = {}) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter(std::move(ratios), std::move(rates));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
