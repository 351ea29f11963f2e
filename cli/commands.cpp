#include "cli/commands.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "cli/edition_rules.h"
#include "cli/money_rules.h"
#include "convert/float_to_text.h"
#include "convert/text_to_float.h"
#include "fees/fee_table.h"
#include "fees/full_fee_text.h"
#include "money/date.h"
#include "money/rate.h"

namespace cli {
namespace {

constexpr std::size_t kWriteBlock = std::size_t{1} << 16;

// Writes all of `text`; false with errno set when the stream fails.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t wrote = write(fd, text.data(), text.size());
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return true;
}

int WriteFailed(int err, int error) {
  std::string message = "tarifex-cli: cannot write standard output: ";
  message += std::strerror(error);
  message += '\n';
  WriteAll(err, message);
  return 3;
}

// The texts of the arguments, or without any a batch from standard input.
template <LineRule Rule>
int RunRule(const Rule& rule, const Invocation& call, std::size_t firstText) {
  const std::span<const char* const> texts = call.args.subspan(firstText);
  return ExitStatus(texts.empty() ? RunBatch(rule, call.in, call.out, call.err)
                                  : RunTexts(rule, texts, call.out, call.err));
}

std::string Quoted(std::string_view text) {
  std::string quoted = "'";
  quoted += text;
  quoted += '\'';
  return quoted;
}

}  // namespace

int UsageError(int err, std::string_view message) {
  std::string text = "tarifex-cli: ";
  text += message;
  text += '\n';
  text += kUsage;
  WriteAll(err, text);
  return kUsageError;
}

int RunEuroCommand(const Invocation& call) {
  const EuroRule rule(call.separator);
  return RunRule(rule, call, 0);
}

namespace {

// A refusal of the new options: one line "tarifex-cli: <message>", status 2.
int Refuse(int err, std::string_view message) {
  std::string text = "tarifex-cli: ";
  text += message;
  text += '\n';
  WriteAll(err, text);
  return kUsageError;
}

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
    if (arg == "--eur") {
      if (euro) return UsageError(call.err, "--eur is given twice");
      euro = true;
      continue;
    }
    if (arg == "--ost") {
      if (east) return Refuse(call.err, "--ost ist doppelt angegeben");
      east = true;
      continue;
    }
    if (TakeDate(call.args, i, on, refusal)) {
      if (!refusal.empty()) return Refuse(call.err, refusal);
      continue;
    }
    std::string_view rateText;
    if (arg == "--rate") {
      if (i + 1 == call.args.size()) return UsageError(call.err, "--rate needs a RATE");
      rateText = call.args[++i];
    } else if (arg.starts_with("--rate=")) {
      rateText = arg.substr(7);
    } else {
      break;
    }
    if (rate) return UsageError(call.err, "--rate is given twice");
    rate = money::ParseRate(rateText, call.separator);
    if (!rate) return UsageError(call.err, money::RateErrorMessage(rateText));
  }
  // The 1994 schedules without a date or reduction: their own rules, the window's path.
  if (law.named != nullptr && !on && !east) {
    if (!rate && !euro) return RunRule(FullFeeRule(law.named->schedule, call.separator), call, i);
    return RunRule(FeeAmountRule(*law.named, rate, euro, call.separator), call, i);
  }
  const fees::Edition* edition = EditionFor(law, on, refusal);
  if (edition == nullptr) return Refuse(call.err, refusal);
  const std::string name(edition->name);
  if (euro && edition->currency != money::Currency::kDm) {
    return Refuse(call.err, "--eur rechnet DM in Euro um; " + name + " rechnet schon in Euro");
  }
  int eastPercent = 0;
  if (east) {
    if (!on) {
      return Refuse(call.err,
                    "--ost braucht --on DATUM: der Tag bestimmt, ob 20 % oder 10 % gelten");
    }
    const std::optional<int> percent = edition->east.PercentOn(*on);
    if (!percent) {
      return Refuse(call.err, "--ost gilt nicht für " + name + " am " +
                                  money::FormatGermanDate(*on) + ": " +
                                  edition->east.WhyNoneOn(*on));
    }
    eastPercent = *percent;
  }
  if (edition->currency == money::Currency::kDm && !rate && !euro && eastPercent == 0) {
    return RunRule(FullFeeRule(*edition->table, call.separator), call, i);
  }
  return RunRule(EditionFeeRule(*edition, rate, euro, eastPercent, call.separator), call, i);
}

int RunTableCommand(const Invocation& call) {
  std::optional<money::Date> on;
  std::string refusal;
  std::vector<std::string_view> words;
  for (std::size_t i = 0; i < call.args.size(); ++i) {
    // A date only after the schedule: the first word is always the schedule.
    if (i > 0 && TakeDate(call.args, i, on, refusal)) {
      if (!refusal.empty()) return Refuse(call.err, refusal);
      continue;
    }
    words.push_back(call.args[i]);
  }
  if (words.empty() || words.size() > 2) {
    return UsageError(call.err, "table needs a SCHEDULE and at most an UPTO");
  }
  const fees::LawInfo* law = fees::LawByName(words[0]);
  if (law == nullptr) return UsageError(call.err, "unknown schedule " + Quoted(words[0]));
  double upto = 1'000'000;
  if (words.size() == 2) {
    const std::optional<double> value = convert::ParseAmount(words[1], call.separator);
    if (!value) return UsageError(call.err, convert::ConvertErrorMessage(words[1]));
    upto = *value;
  }
  const fees::Edition* edition = nullptr;
  if (law->named == nullptr || on) {
    edition = EditionFor(*law, on, refusal);
    if (edition == nullptr) return Refuse(call.err, refusal);
  }
  const fees::FeeSchedule& schedule = edition != nullptr ? *edition->table : law->named->schedule;
  const bool inCents = edition != nullptr && edition->currency != money::Currency::kDm;
  const std::uint64_t rows = fees::FeeTableRowCount(schedule, upto);
  if (rows > kMaxTableRows) {
    std::string message = "the table up to ";
    message += convert::FloatToText(upto, call.separator);
    message += " has more than ";
    message += std::to_string(kMaxTableRows);
    message += " rows; choose a smaller UPTO";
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
      buffer += money::FormatMinor(fees::FullFeeMinor(*edition->minor, row.bound).value_or(0),
                                   call.separator);
    } else {
      buffer += convert::FloatToText(row.fee, call.separator);
    }
    buffer += '\n';
    if (buffer.size() >= kWriteBlock || index + 1 == rows) {
      if (!WriteAll(call.out, buffer)) return WriteFailed(call.err, errno);
      buffer.clear();
    }
  }
  return 0;
}

int RunEditionsCommand(const Invocation& call) {
  bool withRules = false;
  for (const std::string_view arg : call.args) {
    if (arg != "--rules" || withRules) return UsageError(call.err, "editions takes only --rules");
    withRules = true;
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
  if (!WriteAll(call.out, text)) return WriteFailed(call.err, errno);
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
  std::string text = "Without --on the schedules take these tables: " + fixed;
  if (seed != nullptr) {
    text += " (" + std::string(seed->act) + ", " + fees::DescribeDays(*seed) +
            "), as Tarifex's window computes them";
  }
  text += "; " + today + " the edition in force today.";
  return Wrapped(text, "");
}

}  // namespace cli
