// Batch throughput of the real tarifex-cli: a generated file of texts on standard input, the
// fees (full, at a rate, in euro) to /dev/null; and the time of the largest fee table. Reports
// lines per second and the child's peak resident size. Before the figures count, a sample of the
// batch output is checked against tarifex-cli run on each sampled text as an argument, so a fast
// but wrong batch mode cannot go unnoticed.
//
// Pick a size with --benchmark_filter, e.g. --benchmark_filter='CliBatch/lines:10000000'.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "fees/edition_catalog.h"
#include "ratios.h"

#ifndef TARIFEX_CLI
#error "TARIFEX_CLI must name the tarifex-cli executable"
#endif

namespace {

constexpr const char* kCli = TARIFEX_CLI;
constexpr const char* kLaw = "kosto";
constexpr long kSampleLines = 200;

// The generated files live for the whole run and are removed at its end.
class WorkDir {
 public:
  WorkDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tarifex-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~WorkDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  WorkDir(const WorkDir&) = delete;
  WorkDir& operator=(const WorkDir&) = delete;

  bool ok() const { return !path_.empty(); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

WorkDir& Work() {
  static WorkDir dir;
  return dir;
}

// A value of the matter from 1 DM to 10^10 DM, evenly spread over the orders of magnitude so
// every tier of the schedule gets its share.
unsigned long long Amount(std::mt19937_64& random) {
  std::uniform_real_distribution<double> magnitude(0.0, 10.0);
  return static_cast<unsigned long long>(std::pow(10.0, magnitude(random)));
}

// One line of input as people type or paste it: mostly plain and cent amounts, some with an
// exponent, padding or a sign, long digit runs, CR LF endings, and a few texts that are not
// numbers at all.
std::string Line(std::mt19937_64& random) {
  static const char* const kRejected[] = {"abc", "10,000", "(5.00)", "",      "1E5000", "   ",
                                          "12a", "+-5",    "E5",     "1.2.3", "5 000",  "\t5"};
  std::uniform_int_distribution<int> percent(0, 99);
  std::uniform_int_distribution<int> digit(0, 9);
  const int kind = percent(random);
  const std::string amount = std::to_string(Amount(random));
  if (kind < 40) return amount;
  if (kind < 70) {
    std::string s = amount + '.' + static_cast<char>('0' + digit(random));
    if (kind % 2 == 0) s += static_cast<char>('0' + digit(random));
    return s;
  }
  if (kind < 76) {
    return std::string(1, static_cast<char>('1' + digit(random) % 9)) + '.' +
           std::to_string(digit(random)) + 'E' + std::to_string(digit(random));
  }
  if (kind < 78) return kind % 2 == 0 ? "1E300" : "25E-1";
  if (kind < 83) {
    static const char* const kPadded[] = {" ", "  ", "+", "-", " -"};
    return kPadded[kind - 78] + amount + (kind % 2 == 0 ? " " : "");
  }
  if (kind < 88) {
    std::string s;
    const int length = 20 + (kind - 83) * 10;
    for (int i = 0; i < length; ++i) s += static_cast<char>('0' + digit(random));
    return s;
  }
  if (kind < 93) return amount + ".5\r";
  std::uniform_int_distribution<std::size_t> rejected(0, std::size(kRejected) - 1);
  return kRejected[rejected(random)];
}

// A realistic line: a whole or cent amount from 1 to 10^10 DM, evenly over the orders of
// magnitude, every one a number.
std::string RealisticLine(std::mt19937_64& random) {
  std::uniform_int_distribution<int> digit(0, 9);
  std::string s = std::to_string(Amount(random));
  if (digit(random) < 5) {
    s += '.';
    s += static_cast<char>('0' + digit(random));
    s += static_cast<char>('0' + digit(random));
  }
  return s;
}

// The two mixes of input: the bench's own, rejected lines included, and realistic lines.
enum Mix : long { kBenchMix = 0, kRealistic = 1 };

// The input file of `lines` lines of a mix, written on first use.
const std::string& InputFile(long lines, long mix = kBenchMix) {
  static std::map<std::pair<long, long>, std::string> files;
  auto [it, inserted] = files.try_emplace({lines, mix});
  if (!inserted) return it->second;
  const std::string path =
      Work().File("in-" + std::to_string(lines) + (mix == kRealistic ? "-realistic" : ""));
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) {
    files.erase(it);
    static const std::string none;
    return none;
  }
  std::mt19937_64 random(static_cast<unsigned long long>(lines));
  std::string buffer;
  for (long i = 0; i < lines; ++i) {
    buffer += mix == kRealistic ? RealisticLine(random) : Line(random);
    buffer += '\n';
    if (buffer.size() >= (1 << 20)) {
      std::fwrite(buffer.data(), 1, buffer.size(), f);
      buffer.clear();
    }
  }
  std::fwrite(buffer.data(), 1, buffer.size(), f);
  const bool written = std::fclose(f) == 0;
  it->second = written ? path : "";
  return it->second;
}

struct ChildRun {
  bool started = false;
  int exitStatus = -1;  // -1 unless the child exited normally
  double seconds = 0;
  long maxRssKib = 0;
  double cpuSeconds = 0;
};

double Seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

// Runs `program` with `args` under the C locale (decimal point), standard streams from and to
// the given files, and waits for it.
ChildRun RunChild(const char* program, const std::vector<std::string>& args, const std::string& in,
                  const std::string& out, const std::string& err) {
  std::vector<char*> argv{const_cast<char*>(program)};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  char locale[] = "LC_ALL=C";
  char* env[] = {locale, nullptr};

  ChildRun run;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) return run;
  if (pid == 0) {
    const int inFd = open(in.c_str(), O_RDONLY);
    const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (inFd < 0 || outFd < 0 || errFd < 0) _exit(126);
    dup2(inFd, 0);
    dup2(outFd, 1);
    dup2(errFd, 2);
    execve(program, argv.data(), env);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.started = !(WIFEXITED(status) && WEXITSTATUS(status) >= 126);
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.maxRssKib = usage.ru_maxrss;
  run.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  return run;
}

ChildRun RunCli(const std::vector<std::string>& args, const std::string& in, const std::string& out,
                const std::string& err = "/dev/null") {
  return RunChild(kCli, args, in, out, err);
}

std::string ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Checks that the batch output has a line for every input line, and that a sample of them equal
// the output of the per-argument mode. Returns an empty string when they agree, else what went
// wrong.
std::string CheckSample(const std::vector<std::string>& command, const std::string& input,
                        long lines) {
  const std::string batchOut = Work().File("batch-out");
  const ChildRun batch = RunCli(command, input, batchOut);
  if (!batch.started || batch.exitStatus < 0) return "batch run of tarifex-cli failed";

  std::ifstream in(input, std::ios::binary);
  std::ifstream out(batchOut, std::ios::binary);
  const long stride = std::max(1L, lines / kSampleLines);
  const std::string argOut = Work().File("arg-out");
  std::string text;
  std::string fee;
  long n = 0;
  for (; std::getline(in, text); ++n) {
    if (!std::getline(out, fee)) {
      return "batch output ends after " + std::to_string(n) + " of " + std::to_string(lines) +
             " lines";
    }
    if (n % stride != 0) continue;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    std::vector<std::string> args = command;
    args.push_back(text);
    const ChildRun single = RunCli(args, "/dev/null", argOut);
    std::string expected = ReadAll(argOut);
    // A rejected text prints nothing and exits with 1 as an argument, an empty line in a batch.
    const bool agree = single.exitStatus == 0   ? expected == fee + "\n" && !fee.empty()
                       : single.exitStatus == 1 ? expected.empty() && fee.empty()
                                                : false;
    if (!agree) {
      if (!expected.empty() && expected.back() == '\n') expected.pop_back();
      return "line " + std::to_string(n + 1) + " '" + text + "': batch gives '" + fee +
             "', as an argument it gives '" + expected + "' with status " +
             std::to_string(single.exitStatus);
    }
  }
  if (n != lines)
    return "input has " + std::to_string(n) + " lines, expected " + std::to_string(lines);
  if (std::getline(out, fee)) return "batch output has more lines than the input";
  return "";
}

void SetFigures(benchmark::State& state, long lines, double seconds, long maxRssKib,
                double cpuSeconds) {
  const double runs = static_cast<double>(state.iterations());
  state.counters["lines_per_s"] = static_cast<double>(lines) * runs / seconds;
  state.counters["peak_rss_MiB"] = static_cast<double>(maxRssKib) / 1024.0;
  state.counters["cpu_s_per_run"] = cpuSeconds / runs;
}

// What counts as a finished run: a batch with rejected lines ends with status 1.
enum class Finished { kToItsEnd, kWithSuccess };

// Times one run of tarifex-cli per iteration, its output thrown away, and sets the figures for
// `items` lines or rows.
void TimeCliRuns(benchmark::State& state, const std::vector<std::string>& command,
                 const std::string& input, long items, Finished finished) {
  double seconds = 0;
  double cpuSeconds = 0;
  long maxRssKib = 0;
  for (auto _ : state) {
    const ChildRun run = RunCli(command, input, "/dev/null");
    const bool done = finished == Finished::kWithSuccess ? run.exitStatus == 0
                                                         : run.started && run.exitStatus >= 0;
    if (!done) {
      state.SkipWithError("tarifex-cli did not run to its end");
      break;
    }
    state.SetIterationTime(run.seconds);
    seconds += run.seconds;
    cpuSeconds += run.cpuSeconds;
    maxRssKib = std::max(maxRssKib, run.maxRssKib);
  }
  if (!state.error_occurred()) SetFigures(state, items, seconds, maxRssKib, cpuSeconds);
}

// The batch of `command` (a law or eur, with its options) over a file of `state.range(0)`
// lines.
void RunCliBatch(benchmark::State& state, const std::vector<std::string>& command,
                 long mix = kBenchMix) {
  const long lines = static_cast<long>(state.range(0));
  if (!Work().ok()) return state.SkipWithError("cannot make a temporary directory");
  const std::string& input = InputFile(lines, mix);
  if (input.empty()) return state.SkipWithError("cannot write the input file");
  if (const std::string problem = CheckSample(command, input, lines); !problem.empty()) {
    std::fprintf(stderr, "\n*** MISMATCH between batch and per-argument tarifex-cli: %s\n\n",
                 problem.c_str());
    return state.SkipWithError(problem.c_str());
  }

  TimeCliRuns(state, command, input, lines, Finished::kToItsEnd);
}

void CliBatch(benchmark::State& state) { RunCliBatch(state, {kLaw}); }
void CliBatchRealistic(benchmark::State& state) { RunCliBatch(state, {kLaw}, kRealistic); }

// The KostO rule as a short awk script, in plain doubles, over the realistic lines: what a user
// might write instead.
constexpr const char* kAwkScript = R"(BEGIN {
  n = split("2000 10000 100000 10000000 50000000 100000000 500000000", lo, " ")
  split("10000 100000 10000000 50000000 100000000 500000000 1e300", up, " ")
  split("2000 5000 20000 50000 100000 500000 1000000", st, " ")
  split("15 10 30 33 20 15 15", inc, " ")
  split("20 80 260 15110 41510 51510 63510", base, " ")
}
{
  v = $0 + 0
  if (v <= 2000) { print 20; next }
  for (i = 1; i < n && v > up[i] + 0; i++) {}
  k = int((v - lo[i]) / st[i]); if (lo[i] + k * st[i] < v) k++
  print k * inc[i] + base[i]
}
)";

