#include "cli/commands.h"

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "cli/edition_rules.h"
#include "cli/euro_rule.h"
#include "cli/messages.h"
#include "convert/float_to_text.h"
#include "convert/text_to_float.h"
#include "fees/fee_table.h"
#include "fees/full_fee_text.h"
#include "money/date.h"
#include "money/rate.h"

namespace cli {
namespace {

constexpr std::size_t kWriteBlock = std::size_t{1} << 16;

// "--" followed by a letter: an option, known or not. "--" alone ends the options; "-5" and
// "--5" are values.
bool IsOption(std::string_view arg) {
  return arg.size() > 2 && arg.starts_with("--") &&
         ((arg[2] >= 'a' && arg[2] <= 'z') || (arg[2] >= 'A' && arg[2] <= 'Z'));
}

int UnknownOption(int err, std::string_view arg) {
  return UsageError(err, "unbekannte Option " + Quoted(arg));
}

// The texts of the arguments, or without any a batch from standard input.
template <LineRule Rule>
int RunRule(const Rule& rule, const Invocation& call, std::size_t firstText) {
  const std::span<const char* const> texts = call.args.subspan(firstText);
  return ExitStatus(texts.empty() ? RunBatch(rule, call.in, call.out, call.err)
                                  : RunTexts(rule, texts, call.out, call.err));
}

}  // namespace

int ExtraArgument(int err, std::string_view arg) {
  return UsageError(err, "überzähliges Argument " + Quoted(arg));
}

int RunEuroCommand(const Invocation& call) {
  std::size_t first = 0;
  if (!call.args.empty()) {
    const std::string_view arg = call.args[0];
    if (arg == "--") {
      first = 1;
    } else if (IsOption(arg)) {
      return UnknownOption(call.err, arg);
    }
  }
  const EuroRule rule(call.separator);
  return RunRule(rule, call, first);
}

namespace {

money::Date Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// --on DATE or --on=DATE at args[i]: true when it is one (i then on its last word); `date` is
// set, or `refusal` holds why not.
bool TakeDate(std::span<const char* const> args, std::size_t& i, std::optional<money::Date>& date,
              std::string& refusal) {
  const std::string_view arg = args[i];
  std::string_view text;
  if (arg == "--on") {
    if (i + 1 == args.size()) {
      refusal = "--on braucht ein DATUM (JJJJ-MM-TT)";
      return true;
    }
    text = args[++i];
  } else if (arg.starts_with("--on=")) {
    text = arg.substr(5);
  } else {
    return false;
  }
  if (date) {
    refusal = "--on ist doppelt angegeben";
    return true;
  }
  date = money::ParseIsoDate(text);
  if (!date) refusal = Quoted(text) + " ist kein gültiges Datum (JJJJ-MM-TT)";
  return true;
}

// The edition of `law` on `on`, or its default day; null with `refusal` set when none.
const fees::Edition* EditionFor(const fees::LawInfo& law, std::optional<money::Date> on,
                                std::string& refusal) {
  const money::Date day = on ? *on : law.defaultDay ? *law.defaultDay : Today();
  const fees::Edition* edition = fees::EditionOn(law.law, day);
  if (edition == nullptr) refusal = fees::NoEditionMessage(fees::kEditions, law.law, day);
  return edition;
}

}  // namespace

int RunLawCommand(const fees::LawInfo& law, const Invocation& call) {
  std::optional<money::Rate> rate;
  std::optional<money::Date> on;
  bool euro = false;
  bool east = false;
  std::string refusal;
  std::size_t i = 0;
  for (; i < call.args.size(); ++i) {
    const std::string_view arg = call.args[i];
    if (arg == "--") {
      ++i;  // the texts follow, even one that starts with "--"
      break;
    }
    if (arg == "--eur") {
      if (euro) return UsageError(call.err, "--eur ist doppelt angegeben");
      euro = true;
      continue;
    }
    if (arg == "--ost") {
      if (east) return UsageError(call.err, "--ost ist doppelt angegeben");
      east = true;
      continue;
    }
    if (TakeDate(call.args, i, on, refusal)) {
      if (!refusal.empty()) return UsageError(call.err, refusal);
      continue;
    }
    std::string_view rateText;
    if (arg == "--rate") {
      if (i + 1 == call.args.size()) return UsageError(call.err, "--rate braucht einen SATZ");
      rateText = call.args[++i];
    } else if (arg.starts_with("--rate=")) {
      rateText = arg.substr(7);
    } else if (IsOption(arg)) {
      return UnknownOption(call.err, arg);
    } else {
      break;
    }
    if (rate) return UsageError(call.err, "--rate ist doppelt angegeben");
    rate = money::ParseRate(rateText, call.separator);
    if (!rate) return UsageError(call.err, money::RateErrorMessage(Echo(rateText)));
  }
  fees::FeeQuery query;
  query.law = law.law;
  query.rate = rate;
  // The main window's laws without a date or reduction: their 1994 rules, the window's path.
  if (fees::InMainWindow(law) && !on && !east) {
    const fees::Edition& window = fees::MainWindowEdition(law.law);
    if (!rate && !euro) return RunRule(FullFeeRule(*window.table, call.separator), call, i);
    query.day = *law.defaultDay;
    return RunRule(EditionFeeRule(window, query, euro, call.separator), call, i);
  }
  const fees::Edition* edition = EditionFor(law, on, refusal);
  if (edition == nullptr) return UsageError(call.err, refusal);
  const std::string name(edition->name);
  if (euro && edition->currency != money::Currency::kDm) {
    return UsageError(call.err, "--eur rechnet DM in Euro um; " + name + " rechnet schon in Euro");
  }
  // Without --on the edition is chosen already, and its first day names it.
  query.day = on.value_or(edition->first);
  query.east = east;
  if (east) {
    if (!on) {
      return UsageError(call.err,
                        "--ost braucht --on DATUM: der Tag bestimmt, ob 20 % oder 10 % gelten");
    }
    const std::optional<int> percent = edition->east.PercentOn(*on);
    if (!percent) {
      return UsageError(call.err, "--ost gilt nicht für " + name + " am " +
                                      money::FormatGermanDate(*on) + ": " +
                                      edition->east.WhyNoneOn(*on));
    }
  }
  if (edition->currency == money::Currency::kDm && !rate && !euro && !east) {
    return RunRule(FullFeeRule(*edition->table, call.separator), call, i);
  }
  return RunRule(EditionFeeRule(*edition, query, euro, call.separator), call, i);
}

int RunTableCommand(const Invocation& call) {
  std::optional<money::Date> on;
  std::string refusal;
  std::vector<std::string_view> words;
  bool onlyWords = false;
  for (std::size_t i = 0; i < call.args.size(); ++i) {
    const std::string_view arg = call.args[i];
    if (!onlyWords && arg == "--") {
      onlyWords = true;
      continue;
    }
    // A date only after the law: the first word is always the law.
    if (!onlyWords && i > 0 && TakeDate(call.args, i, on, refusal)) {
      if (!refusal.empty()) return UsageError(call.err, refusal);
      continue;
    }
    if (!onlyWords && IsOption(arg)) return UnknownOption(call.err, arg);
    words.push_back(arg);
  }
  if (words.empty()) return UsageError(call.err, "table braucht eine TABELLE");
  if (words.size() > 2) return ExtraArgument(call.err, words[2]);
  const fees::LawInfo* law = fees::LawByName(words[0]);
  if (law == nullptr) return UsageError(call.err, "unbekannte Tabelle " + Quoted(words[0]));
  double upto = 1'000'000;
  if (words.size() == 2) {
    const std::optional<double> value = convert::ParseAmount(words[1], call.separator);
    if (!value) return UsageError(call.err, convert::ConvertErrorMessage(Echo(words[1])));
    upto = *value;
  }
  const fees::Edition* edition = nullptr;
  if (!fees::InMainWindow(*law) || on) {
    edition = EditionFor(*law, on, refusal);
    if (edition == nullptr) return UsageError(call.err, refusal);
  }
  const fees::FeeSchedule& schedule =
      edition != nullptr ? *edition->table : *fees::MainWindowEdition(law->law).table;
  const bool inCents = edition != nullptr && edition->currency != money::Currency::kDm;
  const std::uint64_t rows = fees::FeeTableRowCount(schedule, upto);
  if (rows > kMaxTableRows) {
    std::string message = "die Tabelle bis ";
    message += convert::FloatToText(upto, call.separator);
    message += " hätte mehr als ";
    message += std::to_string(kMaxTableRows);
    message += " Zeilen; ein kleineres BIS wählen";
    return UsageError(call.err, message);
  }
  std::string buffer;
  buffer.reserve(kWriteBlock + 2 * fees::kFeeTextRoom + 2);
  for (std::uint64_t index = 0; index < rows; ++index) {
    const fees::FeeTableRow row = fees::FeeTableRowAt(schedule, index);
    buffer += convert::FloatToText(row.bound, call.separator);
    buffer += '\t';
    if (inCents) {
      // Every bound of the table is whole, far below the limit: its fee exists.
      const std::optional<money::Money> fee = fees::EditionFullFee(*edition, row.bound);
      buffer += money::FormatMinor(fee ? fee->Minor() : 0, call.separator);
    } else {
      buffer += convert::FloatToText(row.fee, call.separator);
    }
    buffer += '\n';
    if (buffer.size() >= kWriteBlock || index + 1 == rows) {
      if (const int error = WriteOrError(call.out, buffer)) return OutputFailed(call.err, error, 0);
      buffer.clear();
    }
  }
  return 0;
}

int RunEditionsCommand(const Invocation& call) {
  bool withRules = false;
  bool onlyWords = false;
  for (const std::string_view arg : call.args) {
    if (!onlyWords && arg == "--") {
      onlyWords = true;
    } else if (!onlyWords && arg == "--rules") {
      if (withRules) return UsageError(call.err, "--rules ist doppelt angegeben");
      withRules = true;
    } else if (!onlyWords && IsOption(arg)) {
      return UnknownOption(call.err, arg);
    } else {
      return ExtraArgument(call.err, arg);
    }
  }
  std::string text;
  for (const fees::Edition& e : fees::kEditions) {
    text += fees::InfoOf(e.law).name;
    text += '\t';
    text += e.name;
    text += '\t';
    text += money::FormatIsoDate(e.first);
    text += '\t';
    if (e.last) text += money::FormatIsoDate(*e.last);
    text += '\t';
    text += money::CurrencyCode(e.currency);
    text += '\t';
    text += e.citation;
    if (withRules) {
      for (const std::string& rule :
           {e.rounding.Describe(e.currency), e.minimum.Describe(e.currency),
            e.lumpSum.Describe(e.currency), e.east.Describe(), std::string(e.notConfirmed)}) {
        text += '\t';
        text += rule;
      }
    }
    text += '\n';
  }
  if (const int error = WriteOrError(call.out, text)) return OutputFailed(call.err, error, 0);
  return 0;
}

namespace {

// `text` in lines of at most `width` characters (counting bytes, so a little shorter where
// umlauts are; a glued word may pass it), broken between words, every line after `indent`.
std::string Wrapped(std::string_view text, std::string_view indent, std::size_t width = 90) {
  std::string out(indent);
  std::size_t column = indent.size();
  bool first = true;
  std::string_view previous;
  while (!text.empty()) {
    const std::size_t space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    // "10 %" and "§ 13" stay on one line.
    const bool glued = word == "%" || previous.ends_with("§");
    previous = word;
    if (!first && !glued && column + 1 + word.size() > width) {
      out += '\n';
      out += indent;
      column = indent.size();
    } else if (!first) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    first = false;
  }
  out += '\n';
  return out;
}

}  // namespace

std::string EditionsHelp() {
  // In the layout of a command: the law at the left margin, each edition a paragraph below it,
  // indented as the options' texts are.
  constexpr std::string_view kIndent = "               ";
  std::string text;
  const fees::LawInfo* law = nullptr;
  for (const fees::Edition& e : fees::kEditions) {
    const fees::LawInfo& info = fees::InfoOf(e.law);
    if (law != &info) {
      law = &info;
      text += '\n';
      text +=
          Wrapped(std::string(info.name) + ": maßgeblich ist " + std::string(info.datePicks), "");
    } else {
      text += '\n';  // each edition a paragraph of its own
    }
    std::string paragraph = std::string(e.name) + ", " + fees::DescribeDays(e) + ", " +
                            std::string(money::CurrencyCode(e.currency)) + ": " +
                            std::string(e.citation) + ". " + e.rounding.Describe(e.currency) +
                            ". " + e.minimum.Describe(e.currency) + ".";
    if (e.east.last) paragraph += " " + e.east.Describe() + ".";
    if (!e.notConfirmed.empty()) paragraph += " Nicht belegt: " + std::string(e.notConfirmed) + ".";
    text += Wrapped(paragraph, kIndent);
  }
  return text;
}

std::string DefaultTablesHelp() {
  std::string fixed;
  std::string today;
  const fees::Edition* seed = nullptr;
  for (const fees::LawInfo& info : fees::kLaws) {
    if (!info.defaultDay) {
      today += (today.empty() ? "" : ", ") + std::string(info.name);
      continue;
    }
    const fees::Edition* edition = fees::EditionOn(info.law, *info.defaultDay);
    if (edition == nullptr) continue;
    seed = edition;
    fixed +=
        (fixed.empty() ? "" : ", ") + std::string(info.name) + " " + std::string(edition->name);
  }
  std::string text = "Ohne --on gelten diese Tabellen: " + fixed;
  if (seed != nullptr) {
    text += " (" + std::string(seed->act) + ", " + fees::DescribeDays(*seed) +
            "), wie das Fenster von Tarifex sie rechnet";
  }
  text += "; für " + today + " die heute geltende Fassung.";
  return Wrapped(text, "");
}

}  // namespace cli
