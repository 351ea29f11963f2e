// Every kind of fault of tarifex-cli, each with the one line it prints on standard error and its
// exit status: one German form for all of them, "tarifex-cli: <message>" without a full stop, and
// for a usage error a second line that points to --help.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "support/read_file.h"

namespace {

using Result = test_support::ProgramResult;

const std::string kPointer = "„tarifex-cli --help“ zeigt den Aufruf und die Optionen.\n";

// A usage error's two lines.
std::string Usage(const std::string& message) {
  return "tarifex-cli: " + message + "\n" + kPointer;
}

// Any other fault's one line.
std::string Line(const std::string& message) { return "tarifex-cli: " + message + "\n"; }

const std::string kNotANumber = " ist kein gültiger Gleitkommawert";
const std::string kNotARate =
    " ist kein gültiger Gebührensatz (ein Bruch p/q wie 13/10 oder 1/4 oder eine Zahl, größer als "
    "0 "
    "und höchstens 100)";
const std::string k60x(60, 'x');
const std::string kFullDisk =
    "Standardausgabe nicht schreibbar: Auf dem Gerät ist kein Speicherplatz mehr verfügbar";
const std::string kClosed = "Standardausgabe nicht schreibbar: Ungültiger Dateideskriptor";

struct Fault {
  std::vector<std::string> args;
  std::string input;     // standard input
  std::string redirect;  // instead, a shell's redirection of the streams, e.g. "</"
  int status;
  std::string err;  // all of standard error; @DIR@ is the folder of the test's files
};

class CliMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/tarifex-cli-messages-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    // One byte more than a statement file may have.
    std::ofstream(dir_ + "/gross.tarifex", std::ios::binary)
        << std::string(16 * 1024 * 1024 + 1, ' ');
    std::ofstream(dir_ + "/klein.tarifex", std::ios::binary) << R"({
  "format": "tarifex-statement", "version": 1, "title": "T", "date": "1996-05-14",
  "separator": ",", "lines": [{"kind": "amount", "amount": "10", "text": "Porto"}]})";
    std::ofstream(dir_ + "/vorschuss.tarifex", std::ios::binary) << R"({
  "format": "tarifex-statement", "version": 2, "title": "T", "date": "1996-05-14",
  "separator": ",", "lines": [{"kind": "amount", "amount": "10", "text": "Porto"}],
  "advances": [{"amount": "NaN"}]})";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Expand(std::string text) const {
    for (std::size_t at; (at = text.find("@DIR@")) != std::string::npos;) {
      text.replace(at, 5, dir_);
    }
    return text;
  }

  Result Run(const Fault& f) const {
    std::vector<std::string> args;
    for (const std::string& arg : f.args) args.push_back(Expand(arg));
    if (f.redirect.empty()) return RunCli(args, f.input);
    std::vector<std::string> shellArgs = {"-c", "exec \"$0\" \"$@\" " + f.redirect, TARIFEX_CLI};
    shellArgs.insert(shellArgs.end(), args.begin(), args.end());
    return test_support::RunProgram("/bin/sh", shellArgs, "", {{"LC_ALL", "C"}});
  }

  std::string dir_;
};