void AwkBatchRealistic(benchmark::State& state) {
  const long lines = static_cast<long>(state.range(0));
  if (!Work().ok()) return state.SkipWithError("cannot make a temporary directory");
  const std::string& input = InputFile(lines, kRealistic);
  const std::string script = Work().File("kosto.awk");
  std::ofstream(script) << kAwkScript;
  const char* awk = std::filesystem::exists("/usr/bin/mawk") ? "/usr/bin/mawk" : "/usr/bin/awk";
  // The script's fees for the first lines must be tarifex-cli's.
  const std::string awkOut = Work().File("awk-out");
  const std::string cliOut = Work().File("cli-out");
  if (RunChild(awk, {"-f", script}, input, awkOut, "/dev/null").exitStatus != 0 ||
      RunCli({kLaw}, input, cliOut).exitStatus != 0) {
    return state.SkipWithError("awk or tarifex-cli did not run");
  }
  if (ReadAll(awkOut).substr(0, 4096) != ReadAll(cliOut).substr(0, 4096)) {
    return state.SkipWithError("the awk script gives other fees than tarifex-cli");
  }
  double seconds = 0;
  double cpuSeconds = 0;
  long maxRssKib = 0;
  for (auto _ : state) {
    const ChildRun run = RunChild(awk, {"-f", script}, input, "/dev/null", "/dev/null");
    state.SetIterationTime(run.seconds);
    seconds += run.seconds;
    cpuSeconds += run.cpuSeconds;
    maxRssKib = std::max(maxRssKib, run.maxRssKib);
  }
  SetFigures(state, lines, seconds, maxRssKib, cpuSeconds);
}

