#include "cli/cost_risk_command.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/messages.h"
#include "convert/grouped_number.h"
#include "costrisk/cost_risk.h"
#include "costrisk/cost_risk_text.h"
#include "money/amount.h"
#include "money/date.h"

namespace cli {

const char* const kCostRiskHelp =
    "kostenrisiko [OPTION...]\n"
    "               das Kostenrisiko eines Zivilprozesses: je Instanz die Gerichtsgebühren,\n"
    "               der eigene Anwalt und der Anwalt des Gegners mit jeder Gebühr (Nummer,\n"
    "               Satz, Wert, Betrag), Pauschale und Umsatzsteuer, dann was der Mandant\n"
    "               trägt, wenn er verliert, gewinnt oder zur --quote gewinnt. Die Optionen\n"
    "               vor --berufung oder --revision gelten der ersten Instanz, danach der\n"
    "               genannten; die Optionen des Falls stehen an beliebiger Stelle.\n"
    "  --wert TEXT  der Gegenstandswert der Instanz, in DM bei Tagen vor 2002; ohne die\n"
    "               Option in Berufung und Revision der der vorigen Instanz\n"
    "  --auftrag DATUM     der Tag des Auftrags (§ 60 RVG; vor dem 1.7.2004 BRAGO); ohne die\n"
    "               Option in Berufung und Revision der der vorigen Instanz\n"
    "  --anhaengig DATUM   der Tag der Anhängigkeit (§ 71 GKG); ohne die Option --auftrag\n"
    "  --ende ENDE  urteil (ohne die Option), vergleich, ruecknahme-vor, ruecknahme-nach\n"
    "               (vor oder nach der mündlichen Verhandlung), anerkenntnis, versaeumnis\n"
    "  --vergleich-quote PROZENT  beim Vergleich der Anteil der Kosten, den der Mandant\n"
    "               übernimmt; ohne die Option gelten die Kosten als gegeneinander\n"
    "               aufgehoben (§ 98 ZPO)\n"
    "  --zeugen BETRAG     Auslagen für Zeugen und Sachverständige der Instanz\n"
    "  --gerichtskosten BETRAG  die Gerichtsgebühren der Instanz als Betrag, etwa die einer\n"
    "               Berufung vor dem 1.7.2004, die Tarifex nicht hinterlegt hat\n"
    "  --landgericht       die erste Instanz vor dem Landgericht (sonst Amtsgericht)\n"
    "  --berufung, --revision  beginnen die Angaben dieser Instanz\n"
    "  --bgh        in der Revision: nur ein beim BGH zugelassener Anwalt (Nr. 3208 VV RVG)\n"
    "  --quote PROZENT     der Anteil, zu dem der Mandant gewinnt (0 bis 100; ohne: 0)\n"
    "  --mandanten N       die Zahl der Auftraggeber (Nr. 1008 VV RVG, § 6 BRAGO)\n"
    "  --gegner-ohne-anwalt  der Gegner hat keinen Anwalt\n"
    "  --vorsteuer, --gegner-vorsteuer  der Mandant, der Gegner zieht die Umsatzsteuer als\n"
    "               Vorsteuer ab\n"
    "  --geschaeftsgebuehr SATZ  eine Geschäftsgebühr vor dem Prozess zum SATZ, mit ihrer\n"
    "               Anrechnung (Vorbem. 3 Abs. 4 VV RVG; § 118 Abs. 2 BRAGO)\n"
    "  --pkh        Prozesskostenhilfe für den Mandanten: sein Anwalt nach § 49 RVG\n"
    "  --ost        die Ermäßigung für die östlichen Länder, wo die Fassung des Tages sie hat\n"
    "  --datum DATUM       der Tag der Umsatzsteuer und der Währung; ohne die Option der\n"
    "               späteste Tag der Instanzen\n"
    "  --tsv        Zeilen mit Tabs, Beträge mit '.' (docs/cli.md beschreibt die Felder)\n"
    "  --kurve N    statt des Falls das Risiko an N Werten bis zum Zehnfachen des Werts,\n"
    "               je Zeile WERT<TAB>VERLOREN<TAB>QUOTE (N höchstens 100000); ist ein Wert\n"
    "               nicht zu berechnen, wird die ganze Kurve mit ihm und dem Grund abgelehnt\n"
    "\n"
    "               Ohne jede Option liest kostenrisiko einen Fall je Zeile der\n"
    "               Standardeingabe (die Optionen durch Leerzeichen getrennt) und gibt je\n"
    "               Zeile VERLOREN<TAB>GEWONNEN<TAB>QUOTE<TAB>VERGLEICH aus; ein abgelehnter\n"
    "               Fall gibt eine leere Zeile und seine Meldung mit der Zeilennummer.\n";

namespace {

constexpr int kRefused = 1;
constexpr std::size_t kLongestLine = 1 << 20;

std::optional<money::Date> ParseDay(std::string_view text) {
  if (auto iso = money::ParseIsoDate(text)) return iso;
  return money::ParseTypedDate(text).date;
}

std::optional<int> ParseWhole(std::string_view text, int most) {
  if (text.empty() || text.size() > 7) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > most) return std::nullopt;
  return value;
}

struct Endings {
  std::string_view name;
  costrisk::Ending ending;
};
constexpr Endings kEndingNames[] = {
    {"urteil", costrisk::Ending::kJudgment},
    {"vergleich", costrisk::Ending::kSettlement},
    {"ruecknahme-vor", costrisk::Ending::kWithdrawalBeforeHearing},
    {"ruecknahme-nach", costrisk::Ending::kWithdrawalAfterHearing},
    {"anerkenntnis", costrisk::Ending::kAcknowledgment},
    {"versaeumnis", costrisk::Ending::kDefault},
};

// What an instance was given, before the defaults of the one before fill it.
struct Given {
  costrisk::Instance instance;
  bool value = false;
  bool mandate = false;
  bool pending = false;
  std::optional<std::int64_t> evidence;
  std::optional<std::int64_t> courtFees;
};

struct Parsed {
  costrisk::Scenario scenario;
  bool tsv = false;
  std::optional<int> curve;
};

// Reads the options of one scenario into `parsed`: empty, or the message of the usage error.
std::string ParseScenario(const std::vector<std::string_view>& words, char separator,
                          Parsed& parsed) {
  std::vector<Given> given(1);
  costrisk::Scenario& s = parsed.scenario;
  std::vector<std::string> seen;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view arg = words[i];
    Given& g = given.back();
    if (arg == "--berufung" || arg == "--revision") {
      given.emplace_back();
      given.back().instance.court =
          arg == "--berufung" ? costrisk::Court::kAppeal : costrisk::Court::kRevision;
      seen.clear();
      continue;
    }
    const std::string key = std::string(arg) + "@" + std::to_string(given.size());
    for (const std::string& before : seen) {
      if (before == key) return std::string(arg) + " ist doppelt angegeben";
    }
    seen.push_back(key);
    if (arg == "--tsv") {
      parsed.tsv = true;
    } else if (arg == "--landgericht") {
      g.instance.districtCourt = false;
    } else if (arg == "--bgh") {
      g.instance.bghLawyer = true;
    } else if (arg == "--gegner-ohne-anwalt") {
      s.opponentLawyer = false;
    } else if (arg == "--vorsteuer") {
      s.clientDeductsVat = true;
    } else if (arg == "--gegner-vorsteuer") {
      s.opponentDeductsVat = true;
    } else if (arg == "--pkh") {
      s.legalAid = true;
    } else if (arg == "--ost") {
      s.east = true;
    } else {
      static constexpr std::string_view kTakesValue[] = {
          "--wert",   "--auftrag",        "--anhaengig", "--ende",      "--vergleich-quote",
          "--zeugen", "--gerichtskosten", "--quote",     "--mandanten", "--geschaeftsgebuehr",
          "--datum",  "--kurve"};
      bool takesValue = false;
      for (std::string_view option : kTakesValue) takesValue = takesValue || option == arg;
      if (!takesValue) return "unbekannte Option " + Quoted(arg);
      if (i + 1 == words.size()) return std::string(arg) + " braucht einen Wert";
      const std::string_view value = words[++i];
      const std::string bad = std::string(arg) + ": " + Quoted(value);
      if (arg == "--wert") {
        const std::optional<double> v = convert::ParseGroupedAmount(value, separator);
        if (!v) return bad + " ist kein gültiger Wert";
        g.instance.value = *v;
        g.value = true;
      } else if (arg == "--auftrag" || arg == "--anhaengig" || arg == "--datum") {
        const std::optional<money::Date> day = ParseDay(value);
        if (!day) return bad + " ist kein Tag (JJJJ-MM-TT oder TT.MM.JJJJ)";
        if (arg == "--auftrag") {
          g.instance.mandate = *day;
          g.mandate = true;
        } else if (arg == "--anhaengig") {
          g.instance.pending = *day;
          g.pending = true;
        } else {
          s.date = *day;
        }
      } else if (arg == "--ende") {
        bool known = false;
        for (const Endings& e : kEndingNames) {
          if (e.name == value) {
            g.instance.ending = e.ending;
            known = true;
          }
        }
        if (!known) {
          return bad +
                 " ist kein Ende (urteil, vergleich, ruecknahme-vor, ruecknahme-nach, "
                 "anerkenntnis, versaeumnis)";
        }
      } else if (arg == "--vergleich-quote" || arg == "--quote") {
        const std::optional<int> percent = ParseWhole(value, 100);
        if (!percent) return bad + " ist kein Prozentsatz von 0 bis 100";
        if (arg == "--quote") {
          s.winPercent = *percent;
        } else {
          g.instance.settlementClientPercent = *percent;
        }
      } else if (arg == "--zeugen" || arg == "--gerichtskosten") {
        const std::optional<money::Dm> amount = money::ParseGroupedDm(value, separator);
        if (!amount || amount->Minor() < 0) return bad + " ist kein Betrag";
        (arg == "--zeugen" ? g.evidence : g.courtFees) = amount->Minor();
      } else if (arg == "--mandanten") {
        const std::optional<int> n = ParseWhole(value, 1000);
        if (!n || *n < 1) return bad + " ist keine Zahl von 1 bis 1000";
        s.clients = *n;
      } else if (arg == "--geschaeftsgebuehr") {
        std::string rate(value);
        // The core reads rates with ','; the regional '.' is the same number.
        if (separator == '.') {
          for (char& c : rate) c = c == '.' ? ',' : c;
        }
        s.businessFeeRate = rate;
      } else if (arg == "--kurve") {
        const std::optional<int> n = ParseWhole(value, 100000);
        if (!n || *n < 1) return bad + " ist keine Zahl von 1 bis 100000";
        parsed.curve = *n;
      }
    }
  }
  for (std::size_t k = 0; k < given.size(); ++k) {
    Given& g = given[k];
    const std::string name(costrisk::CourtName(g.instance.court));
    if (k == 0 && !g.value) return "es fehlt --wert";
    if (k == 0 && !g.mandate) return "es fehlt --auftrag";
    if (k > 0) {
      const costrisk::Instance& before = s.instances.back();
      if (!g.value) g.instance.value = before.value;
      if (!g.mandate) g.instance.mandate = before.mandate;
      if (!g.pending && !g.mandate) g.instance.pending = before.pending;
    }
    if (!g.pending && (k == 0 || g.mandate)) g.instance.pending = g.instance.mandate;
    s.instances.push_back(g.instance);
  }
  // Typed amounts count in the document's currency, which the days decide.
  const money::Currency currency = costrisk::DocumentCurrency(s);
  for (std::size_t k = 0; k < given.size(); ++k) {
    if (given[k].evidence)
      s.instances[k].evidenceCosts = money::Money(currency, *given[k].evidence);
    if (given[k].courtFees) s.instances[k].courtFees = money::Money(currency, *given[k].courtFees);
  }
  return "";
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = line.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    std::size_t end = line.find_first_of(" \t", start);
    if (end == std::string_view::npos) end = line.size();
    words.push_back(line.substr(start, end - start));
    at = end;
  }
  return words;
}

