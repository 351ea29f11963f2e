/*
 * Decides how a statement's typed texts are read and rewritten: which count as numbers, which
 * currency and edition day apply, and what a change of date or separator does to them. Numbers
 * stay as text, so a change works by testing a text under the old separator and then replacing it.
 * The With… functions take the statement by value and return the altered copy, leaving the
 * caller's own untouched. AmountChangesFor lists the conversions that WithDate carries out, and
 * LinesReadOtherwise finds lines whose meaning a new separator would alter.
 */
#include "statement/statement.h"

#include <utility>

#include "convert/text_to_float.h"
#include "fees/edition_catalog.h"
#include "money/amount.h"
#include "money/euro.h"
#include "money/rate.h"

namespace statement {
namespace {

// Gives IsNumber the signature of the `isNumber` function pointers below, which take a std::string
// and not a view.
bool IsNumberText(const std::string& text, char separator) { return IsNumber(text, separator); }

// UTF-8 characters, each counted at its first byte.
std::size_t Characters(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

// The first `count` characters of the text, then "…" if there are more.
std::string Quoted(std::string_view text, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t seen = 0; end < text.size(); ++end) {
    // `seen` moves on only at a character's first byte, so the cut never splits a character. With
    // count 2, "für" stops at the "r", byte 3, and gives "fü…".
    if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80 && seen++ == count) break;
  }
  std::string quoted(text.substr(0, end));
  if (end < text.size()) quoted += "…";
  return quoted;
}

bool IsRate(const std::string& text, char separator) {
  return money::ParseRate(text, separator).has_value();
}

// A number written with `to` in place of `from`; a text that is no number stays as typed.
void ConvertNumber(std::string& text, char from, char to,
                   bool (*isNumber)(const std::string&, char)) {
  // Text that fails the test is left whole, so a remark or a half-typed number keeps its
  // punctuation. From ',' to '.', "1,5" becomes "1.5".
  if (!isNumber(text, from)) return;
  // A number holds no other separator, so the one it has can simply be replaced.
  for (char& c : text) {
    if (c == from) c = to;
  }
}

// Whether a text that is no number under `from` would read as one under `to`.
bool TurnsIntoNumber(const std::string& text, char from, char to,
                     bool (*isNumber)(const std::string&, char)) {
  return !isNumber(text, from) && isNumber(text, to);
}

}  // namespace

bool IsNumber(std::string_view text, char separator) {
  // The length is tested first, so an overlong text never reaches the parser. The limit here
  // counts bytes, while NumberFault counts characters for its message.
  return text.size() <= kMaxNumberChars && convert::ParseAmount(text, separator).has_value();
}

std::string NumberFault(std::string_view text) {
  if (Characters(text) > kMaxNumberChars) {
    return "'" + Quoted(text, 60) + "' ist länger als " + std::to_string(kMaxNumberChars) +
           " Zeichen; so lange Zahlen werden nicht berechnet";
  }
  return convert::ConvertErrorMessage(text);
}

bool VatByDefault(LineKind kind, fees::Law law) noexcept {
  if (kind == LineKind::kInterest) return false;
  // The law matters for fees alone; callers with another kind may pass whatever law their line
  // holds.
  return kind != LineKind::kFee || fees::VatByDefault(fees::InfoOf(law));
}

money::Currency StatementCurrency(const Statement& statement) noexcept {
  // The last DM day itself still counts as DM; the euro begins the day after.
  return kLastDmDay < statement.date ? money::Currency::kEur : money::Currency::kDm;
}

money::Currency MatterValueCurrency(const Statement& statement) noexcept {
  // Goes by the edition day, not the statement's date: a statement dated after the last DM day
  // with an edition day before it has a matter value in DM but a total in euro.
  return kLastDmDay < StatementEditionDay(statement) ? money::Currency::kEur : money::Currency::kDm;
}

Statement WithMatterValue(Statement statement, std::string value) {
  for (Line& line : statement.lines) {
    // Copied for each line, because the value is moved from only after the loop. Fees with a value
    // of their own keep it.
    if (line.kind == LineKind::kFee && line.followsMatterValue) line.value = value;
  }
  statement.matterValue = std::move(value);
  return statement;
}

namespace {

// A typed amount in `from` converted to the other currency; none for a text that counts no
// amount.
std::optional<AmountChange> ChangeOf(const std::string& text, char separator,
                                     money::Currency from) {
  if (!IsNumber(text, separator)) return std::nullopt;
  // ParseDm serves only to turn the digits into minor units, even for a euro text; the real
  // currency is attached from `from` in the next steps.
  const std::optional<money::Dm> digits = money::ParseDm(text, separator);
  if (!digits) return std::nullopt;
  AmountChange change;
  change.from = money::Money(from, digits->Minor());
  change.to = from == money::Currency::kDm
                  ? money::Money(money::DmToEuro(*digits))
                  : money::Money(money::EuroToDm(money::Eur::FromMinor(digits->Minor())));
  change.after = money::FormatMinor(change.to.Minor(), separator);
  return change;
}

}  // namespace