// The same lines as fees at a rate, in euro, and both: to set beside the full fee's batch.
void CliRateBatch(benchmark::State& state) { RunCliBatch(state, {kLaw, "--rate", "13/10"}); }
void CliBragoRateBatch(benchmark::State& state) {
  RunCliBatch(state, {"brago", "--rate", "7.5/10"});
}
void CliRateEuroBatch(benchmark::State& state) {
  RunCliBatch(state, {kLaw, "--rate", "13/10", "--eur"});
}
void CliEuroBatch(benchmark::State& state) { RunCliBatch(state, {"eur"}); }

// The largest table tarifex-cli prints: BRAGO up to 9996200000 DM, 100000 rows. Before the figures
// count, its output is checked: as many lines as rows, and the last row as the full fee gives it.
void CliTable(benchmark::State& state) {
  const std::vector<std::string> command{"table", "brago", "9996200000"};
  constexpr long kRows = 100'000;
  if (!Work().ok()) return state.SkipWithError("cannot make a temporary directory");
  const std::string tableOut = Work().File("table-out");
  const ChildRun check = RunCli(command, "/dev/null", tableOut);
  const std::string table = ReadAll(tableOut);
  const long rows = static_cast<long>(std::count(table.begin(), table.end(), '\n'));
  if (check.exitStatus != 0 || rows != kRows || !table.ends_with("\n9996200000\t29991825\n")) {
    return state.SkipWithError("the table of 100000 rows is not what tarifex-cli should print");
  }
  TimeCliRuns(state, command, "/dev/null", kRows, Finished::kWithSuccess);
}

