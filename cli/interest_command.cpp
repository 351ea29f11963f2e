/*
 * Turns the arguments of the interest command into one interest::Claim, has interest::Compute work
 * it out and prints the result as aligned text or as tab-separated rows. Options are read in a
 * single pass and may come in any order; checks that need two of them, such as a fixed rate
 * together with its kind, wait until that pass is over. Rates kept in the user's file are then
 * added to those from the command line, and only the completed claim is computed. --basiszins
 * takes a path of its own that lists the base rates and computes nothing.
 */
#include "cli/interest_command.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/messages.h"
#include "interest/entered_rates.h"
#include "interest/interest.h"
#include "interest/interest_text.h"
#include "money/amount.h"
#include "money/date.h"

namespace cli {

// HelpOrVersion in main.cpp splices this text between the statement and the cost risk sections of
// --help. The literals are joined with nothing between them, so each line has to bring its own
// newline. Nothing ties the text to the option loop in RunInterestCommand: an option added,
// renamed or given another value there has to be changed here by hand.
const char* const kInterestHelp =
    "zinsen [OPTION...] BETRAG VON BIS\n"
    "               die Zinsen auf BETRAG (die Hauptforderung, gelesen wie ein TEXT, in Euro)\n"
    "               vom Tag VON bis zum Tag BIS, beide Tage mitgezählt: eine Zeile je\n"
    "               Zeitraum gleichen Zinssatzes und Kapitals mit Tagen, Kapital, Zinsen (auf\n"
    "               vier Nachkommastellen, ungerundet summiert), Zinssatz und Grundlage, dann\n"
    "               die Summe auf den Cent (ab einem halben aufwärts), die Pauschale des\n"
    "               § 288 Abs. 5 BGB, wo sie anfällt, und die Zinsen je Tag danach. Tage als\n"
    "               JJJJ-MM-TT oder TT.MM.JJJJ. VON ist der erste Zinstag: bei Verzug der Tag\n"
    "               nach dem Verzugseintritt, bei Prozesszinsen der Tag nach der\n"
    "               Rechtshängigkeit, bei Kosten der Tag, an dem der Antrag einging.\n"
    "  --art ART    verzug (§ 288 BGB, ohne --art), prozess (§ 291 BGB), kosten (§ 104\n"
    "               Abs. 1 S. 2 ZPO), fest (ein fester Satz, --satz) oder basis (Punkte über\n"
    "               dem jeweiligen Basiszinssatz, --punkte)\n"
    "  --faellig DATUM     der Tag, an dem die Forderung fällig wurde (bei kosten: der Eingang\n"
    "               des Festsetzungsantrags); ohne die Option VON. Vor dem 1.5.2000: 4 %.\n"
    "  --entstanden DATUM  der Tag, an dem das Schuldverhältnis entstand; ohne die Option der\n"
    "               Tag der Fälligkeit. Er wählt 5, 8 oder 9 Prozentpunkte und die Pauschale.\n"
    "  --entgelt    eine Entgeltforderung (Entgelt für eine Lieferung oder Leistung)\n"
    "  --verbraucher WER   glaeubiger oder schuldner: wer Verbraucher ist; ohne die Option\n"
    "               keiner. 8 oder 9 Punkte nur ohne Verbraucher, die Pauschale nur, wenn der\n"
    "               Schuldner keiner ist.\n"
    "  --satz SATZ  der feste Zinssatz in Prozent für fest, höchstens zwei Nachkommastellen\n"
    "  --punkte PUNKTE     die Prozentpunkte über dem Basiszinssatz für basis. \"5 % über dem\n"
    "               Basiszinssatz\" in einem Titel sind 5 Prozentpunkte, nicht 5 % davon.\n"
    "  --lesart LESART     für Kosten, deren Festsetzung vor dem 1.10.2001 beantragt wurde,\n"
    "               ab dem 1.10.2001 (streitig): antrag (weiter 4 %, KG 21.5.2002, 1 W 114/02)\n"
    "               oder zinstag (5 Punkte über dem Basiszinssatz, OLG München 24.1.2002,\n"
    "               11 W 633/02)\n"
    "  --kosten BETRAG     Kosten ohne Zinsen, die eine Zahlung zuerst tilgt\n"
    "  --zahlung DATUM=BETRAG  eine Zahlung; mehrmals möglich. Getilgt werden Kosten, Zinsen,\n"
    "               dann die Hauptforderung (§ 367 Abs. 1 BGB); Zinsen werden nie dem\n"
    "               Kapital zugeschlagen (§ 289 BGB). Die bis zur Zahlung aufgelaufenen\n"
    "               Zinsen werden dabei auf den Cent gerundet.\n"
    "  --verrechnung 497   beim Verbraucherdarlehen Kosten, Hauptforderung, dann Zinsen\n"
    "               (§ 497 Abs. 3 BGB); 367 ist die Vorgabe\n"
    "  --zahltag-ohne-zinsen  der gezahlte Betrag trägt am Zahlungstag keine Zinsen mehr\n"
    "  --tage ZÄHLUNG      act/act (ohne die Option: jeder Tag im Jahr, in dem er liegt, 365\n"
    "               oder 366), act/365 oder 30/360\n"
    "  --basiszins-ab DATUM=SATZ  der Basiszinssatz ab DATUM, den Tarifex nicht kennt (nach\n"
    "               dem letzten Satz der Tabelle, oder wo keine Quelle gefunden wurde); er\n"
    "               wird verwendet und in jedem Ergebnis als eingegeben vermerkt. Ohne ihn\n"
    "               wird ein Zeitraum ohne bekannten Satz abgelehnt, nie geschätzt. Die im\n"
    "               Fenster eingegebenen Sätze ($XDG_CONFIG_HOME/tarifex/base-rates.json)\n"
    "               gelten ebenso; --basiszins-ab geht ihnen vor.\n"
    "  --tsv        Zeilen mit Tabs, Beträge mit '.' (docs/cli.md beschreibt die Felder)\n"
    "\n"
    "zinsen --basiszins\n"
    "               die Basiszinssätze des DÜG (1999 bis 2001) und des § 247 BGB (ab 2002),\n"
    "               je Zeile GESETZ<TAB>AB<TAB>SATZ<TAB>BELEG<TAB>QUELLE, zuletzt der nächste\n"
    "               Tag, dessen Satz noch nicht hinterlegt ist; danach die im Fenster\n"
    "               eingegebenen Sätze mit BELEG \"vom Benutzer eingegeben\" und der Datei\n"
    "               als QUELLE.\n";

namespace {

// Exit status for a claim that was read correctly but whose interest cannot be worked out, kept
// apart from the 2 that UsageError returns for a wrong call.
constexpr int kRefused = 1;

// Tries JJJJ-MM-TT first and falls back on the typed form, so the result is empty only when
// neither reads the text. Option values, VON, BIS and the part before '=' in DATUM=... come
// through here, which keeps the accepted spellings the same throughout the command.
std::optional<money::Date> ParseDay(std::string_view text) {
  if (auto iso = money::ParseIsoDate(text)) return iso;
  return money::ParseTypedDate(text).date;
}

// The amounts are euros, yet they are parsed as money::Dm: only the count of hundredths from
// Minor() is kept, and the claim holds it as cents. With ',' as the separator, 1000,50 becomes
// 100050. Empty when the text is not an amount.
std::optional<std::int64_t> ParseCents(std::string_view text, char separator) {
  const std::optional<money::Dm> amount = money::ParseGroupedDm(text, separator);
  if (!amount) return std::nullopt;
  return amount->Minor();
}

// What the option loop gathers. An option that is not given leaves the default of interest::Claim
// in place, so a change to those defaults changes what the command does without options.
struct Parsed {
  interest::Claim claim;
  bool tsv = false;
  bool table = false;
  int status = -1;  // set when parsing ended the run
};

}  // namespace

// Returns 0 when the result or the rate table was printed or the reader closed the pipe early, 1
// when Compute reports a fault, 2 for a usage error and 3 when the output cannot be written. The
// first wrong argument ends the run, and nothing goes to call.out before the arguments have passed
// their checks.
int RunInterestCommand(const Invocation& call) {
  Parsed p;
  interest::Claim& claim = p.claim;
  // These four stay outside the claim as optionals because the checks after the loop must know
  // whether the option was given at all, which a plain field with a default could not tell.
  std::optional<money::Date> due;
  std::optional<money::Date> arose;
  std::optional<int> rate;
  std::optional<int> points;
  std::vector<std::string_view> words;
  // The options met so far, by name. It serves two checks: that an option is not repeated, and
  // that --basiszins stands alone.
  std::vector<std::string_view> seen;
  bool onlyWords = false;
  // Prints the message and yields status 2, so that "return usage(...)" reports the fault and ends
  // the run in one step.
  const auto usage = [&call](std::string message) { return UsageError(call.err, message); };
  const auto badDay = [&](std::string_view option, std::string_view text) {
    return usage(std::string(option) + ": " + Quoted(text) +
                 " ist kein Tag (JJJJ-MM-TT oder TT.MM.JJJJ)");
  };
  for (std::size_t i = 0; i < call.args.size(); ++i) {
    const std::string_view arg = call.args[i];
    // Only "--" with something after it is an option, so a lone "-" or a text such as -5 counts as
    // a word. The first bare "--" is dropped and makes words of everything behind it; a second one
    // is then a word itself. Words may stand between options, since they are counted only after
    // the loop.
    if (onlyWords || arg == "--" || !(arg.starts_with("--") && arg.size() > 2)) {
      if (!onlyWords && arg == "--") {
        onlyWords = true;
      } else {
        words.push_back(arg);
      }
      continue;
    }
    // These two append to a list, so each repeat adds an entry. A repeat of another option with a
    // value would silently replace the earlier one, which is why it is refused.
    const bool repeatable = arg == "--zahlung" || arg == "--basiszins-ab";
    if (!repeatable && std::find(seen.begin(), seen.end(), arg) != seen.end()) {
      return usage(std::string(arg) + " ist doppelt angegeben");
    }
    seen.push_back(arg);
    if (arg == "--tsv") {
      p.tsv = true;
      continue;
    }
    if (arg == "--basiszins") {
      p.table = true;
      continue;
    }
    if (arg == "--entgelt") {
      claim.entgelt = true;
      continue;
    }
    if (arg == "--zahltag-ohne-zinsen") {
      claim.paymentDayBearsInterest = false;
      continue;
    }
    // Has to name exactly the options handled by the chain below. One missing here is refused as
    // unknown before its branch is reached; one listed without a branch would have its value
    // swallowed without a message, since the chain has no final else.
    const bool takesValue = arg == "--art" || arg == "--faellig" || arg == "--entstanden" ||
                            arg == "--verbraucher" || arg == "--satz" || arg == "--punkte" ||
                            arg == "--lesart" || arg == "--kosten" || arg == "--zahlung" ||
                            arg == "--verrechnung" || arg == "--tage" || arg == "--basiszins-ab";
    if (!takesValue) return usage("unbekannte Option " + Quoted(arg));
    if (i + 1 == call.args.size()) return usage(std::string(arg) + " braucht einen Wert");
    // Takes the next argument whatever it looks like and moves i past it: in "--satz --tsv" the
    // text --tsv is taken as the rate, not as an option.
    const std::string_view value = call.args[++i];
    if (arg == "--art") {
      if (value == "verzug") {
        claim.kind = interest::Kind::kDefault;
      } else if (value == "prozess") {
        claim.kind = interest::Kind::kLitigation;
      } else if (value == "kosten") {
        claim.kind = interest::Kind::kFixedCosts;
      } else if (value == "fest") {
        claim.kind = interest::Kind::kContractRate;
      } else if (value == "basis") {
        claim.kind = interest::Kind::kBasePlusPoints;
      } else {
        return usage("--art: " + Quoted(value) +
                     " ist keine Art (verzug, prozess, kosten, fest oder basis)");
      }
    } else if (arg == "--faellig" || arg == "--entstanden") {
      const std::optional<money::Date> day = ParseDay(value);
      if (!day) return badDay(arg, value);
      (arg == "--faellig" ? due : arose) = day;
    } else if (arg == "--verbraucher") {
      if (value == "glaeubiger" || value == "gläubiger") {
        claim.consumer = interest::Consumer::kCreditor;
      } else if (value == "schuldner") {
        claim.consumer = interest::Consumer::kDebtor;
      } else if (value == "keiner") {
        // The same value that the check for fest and basis further down lets through, so
        // "--verbraucher keiner" is accepted with every kind.
        claim.consumer = interest::Consumer::kNone;
      } else {
        return usage("--verbraucher: " + Quoted(value) +
                     " ist weder glaeubiger noch schuldner noch keiner");
      }
    } else if (arg == "--satz" || arg == "--punkte") {
      const std::optional<int> hundredths = interest::ParseHundredths(value, call.separator);
      if (!hundredths) {
        return usage(std::string(arg) + ": " + Quoted(value) +
                     " ist kein Satz in Prozent mit höchstens zwei Nachkommastellen");
      }
      (arg == "--satz" ? rate : points) = hundredths;
    } else if (arg == "--lesart") {
      if (value == "antrag") {
        claim.reading = interest::CostsReading::kByApplicationDay;
      } else if (value == "zinstag") {
        claim.reading = interest::CostsReading::kByInterestDay;
      } else {
        return usage("--lesart: " + Quoted(value) + " ist weder antrag noch zinstag");
      }
    } else if (arg == "--kosten") {
      const std::optional<std::int64_t> cents = ParseCents(value, call.separator);
      if (!cents) return usage("--kosten: " + Quoted(value) + " ist kein Betrag");
      claim.costs = *cents;
    } else if (arg == "--zahlung" || arg == "--basiszins-ab") {
      // Splits at the first '='. In 2024-03-01=1000,00 it is at index 10: the ten characters
      // before it are the day, and 1000,00 is the rest. Without a '=' the day stays empty and the
      // run ends before equals + 1 is used, which for npos would wrap to 0 and take the whole text
      // as the rest.
      const std::size_t equals = value.find('=');
      const std::optional<money::Date> day =
          equals == std::string_view::npos ? std::nullopt : ParseDay(value.substr(0, equals));
      if (!day) {
        return usage(std::string(arg) + ": " + Quoted(value) +
                     (arg == "--zahlung" ? " ist nicht DATUM=BETRAG" : " ist nicht DATUM=SATZ"));
      }
      const std::string_view rest = value.substr(equals + 1);
      if (arg == "--zahlung") {
        const std::optional<std::int64_t> cents = ParseCents(rest, call.separator);
        if (!cents) return usage("--zahlung: " + Quoted(rest) + " ist kein Betrag");
        claim.payments.push_back({*day, *cents});
      } else {
        const std::optional<int> hundredths = interest::ParseHundredths(rest, call.separator);
        if (!hundredths) {
          return usage("--basiszins-ab: " + Quoted(rest) +
                       " ist kein Satz in Prozent mit höchstens zwei Nachkommastellen");
        }
        claim.entered.push_back({*day, *hundredths});
      }
    } else if (arg == "--verrechnung") {
      if (value == "367") {
        claim.order = interest::PaymentOrder::kCostsInterestPrincipal;
      } else if (value == "497") {
        claim.order = interest::PaymentOrder::kCostsPrincipalInterest;
      } else {
        return usage("--verrechnung: " + Quoted(value) + " ist weder 367 noch 497");
      }
    } else if (arg == "--tage") {
      if (value == "act/act") {
        claim.dayCount = interest::DayCount::kActualActual;
      } else if (value == "act/365") {
        claim.dayCount = interest::DayCount::kActual365;
      } else if (value == "30/360") {
        claim.dayCount = interest::DayCount::kThirty360;
      } else {
        return usage("--tage: " + Quoted(value) + " ist keine Zählung (act/act, act/365, 30/360)");
      }
    }
  }

  if (p.table) {
    // --basiszins is itself in seen, so a size of 1 means that it stands alone. Even --tsv is
    // refused beside it.
    if (seen.size() > 1 || !words.empty()) {
      return usage("--basiszins steht allein; für einen eingegebenen Satz gibt es --basiszins-ab");
    }
    // The rates the user entered follow the table, so that the list shows every rate a result
    // may use and where each comes from.
    const std::string path = interest::EnteredRatesPath();
    std::string ratesFault;
    const std::vector<interest::EnteredRate> entered =
        interest::ReadEnteredRates(path, &ratesFault);
    // A fault in the rates file is only a note here: the built-in table and the entries that were
    // read are still printed, and the status stays 0.
    if (!ratesFault.empty()) WriteAll(call.err, MessageLine("Hinweis: " + ratesFault));
    const std::string text = interest::BaseRateTable(call.separator) +
                             interest::EnteredRateRows(entered, path, call.separator);
    if (const int error = WriteOrError(call.out, text)) return OutputFailed(call.err, error, 0);
    return 0;
  }
  if (words.size() < 3) return usage("zinsen braucht BETRAG, VON und BIS");
  if (words.size() > 3) return ExtraArgument(call.err, words[3]);
  const std::optional<std::int64_t> principal = ParseCents(words[0], call.separator);
  if (!principal) return usage("BETRAG: " + Quoted(words[0]) + " ist kein Betrag");
  const std::optional<money::Date> from = ParseDay(words[1]);
  if (!from) return badDay("VON", words[1]);
  const std::optional<money::Date> to = ParseDay(words[2]);
  if (!to) return badDay("BIS", words[2]);
  claim.principal = *principal;
  claim.from = *from;
  claim.to = *to;
  // The order of these two lines matters, since each default rests on the value set before it.
  // With VON 2024-03-02 and neither option, both days are 2024-03-02; with --faellig 2024-02-01
  // alone, both are 2024-02-01; with --entstanden alone, the due day is still VON.
  claim.due = due.value_or(claim.from);
  claim.arose = arose.value_or(claim.due);

  const bool fixed = claim.kind == interest::Kind::kContractRate;
  const bool base = claim.kind == interest::Kind::kBasePlusPoints;
  // True in both bad cases: fest without --satz, and --satz with another kind. This cannot be
  // checked inside the loop, because --satz may come before --art.
  if (fixed != rate.has_value()) {
    return usage(fixed ? "--art fest braucht --satz" : "--satz gilt nur für --art fest");
  }
  if (base != points.has_value()) {
    return usage(base ? "--art basis braucht --punkte" : "--punkte gilt nur für --art basis");
  }
  // The two checks above guarantee that the optional read here holds a value. Both kinds share
  // claim.rate, so its meaning depends on claim.kind: the whole rate for fest, the points on top
  // of the base rate for basis.
  if (fixed) claim.rate = *rate;
  if (base) claim.rate = *points;
  const bool statutory = !fixed && !base;
  // With a fixed rate or fixed points these options would have no say in the rate, so they are
  // refused instead of being ignored.
  if (!statutory &&
      (due || arose || claim.entgelt || claim.consumer != interest::Consumer::kNone)) {
    return usage(
        "--faellig, --entstanden, --entgelt und --verbraucher gelten nur für verzug, "
        "prozess und kosten");
  }
  if (claim.reading != interest::CostsReading::kUnset &&
      claim.kind != interest::Kind::kFixedCosts) {
    return usage("--lesart gilt nur für --art kosten");
  }

  // The rates entered in the window count here too, so that both give one result; a rate given
  // on the command line wins over the one kept for its day.
  std::string ratesFault;
  for (const interest::EnteredRate& kept :
       interest::ReadEnteredRates(interest::EnteredRatesPath(), &ratesFault)) {
    // The search also covers rates appended earlier in this loop, so of two kept rates for one day
    // the first is used. With 2030-01-01 given on the command line, a kept rate for that day is
    // skipped, while one for 2030-07-01 is added. New entries go to the end, so claim.entered is
    // not sorted by day.
    const bool given =
        std::any_of(claim.entered.begin(), claim.entered.end(),
                    [&](const interest::EnteredRate& r) { return r.from == kept.from; });
    if (!given) claim.entered.push_back(kept);
  }
  if (!ratesFault.empty()) WriteAll(call.err, MessageLine("Hinweis: " + ratesFault));

  const interest::Result result = interest::Compute(claim);
  if (result.fault) {
    std::string text = MessageLine(result.fault->message);
    // When the fault is a day without a known base rate, a second line names the option that
    // supplies it, with the day already filled in. Both lines go out in one text and call.out
    // stays empty.
    if (result.fault->missingRate) {
      text += MessageLine("mit --basiszins-ab " + money::FormatIsoDate(*result.fault->missingRate) +
                          "=SATZ rechnet Tarifex mit dem Satz, der ab diesem Tag gilt, und "
                          "vermerkt ihn als eingegeben");
    }
    WriteAll(call.err, text);
    return kRefused;
  }
  // Only the plain text is given the regional separator; the rows for programs do not depend on
  // the locale.
  const std::string text = p.tsv ? interest::InterestTsv(claim, result)
                                 : interest::InterestPlainText(claim, result, call.separator);
  // A reader that has left is let through here, unlike in the table path, so that with --tsv the
  // notes below are still written to call.err and the status is 0. Any other write error ends with
  // 3.
  if (const int error = WriteOrError(call.out, text); error != 0 && !ReaderLeft(error)) {
    return OutputFailed(call.err, error, 0);
  }
  if (p.tsv) WriteAll(call.err, interest::NoteLines(result));
  return 0;
}

}  // namespace cli