// One scenario per line of standard input, one line of figures per scenario.
int RunLines(const Invocation& call) {
  std::string pending;
  std::string out;
  int status = 0;
  long number = 0;
  bool first = true;
  bool overlong = false;
  char buffer[65536];
  const auto answer = [&](std::string_view line) {
    ++number;
    if (first) {
      if (line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
      first = false;
    }
    if (line.ends_with('\r')) line.remove_suffix(1);
    Parsed parsed;
    std::string fault = ParseScenario(Words(line), call.separator, parsed);
    costrisk::CostRisk risk;
    if (fault.empty()) {
      risk = costrisk::ComputeCostRisk(parsed.scenario);
      fault = risk.fault;
    }
    if (!fault.empty()) {
      WriteAll(call.err, MessageLine("Zeile " + std::to_string(number) + ": " + fault));
      status = kRefused;
      out += "\n";
    } else {
      out += costrisk::CostRiskSummary(risk) + "\n";
    }
  };
  const auto flush = [&]() -> int {
    if (out.empty()) return 0;
    const int error = WriteOrError(call.out, out);
    out.clear();
    return error;
  };
  for (;;) {
    const ssize_t got = read(call.in, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      if (const int written = flush()) return OutputFailed(call.err, written, status);
      WriteAll(call.err, StreamFailureLine(kReadingInput, error));
      return 3;
    }
    if (got == 0) break;
    std::string_view chunk(buffer, static_cast<std::size_t>(got));
    if (overlong) {
      // The rest of a line too long to be a case: skipped to its end, which answers it.
      const std::size_t end = chunk.find('\n');
      if (end == std::string_view::npos) continue;
      chunk.remove_prefix(end + 1);
      overlong = false;
      ++number;
      first = false;
      WriteAll(call.err,
               MessageLine("Zeile " + std::to_string(number) + ": die Zeile ist länger als 1 MiB"));
      status = kRefused;
      out += "\n";
    }
    pending.append(chunk);
    std::size_t start = 0;
    for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1) {
      answer(std::string_view(pending).substr(start, end - start));
    }
    pending.erase(0, start);
    // Memory stays bounded: no case needs a line of a mebibyte.
    if (pending.size() > kLongestLine) {
      pending.clear();
      overlong = true;
    }
    if (const int error = flush()) return OutputFailed(call.err, error, status);
  }
  if (overlong) {
    ++number;
    WriteAll(call.err,
             MessageLine("Zeile " + std::to_string(number) + ": die Zeile ist länger als 1 MiB"));
    status = kRefused;
    out += "\n";
  } else if (!pending.empty()) {
    answer(pending);
  }
  if (const int error = flush()) return OutputFailed(call.err, error, status);
  return status;
}

}  // namespace