// The same files through RunBatch in this process, to tell the batch loop's own cost from the
// cost of starting a process and of the pipes.
void RunBatchInProcess(benchmark::State& state, long mix) {
  const long lines = static_cast<long>(state.range(0));
  if (!Work().ok()) return state.SkipWithError("cannot make a temporary directory");
  const std::string& input = InputFile(lines, mix);
  if (input.empty()) return state.SkipWithError("cannot write the input file");
  const fees::LawInfo* law = fees::LawByName(kLaw);
  const fees::FeeSchedule* schedule =
      law != nullptr ? fees::MainWindowEdition(law->law).table : nullptr;
  double seconds = 0;
  for (auto _ : state) {
    std::FILE* in = std::fopen(input.c_str(), "rb");
    std::FILE* sink = std::fopen("/dev/null", "wb");
    if (in == nullptr || sink == nullptr || schedule == nullptr) {
      state.SkipWithError("cannot open the input file or /dev/null");
      if (in != nullptr) std::fclose(in);
      if (sink != nullptr) std::fclose(sink);
      break;
    }
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(
        cli::RunBatch(cli::FullFeeRule(*schedule, '.'), fileno(in), fileno(sink), fileno(sink)));
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(s);
    seconds += s;
    std::fclose(in);
    std::fclose(sink);
  }
  if (!state.error_occurred()) {
    state.counters["lines_per_s"] =
        static_cast<double>(lines) * static_cast<double>(state.iterations()) / seconds;
  }
}

void RunBatchInProcess(benchmark::State& state) { RunBatchInProcess(state, kBenchMix); }
void RunBatchInProcessRealistic(benchmark::State& state) { RunBatchInProcess(state, kRealistic); }

using Bench = benchmark::internal::Benchmark;

// A batch run over generated files of each line count, timed by the run itself.
void OverLines(Bench* b, std::initializer_list<std::int64_t> lines, int iterations) {
  b->ArgName("lines");
  for (const std::int64_t n : lines) b->Arg(n);
  b->Iterations(iterations)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(CliBatchRealistic)->Apply([](Bench* b) { OverLines(b, {1'000'000}, 5); });
BENCHMARK(AwkBatchRealistic)->Apply([](Bench* b) { OverLines(b, {1'000'000}, 2); });
BENCHMARK(CliBatch)->Apply([](Bench* b) { OverLines(b, {1'000'000}, 5); });
BENCHMARK(CliBatch)->Apply([](Bench* b) { OverLines(b, {10'000'000}, 2); });
BENCHMARK(CliRateBatch)->Apply([](Bench* b) { OverLines(b, {1'000'000, 10'000'000}, 3); });
BENCHMARK(CliBragoRateBatch)->Apply([](Bench* b) { OverLines(b, {1'000'000}, 3); });
BENCHMARK(CliRateEuroBatch)->Apply([](Bench* b) { OverLines(b, {1'000'000}, 3); });
BENCHMARK(CliEuroBatch)->Apply([](Bench* b) { OverLines(b, {1'000'000, 10'000'000}, 3); });
BENCHMARK(CliTable)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RunBatchInProcess)->Apply([](Bench* b) { OverLines(b, {1'000'000}, 5); });
BENCHMARK(RunBatchInProcessRealistic)->Apply([](Bench* b) { OverLines(b, {1'000'000}, 5); });

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(
      argc, argv,
      {{"CliBatchRealistic/lines:1000000/iterations:5/manual_time",
        "AwkBatchRealistic/lines:1000000/iterations:2/manual_time", 1.0 / 20},
       {"CliBatch/lines:1000000/iterations:5/manual_time",
        "AwkBatchRealistic/lines:1000000/iterations:2/manual_time", 0}},
      {{"CliBatchRealistic/lines:1000000/iterations:5/manual_time", 15e6},
       {"CliBatch/lines:1000000/iterations:5/manual_time", 10e6}});
}