std::vector<AmountChange> AmountChangesFor(const Statement& statement, money::Date date) {
  // A copy under the new date lets StatementCurrency judge both days by the same rule. If both
  // fall in one currency, the list is empty.
  Statement dated = statement;
  dated.date = date;
  const money::Currency from = StatementCurrency(statement);
  const money::Currency to = StatementCurrency(dated);
  std::vector<AmountChange> changes;
  if (from == to) return changes;
  for (std::size_t i = 0; i < statement.lines.size(); ++i) {
    const Line& line = statement.lines[i];
    // Only plain amounts are converted here; fee values and the principals of interest lines stay
    // as typed.
    if (line.kind != LineKind::kAmount) continue;
    if (auto change = ChangeOf(line.amount, statement.separator, from)) {
      change->index = i;
      changes.push_back(std::move(*change));
    }
  }
  for (std::size_t i = 0; i < statement.advances.size(); ++i) {
    if (auto change = ChangeOf(statement.advances[i].amount, statement.separator, from)) {
      // Tells which list `index` points into: the advances when set, otherwise the lines.
      change->advance = true;
      change->index = i;
      changes.push_back(std::move(*change));
    }
  }
  return changes;
}

Statement WithDate(Statement statement, money::Date date, bool convert) {
  if (convert) {
    // Must run before the new date is stored: AmountChangesFor takes the old currency from the
    // statement's present date, and with the date already changed it would find nothing to
    // convert. Without `convert` the digits stay and count in the new date's currency.
    for (AmountChange& change : AmountChangesFor(statement, date)) {
      std::string& text = change.advance ? statement.advances[change.index].amount
                                         : statement.lines[change.index].amount;
      text = std::move(change.after);
    }
  }
  statement.date = date;
  return statement;
}

money::Date StatementEditionDay(const Statement& statement) noexcept {
  return statement.editionDay.value_or(statement.date);
}

money::Date EditionDayOf(const Statement& statement, const Line& line) noexcept {
  // The line's own day comes first, then the statement's edition day, then the statement's date.
  return line.editionDay.value_or(StatementEditionDay(statement));
}

Line FeeLine(fees::Law law, std::string rate, std::string value, std::string text) {
  Line line;
  line.kind = LineKind::kFee;
  line.text = std::move(text);
  line.law = law;
  line.rate = std::move(rate);
  line.value = std::move(value);
  line.vat = VatByDefault(LineKind::kFee, law);
  return line;
}

Line AmountLine(std::string text, std::string amount) {
  Line line;
  line.kind = LineKind::kAmount;
  line.text = std::move(text);
  line.amount = std::move(amount);
  line.vat = VatByDefault(LineKind::kAmount, line.law);
  return line;
}

Line PostLumpSumLine(LumpSumCap cap) {
  Line line;
  line.kind = LineKind::kPostLumpSum;
  line.text = std::string(kPostLumpSumText);
  line.cap = cap;
  line.vat = VatByDefault(LineKind::kPostLumpSum, line.law);
  return line;
}

Line InterestLine(std::string principal, money::Date from, money::Date to, interest::Kind kind,
                  std::string rate) {
  Line line;
  line.kind = LineKind::kInterest;
  // An interest line keeps its principal in `amount`, the field that holds the sum itself on an
  // amount line.
  line.amount = std::move(principal);
  line.interestFrom = from;
  line.interestTo = to;
  line.interestKind = kind;
  line.rate = std::move(rate);
  line.vat = VatByDefault(LineKind::kInterest, line.law);
  return line;
}

std::string ShownText(const Line& line) {
  // Only an empty text of a lump sum line is filled in, and only for display; the line itself is
  // not changed.
  if (line.kind == LineKind::kPostLumpSum && line.text.empty()) {
    return std::string(kPostLumpSumText);
  }
  return line.text;
}

std::string ShownNorm(const Line& line) {
  if (line.kind == LineKind::kPostLumpSum && line.norm.empty()) return "§ 26 BRAGO";
  return line.norm;
}

Statement WithSeparator(Statement statement, char separator) {
  // Kept apart because the texts are tested under the old separator; the statement takes the new
  // one once they are all done.
  const char from = statement.separator;
  if (from == separator) return statement;
  for (Line& line : statement.lines) {
    ConvertNumber(line.rate, from, separator, IsRate);
    ConvertNumber(line.value, from, separator, IsNumberText);
    ConvertNumber(line.amount, from, separator, IsNumberText);
  }
  for (Advance& advance : statement.advances) {
    ConvertNumber(advance.amount, from, separator, IsNumberText);
  }
  ConvertNumber(statement.matterValue, from, separator, IsNumberText);
  statement.separator = separator;
  return statement;
}

std::vector<std::size_t> LinesReadOtherwise(const Statement& statement, char separator) {
  // Finds texts that are no number now but would become one. From ',' to '.', an amount typed
  // "1.5" is left alone by WithSeparator and would then count as one and a half. Only the fields
  // that matter to a line's kind are tested, so a leftover text in another field raises nothing,
  // and lump sum lines are never listed. The results are positions in `lines`, counted from 0;
  // advances and the matter value are not looked at.
  std::vector<std::size_t> lines;
  const char from = statement.separator;
  if (from == separator) return lines;
  for (std::size_t i = 0; i < statement.lines.size(); ++i) {
    const Line& line = statement.lines[i];
    const bool changes = line.kind == LineKind::kFee
                             ? TurnsIntoNumber(line.rate, from, separator, IsRate) ||
                                   TurnsIntoNumber(line.value, from, separator, IsNumberText)
                         : line.kind == LineKind::kInterest
                             ? TurnsIntoNumber(line.rate, from, separator, IsNumberText) ||
                                   TurnsIntoNumber(line.amount, from, separator, IsNumberText)
                             : line.kind == LineKind::kAmount &&
                                   TurnsIntoNumber(line.amount, from, separator, IsNumberText);
    if (changes) lines.push_back(i);
  }
  return lines;
}

}  // namespace statement