int RunCostRiskCommand(const Invocation& call) {
  if (call.args.empty()) return RunLines(call);
  std::vector<std::string_view> words(call.args.begin(), call.args.end());
  Parsed parsed;
  if (const std::string fault = ParseScenario(words, call.separator, parsed); !fault.empty()) {
    return UsageError(call.err, fault);
  }
  const costrisk::CostRisk risk = costrisk::ComputeCostRisk(parsed.scenario);
  if (!risk.fault.empty()) {
    WriteAll(call.err, MessageLine(risk.fault));
    return kRefused;
  }
  std::string text;
  if (parsed.curve) {
    const costrisk::RiskCurveResult curve =
        costrisk::ComputeRiskCurve(parsed.scenario, *parsed.curve);
    if (!curve.fault.empty()) {
      char value[64];
      std::snprintf(value, sizeof value, "%.2f", curve.refusedValue);
      WriteAll(call.err, MessageLine("die Kurve ist beim Wert " + std::string(value) +
                                     " nicht zu berechnen: " + curve.fault));
      return kRefused;
    }
    text = costrisk::RiskCurveTsv(curve.points);
  } else if (parsed.tsv) {
    text = costrisk::CostRiskTsv(parsed.scenario, risk);
  } else {
    text = costrisk::CostRiskText(parsed.scenario, risk, call.separator);
  }
  if (const int error = WriteOrError(call.out, text)) return OutputFailed(call.err, error, 0);
  return 0;
}

}  // namespace cli