TEST_F(CliMessagesTest, EachFaultItsLineAndStatus) {
  const std::string longText = k60x + std::string(100'000 - 60, 'x');
  const Fault faults[] = {
      // The command line.
      {{}, "", "", 2, Usage("es fehlt ein Befehl oder eine TABELLE")},
      {{"foo"}, "", "", 2, Usage("unbekannter Befehl oder unbekannte Tabelle 'foo'")},
      {{"--foo"}, "", "", 2, Usage("unbekannte Option '--foo'")},
      {{"kosto", "--foo", "5000"}, "", "", 2, Usage("unbekannte Option '--foo'")},
      {{"--version", "extra"}, "", "", 2, Usage("überzähliges Argument 'extra'")},
      {{"kosto", "5000", "--version"}, "", "", 2, Usage("überzähliges Argument '5000'")},
      {{"brago", "--rate"}, "", "", 2, Usage("--rate braucht einen SATZ")},
      {{"brago", "--rate", "1/2", "--rate=1/2"}, "", "", 2, Usage("--rate ist doppelt angegeben")},
      {{"brago", "--rate", "abc"}, "", "", 2, Usage("'abc'" + kNotARate)},
      {{"brago", "--rate", longText}, "", "", 2, Usage("'" + k60x + "…'" + kNotARate)},
      {{"brago", "--eur", "--eur"}, "", "", 2, Usage("--eur ist doppelt angegeben")},
      {{"rvg", "--on", "2025-02-30"},
       "",
       "",
       2,
       Usage("'2025-02-30' ist kein gültiges Datum (JJJJ-MM-TT)")},
      {{"brago", "--on", "2004-07-01", "5000"},
       "",
       "",
       2,
       Usage("die BRAGO hat für den 01.07.2004 keine Tabelle: für Aufträge ab 1.7.2004 gilt das "
             "RVG (rvg)")},
      {{"rvg", "--eur", "500"},
       "",
       "",
       2,
       Usage("--eur rechnet DM in Euro um; RVG 2025 rechnet schon in Euro")},
      {{"table"}, "", "", 2, Usage("table braucht eine TABELLE")},
      {{"table", "foo"}, "", "", 2, Usage("unbekannte Tabelle 'foo'")},
      {{"table", "brago", "600", "1200"}, "", "", 2, Usage("überzähliges Argument '1200'")},
      {{"table", "brago", "abc"}, "", "", 2, Usage("'abc'" + kNotANumber)},
      {{"table", "brago", "1E11"},
       "",
       "",
       2,
       Usage(
           "die Tabelle bis 100000000000 hätte mehr als 100000 Zeilen; ein kleineres BIS wählen")},
      {{"editions", "--all"}, "", "", 2, Usage("unbekannte Option '--all'")},
      {{"editions", "--rules", "brago"}, "", "", 2, Usage("überzähliges Argument 'brago'")},
      {{"eur", "--rate", "1/2"}, "", "", 2, Usage("unbekannte Option '--rate'")},
      {{"statement"}, "", "", 2, Usage("statement braucht eine DATEI")},
      {{"statement", ""}, "", "", 2, Usage("der Name der DATEI ist leer")},
      {{"statement", "--csv", "a"}, "", "", 2, Usage("unbekannte Option '--csv'")},
      {{"statement", "a", "b"}, "", "", 2, Usage("überzähliges Argument 'b'")},
      {{"statement", "--tsv", "--tsv", "a"}, "", "", 2, Usage("--tsv ist doppelt angegeben")},
      // Rejected values: the same form in argument and batch mode, the text cut at 60 characters.
      {{"kosto", "abc"}, "", "", 1, Line("'abc'" + kNotANumber)},
      {{"kosto", longText}, "", "", 1, Line("'" + k60x + "…'" + kNotANumber)},
      {{"kosto", std::string(59, 'x') + "äb"},
       "",
       "",
       1,
       Line("'" + std::string(59, 'x') + "ä…'" + kNotANumber)},
      {{"kosto"}, "5000\nabc\n", "", 1, Line("Zeile 2: 'abc'" + kNotANumber)},
      {{"kosto"}, longText + "\r\n", "", 1, Line("Zeile 1: '" + k60x + "…'" + kNotANumber)},
      {{"kosto"},
       std::string(2'000'000, 'x') + "\n",
       "",
       1,
       Line("Zeile 1: '" + k60x + "…'" + kNotANumber)},
      {{"kosto", "--", "--eur"}, "", "", 1, Line("'--eur'" + kNotANumber)},
      // A control in a text is repeated as its escape: the line stays one line and steers no
      // terminal. A CR before the line's CR LF is part of the text.
      {{"kosto"}, "5000\r\r\n", "", 1, Line("Zeile 1: '5000\\r'" + kNotANumber)},
      {{"kosto"},
       "T\x1B]0;x\x07\x1B[2J\n",
       "",
       1,
       Line("Zeile 1: 'T\\e]0;x\\x07\\e[2J'" + kNotANumber)},
      {{"kosto", "a\nb\xE2\x80\xAE\xC2\x9B"},
       "",
       "",
       1,
       Line("'a\\nb\\u202E\\u009B'" + kNotANumber)},
      {{"brago", "--rate", "1\x1B[2J"}, "", "", 2, Usage("'1\\e[2J'" + kNotARate)},
      {{"statement", "@DIR@/\x1B[2J.tarifex"},
       "",
       "",
       1,
       Line("Die Datei „@DIR@/\\e[2J.tarifex“ gibt es nicht")},
      {{"eur", "1E15"},
       "",
       "",
       1,
       Line("'1E15': Beträge ab 10^15 DM (1.000.000.000.000.000 DM) werden nicht berechnet")},
      // Files and streams.
      {{"statement", "@DIR@/fehlt.tarifex"},
       "",
       "",
       1,
       Line("Die Datei „@DIR@/fehlt.tarifex“ gibt es nicht")},
      {{"statement", "@DIR@/gross.tarifex"},
       "",
       "",
       1,
       Line("Die Datei „@DIR@/gross.tarifex“ wurde nicht geöffnet: größer als 16 MiB "
            "(16.777.216 Bytes), der Grenze für eine Kostenrechnung")},
      {{"kosto"}, "", "</", 3, Line("Standardeingabe nicht lesbar: Ist ein Verzeichnis")},
      {{"kosto", "5000"}, "", ">/dev/full", 3, Line(kFullDisk)},
      {{"statement", "@DIR@/klein.tarifex"}, "", ">/dev/full", 3, Line(kFullDisk)},
      {{"statement", "--tsv", "@DIR@/klein.tarifex"}, "", ">/dev/full", 3, Line(kFullDisk)},
      {{"statement", "@DIR@/klein.tarifex"}, "", ">&-", 3, Line(kClosed)},
      {{"statement", "--tsv", "@DIR@/klein.tarifex"}, "", ">&-", 3, Line(kClosed)},
      // The fault of an advance is named on standard error in both forms (the text form also
      // has it in a line of its own).
      {{"statement", "--tsv", "@DIR@/vorschuss.tarifex"},
       "",
       "",
       1,
       Line("Fehler: Vorschuss 1: 'NaN'" + kNotANumber)},
      {{"statement", "@DIR@/vorschuss.tarifex"},
       "",
       "",
       1,
       Line("Fehler: Vorschuss 1: 'NaN'" + kNotANumber)},
  };
  for (const Fault& f : faults) {
    std::string call;
    for (const std::string& arg : f.args) call += " '" + arg.substr(0, 70) + "'";
    SCOPED_TRACE(call + " " + f.redirect);
    const Result r = Run(f);
    EXPECT_EQ(r.err, Expand(f.err));
    EXPECT_EQ(r.status, f.status);
    if (f.status != 1) {
      EXPECT_EQ(r.out, "");
    }
  }
}

// Runs tarifex-cli with `input` on standard input and standard output a pipe whose reader has
// left already, as `| head -1` leaves once it has its line; SIGPIPE as a shell leaves it.
Result RunIntoLeftPipe(const std::vector<std::string>& args, const std::string& input,
                       const std::string& dir) {
  const std::string in = dir + "/in", err = dir + "/err";
  std::ofstream(in, std::ios::binary) << input;
  int ends[2];
  if (pipe(ends) != 0) return {};
  close(ends[0]);
  const pid_t pid = fork();
  if (pid == 0) {
    std::signal(SIGPIPE, SIG_DFL);
    if (!std::freopen(in.c_str(), "rb", stdin) || dup2(ends[1], STDOUT_FILENO) < 0 ||
        !std::freopen(err.c_str(), "wb", stderr)) {
      _exit(126);
    }
    setenv("LC_ALL", "C", 1);
    std::vector<char*> argv{const_cast<char*>(TARIFEX_CLI)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(TARIFEX_CLI, argv.data());
    _exit(127);
  }
  close(ends[1]);
  int wstatus = 0;
  if (pid < 0 || waitpid(pid, &wstatus, 0) != pid) return {};
  return {WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1, "", test_support::ReadFile(err)};
}

// A reader that closes the pipe early is no fault: the run ends without a message and with the
// status it had so far, never by the signal.
TEST_F(CliMessagesTest, ReaderThatLeavesEndsTheRunQuietly) {
  struct Call {
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string err;
  };
  const Call calls[] = {
      {{"kosto", "5000"}, "", 0, ""},
      {{"kosto"}, "5000\n", 0, ""},
      {{"kosto"}, "abc\n5000\n", 1, Line("Zeile 1: 'abc'" + kNotANumber)},
      {{"kosto", "abc", "5000"}, "", 1, Line("'abc'" + kNotANumber)},
      {{"table", "brago"}, "", 0, ""},
      {{"editions"}, "", 0, ""},
      {{"--help"}, "", 0, ""},
      {{"statement", "@DIR@/klein.tarifex"}, "", 0, ""},
      {{"statement", "--tsv", "@DIR@/vorschuss.tarifex"},
       "",
       1,
       Line("Fehler: Vorschuss 1: 'NaN'" + kNotANumber)},
  };
  for (const Call& c : calls) {
    std::vector<std::string> args;
    std::string call;
    for (const std::string& arg : c.args) {
      args.push_back(Expand(arg));
      call += " " + arg;
    }
    SCOPED_TRACE(call + " < " + c.input);
    const Result r = RunIntoLeftPipe(args, c.input, dir_);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
  }
}

// Not faults: what the conventions of a command line accept.
TEST_F(CliMessagesTest, ConventionsThatAreNoFault) {
  struct Call {
    std::vector<std::string> args;
    std::string input;
    std::string out;
  };
  const Call calls[] = {
      {{"kosto", "--", "5000"}, "", "50\n"},
      {{"kosto"},
       "\xEF\xBB\xBF"
       "5000\r\n8000\n",
       "50\n65\n"},
      {{"kosto"},
       "\xEF\xBB\xBF" + std::string(2'000'000, '7') + "\n5000\n",
       "1.16666666666667E58\n50\n"},
      {{"eur"},
       "\xEF\xBB\xBF"
       "1000\n",
       "511.29\n"},
      {{"table", "brago", "--", "600"}, "", "600\t50\n"},
      {{"--version"}, "", "tarifex-cli " TARIFEX_PACKAGE_VERSION "\n"},
      {{"kosto", "--version"}, "", "tarifex-cli " TARIFEX_PACKAGE_VERSION "\n"},
      {{"editions", "--version"}, "", "tarifex-cli " TARIFEX_PACKAGE_VERSION "\n"},
  };
  for (const Call& c : calls) {
    SCOPED_TRACE(c.args.front() + " " + c.input.substr(0, 20));
    const Result r = RunCli(c.args, c.input);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
  }
  // --help anywhere before "--" prints the whole help, whatever else is given.
  const std::string help = RunCli({"--help"}).out;
  ASSERT_EQ(help.rfind("Aufruf: tarifex-cli", 0), 0u) << help.substr(0, 200);
  for (const std::vector<std::string>& args : {std::vector<std::string>{"kosto", "--help"},
                                               {"brago", "--rate", "1/2", "5000", "--help"},
                                               {"table", "--help"},
                                               {"statement", "--help"},
                                               {"foo", "--help"}}) {
    SCOPED_TRACE(args.front());
    const Result r = RunCli(args);
    EXPECT_EQ(r.out, help);
    EXPECT_EQ(r.status, 0);
  }
  const Result afterEnd = RunCli({"kosto", "--", "--help"});
  EXPECT_EQ(afterEnd.err, Line("'--help'" + kNotANumber));
}

}  // namespace
