/*
 * Translates the fields of a statement file between JSON and the statement in memory, with one
 * codec per field that can read, write, name the format version its value needs and report a
 * fault. Readers stop at the first bad value by throwing through Refuse, while fault checks return
 * a text that is empty when all is well. Lists of advances and lines hand each element to the
 * object functions with a Reading or View of its own. Order matters when reading: the version
 * comes before the lines, the date before the currency, and a line's kind before its other fields.
 */
#include "field_codecs.h"

#include <algorithm>
#include <cstdint>

#include "fees/laws.h"
#include "file_fields.h"
#include "statement/fee_catalog.h"
#include "statement/interest_line.h"
#include "statement/statement_file.h"

namespace statement::fields {
namespace {

// Four, two and two digits with "-": a text that names a day, whether or not it exists.
bool HasIsoForm(std::string_view text) {
  // The length is tested first, so the fixed positions 4 and 7 exist. A 30 February passes here;
  // the callers use that to tell a day that does not exist from a malformed text.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i != 4 && i != 7 && (text[i] < '0' || text[i] > '9')) return false;
  }
  return true;
}

constexpr std::string_view kKindFee = "fee";
constexpr std::string_view kKindAmount = "amount";
constexpr std::string_view kKindPostLumpSum = "post-lump-sum";
constexpr std::string_view kKindInterest = "interest";
// The first version that knows interest lines.
constexpr int kInterestSince = 5;
constexpr std::string_view kCapGeneral = "general";
constexpr std::string_view kCapCriminal = "criminal";

// Version 1 is the lowest there is, so a field with this function never raises the version of a
// file.
int NeedsNothing(const View&, int) { return 1; }

// ---- the head

void ReadFormat(std::string_view key, const Json* value, Reading&) {
  // The order of the tests matters: get_ref may only run on a value that is present and a string.
  if (value == nullptr || !value->is_string() ||
      value->get_ref<const std::string&>() != kFormatName) {
    Refuse("keine Tarifex-Kostenrechnung (das Feld " + Quoted(key) + " ist nicht „" +
           std::string(kFormatName) + "“)");
  }
}

void WriteFormat(std::string& out, const View&) { AppendJsonString(out, kFormatName); }

// The format version a number of the file stands for: a whole number from 1 on, written with
// or without a fraction of zero (1, 1.0); nullopt for anything else.
std::optional<long long> VersionNumber(const Json* version) {
  if (version == nullptr) return std::nullopt;
  long long number = 0;
  // Unsigned has to be asked first, because the JSON library also counts unsigned numbers as
  // integers. A value above INT64_MAX would not fit the signed result, so it is turned away before
  // the cast.
  if (version->is_number_unsigned()) {
    const auto value = version->get<Json::number_unsigned_t>();
    if (value > static_cast<Json::number_unsigned_t>(INT64_MAX)) return std::nullopt;
    number = static_cast<long long>(value);
  } else if (version->is_number_integer()) {
    number = version->get<Json::number_integer_t>();
  } else if (version->is_number_float()) {
    // Below 2^53 every whole number is exact.
    const double value = version->get<double>();
    // Written as a negation so that NaN fails too. The range must be settled before the cast,
    // which is undefined for a double that long long cannot hold.
    if (!(value >= 1 && value <= 9007199254740992.0)) return std::nullopt;
    number = static_cast<long long>(value);
    // The cast drops a fraction: 1.5 becomes 1, which differs from 1.5 and is refused, while 1.0
    // comes back unchanged.
    if (static_cast<double>(number) != value) return std::nullopt;
  } else {
    return std::nullopt;
  }
  // Stops zero and negative integers; the floating-point branch has already done so.
  if (number < 1) return std::nullopt;
  return number;
}

void ReadVersion(std::string_view key, const Json* value, Reading& at) {
  const std::optional<long long> version = VersionNumber(value);
  if (!version) Refuse("das Feld " + Quoted(key) + " ist keine Versionsnummer");
  if (*version > kFormatVersion) {
    Refuse("Format-Version " + std::to_string(*version) +
           " stammt von einer neueren Tarifex-Version; diese liest bis Version " +
           std::to_string(kFormatVersion));
  }
  // Set only once the upper bound has been checked. The readers of kinds and laws decide by this
  // number what the file may name, so it has to be in place before the lines are read.
  at.version = static_cast<int>(*version);
}

void WriteVersion(std::string& out, const View& at) { out += std::to_string(at.version); }

std::string TitleFault(const View& at) {
  return IsUtf8(at.statement.title) ? std::string() : "der Titel ist kein UTF-8-Text";
}

void ReadDate(std::string_view key, const Json* value, Reading& at) {
  const std::string text = RequiredString(key, value, at);
  const std::optional<money::Date> day = money::ParseIsoDate(text);
  // Two messages for one failed parse: the right form with an impossible day, or no such form at
  // all. Refuse throws, so the dereference below only happens with a day.
  if (!day && HasIsoForm(text)) Refuse("den Tag " + text + " gibt es nicht");
  if (!day) Refuse("das Datum " + Quoted(text) + " ist kein Tag der Form JJJJ-MM-TT");
  at.statement.date = *day;
}

void WriteDate(std::string& out, const View& at) {
  AppendJsonString(out, money::FormatIsoDate(at.statement.date));
}

std::string DateFault(const View& at) { return DayFault(at, at.statement.date); }

bool IsSeparator(char c) { return c == ',' || c == '.'; }

void ReadSeparator(std::string_view key, const Json* value, Reading& at) {
  const std::string text = RequiredString(key, value, at);
  // The size test guards the access to the first character and also refuses an empty text or a
  // longer one such as ",.".
  if (text.size() != 1 || !IsSeparator(text[0])) {
    Refuse("das Dezimaltrennzeichen " + Quoted(text) + " ist weder „,“ noch „.“");
  }
  at.statement.separator = text[0];
}

void WriteSeparator(std::string& out, const View& at) {
  AppendJsonString(out, std::string(1, at.statement.separator));
}

std::string SeparatorFault(const View& at) {
  return IsSeparator(at.statement.separator) ? std::string()
                                             : "das Dezimaltrennzeichen ist weder „,“ noch „.“";
}

// The currency must be the one the date gives: a file that says otherwise was not written by
// Tarifex, and which of the two was meant is not guessed.
void ReadCurrency(std::string_view key, const Json* value, Reading& at) {
  // Derived from the statement's date, so the date must have been read by now. A file without the
  // field gets this value as its fallback and passes both checks.
  const std::string_view expected = money::CurrencyCode(StatementCurrency(at.statement));
  const std::string currency = OptionalString(key, value, at, std::string(expected));
  if (currency != "DM" && currency != "EUR") {
    Refuse("unbekannte Währung " + Quoted(currency) + " (bekannt: DM, EUR)");
  }
  if (currency != expected) {
    Refuse("die Währung " + Quoted(currency) + " passt nicht zum Datum " +
           money::FormatGermanDate(at.statement.date) +
           ": eine Kostenrechnung bis zum 31.12.2001 ist in DM, ab dem 01.01.2002 in EUR");
  }
}

void WriteCurrency(std::string& out, const View& at) {
  AppendJsonString(out, money::CurrencyCode(StatementCurrency(at.statement)));
}

void ReadAdvances(std::string_view key, const Json* value, Reading& at) {
  // A missing list means no advances. A JSON null is a value that is not an array and is refused.
  if (value == nullptr) return;
  if (!value->is_array()) Refuse("das Feld " + Quoted(key) + " ist keine Liste");
  for (std::size_t i = 0; i < value->size(); ++i) {
    const std::string where = "Vorschuss " + std::to_string(i + 1) + ": ";
    const Json& object = (*value)[i];
    if (!object.is_object()) Refuse(where + "der Vorschuss ist kein Objekt");
    Advance advance;
    Reading advanceAt{
        .statement = at.statement, .advance = &advance, .where = where, .version = at.version};
    ReadObject(object, advanceAt);
    // Appended only after the whole object has been read, so a refusal never leaves a half-read
    // advance in the list.
    at.statement.advances.push_back(std::move(advance));
  }
}

void WriteAdvances(std::string& out, const View& at) {
  const std::vector<Advance>& advances = at.statement.advances;
  if (advances.empty()) {
    out += "[]";
    return;
  }
  out += "[\n";
  for (std::size_t i = 0; i < advances.size(); ++i) {
    // The comma goes in front of every element but the first, which leaves none dangling before
    // the closing bracket.
    out += i == 0 ? "    {\n" : ",\n    {\n";
    const View advance{.statement = at.statement, .advance = &advances[i], .version = at.version};
    WriteObject(out, kAdvance, advance, "      ");
    out += "    }";
  }
  out += "\n  ]";
}

// An empty list asks for version 1 only, so a statement without advances can still be written in
// an older format than the one that introduced them.
int AdvancesNeed(const View& at, int since) { return at.statement.advances.empty() ? 1 : since; }

std::string AdvancesFault(const View& at) {
  for (std::size_t i = 0; i < at.statement.advances.size(); ++i) {
    // The prefix counts from 1, so the first advance is reported as "Vorschuss 1: ". The first
    // fault found ends the search.
    const View advance{.statement = at.statement,
                       .advance = &at.statement.advances[i],
                       .where = "Vorschuss " + std::to_string(i + 1) + ": "};
    if (std::string fault = ObjectFault(kAdvance, advance); !fault.empty()) return fault;
  }
  return {};
}

// A start without an end is no fault, and neither is a period that starts and ends on the same
// day. The first test must stay first: it guarantees that a start exists when the second one
// dereferences it.
std::string PeriodFault(const Statement& statement) {
  if (statement.serviceUntil && !statement.serviceFrom) {
    return "das Ende des Leistungszeitraums steht ohne seinen Beginn";
  }
  if (statement.serviceUntil && *statement.serviceUntil < *statement.serviceFrom) {
    return "der Leistungszeitraum endet vor seinem Beginn";
  }
  return {};
}

// Takes no value of its own, but checks the two days against each other. It therefore has to run
// after both have been read; earlier, an end could seem to lack its start.
void ReadPeriod(std::string_view, const Json*, Reading& at) {
  if (std::string fault = PeriodFault(at.statement); !fault.empty()) Refuse(std::move(fault));
}

std::string FaultOfPeriod(const View& at) { return PeriodFault(at.statement); }

void ReadLines(std::string_view key, const Json* value, Reading& at) {
  // Unlike the advances, the lines must be present, though the list may be empty.
  if (value == nullptr || !value->is_array()) {
    Refuse("das Feld " + Quoted(key) + " fehlt oder ist keine Liste");
  }
  at.statement.lines.reserve(value->size());
  for (std::size_t i = 0; i < value->size(); ++i) {
    const std::string where = Where(static_cast<int>(i));
    const Json& object = (*value)[i];
    if (!object.is_object()) Refuse(where + "die Zeile ist kein Objekt");
    Line line;
    // The line inherits the file's version, because ReadKind and ReadLaw accept names depending on
    // it.
    Reading lineAt{.statement = at.statement, .line = &line, .where = where, .version = at.version};
    ReadObject(object, lineAt);
    at.statement.lines.push_back(std::move(line));
  }
}

void WriteLines(std::string& out, const View& at) {
  const std::vector<Line>& lines = at.statement.lines;
  if (lines.empty()) {
    out += "[]";
    return;
  }
  out += "[\n";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out += i == 0 ? "    {\n" : ",\n    {\n";
    const View line{.statement = at.statement, .line = &lines[i], .version = at.version};
    // The line's kind chooses the set of fields that is written; LinesNeed and LinesFault choose
    // by the same call, so all three look at the same fields.
    WriteObject(out, PlaceOf(lines[i].kind), line, "      ");
    out += "    }";
  }
  out += "\n  ]";
}

// One file has one version, so the most demanding line decides: needs of 1, 5 and 3 give 5.
// Without lines the answer is 1.
int LinesNeed(const View& at, int) {
  int version = 1;
  for (const Line& line : at.statement.lines) {
    const View lineAt{.statement = at.statement, .line = &line};
    version = std::max(version, ObjectNeeds(PlaceOf(line.kind), lineAt));
  }
  return version;
}

std::string LinesFault(const View& at) {
  for (std::size_t i = 0; i < at.statement.lines.size(); ++i) {
    const Line& line = at.statement.lines[i];
    const View lineAt{
        .statement = at.statement, .line = &line, .where = Where(static_cast<int>(i))};
    if (std::string fault = ObjectFault(PlaceOf(line.kind), lineAt); !fault.empty()) return fault;
  }
  return {};
}

// ---- an advance

void ReadAdvanceAmount(std::string_view key, const Json* value, Reading& at) {
  // The amount has to be a text; a JSON number is refused. The text is stored as it stands and not
  // parsed here.
  if (value == nullptr || !value->is_string()) {
    Refuse(at.where + "das Feld " + Quoted(key) + " fehlt oder ist kein Text");
  }
  at.advance->amount = value->get<std::string>();
}

// ---- a line

void ReadKind(std::string_view key, const Json* value, Reading& at) {
  // For a lump sum the whole line is replaced by a fresh one, not just its kind. Any field of the
  // line read before this one would be lost, so the kind has to be read first.
  const std::string kind = RequiredString(key, value, at);
  if (kind == kKindFee) {
    at.line->kind = LineKind::kFee;
  } else if (kind == kKindAmount) {
    at.line->kind = LineKind::kAmount;
  } else if (kind == kKindPostLumpSum) {
    *at.line = PostLumpSumLine();
  } else if (kind == kKindInterest && at.version >= kInterestSince) {
    // In a file older than version 5 the word "interest" falls through to the refusal, whose list
    // of known kinds then leaves it out as well.
    at.line->kind = LineKind::kInterest;
  } else {
    Refuse(at.where + "unbekannte Zeilenart " + Quoted(kind) +
           " (bekannt: fee, amount, post-lump-sum" +
           (at.version >= kInterestSince ? ", interest)" : ")"));
  }
}

void WriteKind(std::string& out, const View& at) {
  switch (at.line->kind) {
    case LineKind::kFee:
      return AppendJsonString(out, kKindFee);
    case LineKind::kAmount:
      return AppendJsonString(out, kKindAmount);
    case LineKind::kPostLumpSum:
      return AppendJsonString(out, kKindPostLumpSum);
    case LineKind::kInterest:
      return AppendJsonString(out, kKindInterest);
  }
  // Reached only by a value outside the four kinds. Writing some kind here keeps the output valid
  // JSON.
  AppendJsonString(out, kKindAmount);
}

int KindNeeds(const View& at, int) {
  return at.line->kind == LineKind::kInterest ? kInterestSince : 1;
}

void ReadInterestKind(std::string_view key, const Json* value, Reading& at) {
  // A line without this field gets the kind whose key is "default".
  const std::string name = OptionalString(key, value, at, "default");
  const std::optional<interest::Kind> kind = InterestKindOfKey(name);
  if (!kind) {
    Refuse(at.where + "unbekannte Zinsart " + Quoted(name) +
           " (bekannt: default, litigation, fixed-costs, contract, base-plus)");
  }
  at.line->interestKind = *kind;
}

void WriteInterestKind(std::string& out, const View& at) {
  AppendJsonString(out, InterestKindKey(at.line->interestKind));
}

std::string UnknownCatalogFee(const View& at, const std::string& id) {
  // An empty id means that the line does not come from the catalogue. Any wording of the id is
  // enough; whether it holds on the statement's date is not checked here.
  if (id.empty() || CatalogFeeById(id) != nullptr) return {};
  return at.where + "unbekannte Gebühr des Katalogs " + Quoted(id);
}

void ReadCatalog(std::string_view key, const Json* value, Reading& at) {
  at.line->catalog = OptionalString(key, value, at, "");
  // The check shared with CatalogFault takes a View, so one is built over the line being read,
  // with its prefix for the message.
  const View line{.statement = at.statement, .line = at.line, .where = at.where};
  if (std::string fault = UnknownCatalogFee(line, at.line->catalog); !fault.empty()) {
    Refuse(std::move(fault));
  }
}

std::string CatalogFault(const View& at) { return UnknownCatalogFee(at, at.line->catalog); }

// The field has three states: missing and null both leave it undecided, which is different from
// false.
void ReadEast(std::string_view key, const Json* value, Reading& at) {
  if (value == nullptr || value->is_null()) return;
  if (!value->is_boolean()) {
    Refuse(at.where + "das Feld " + Quoted(key) + " ist weder true noch false noch null");
  }
  at.line->east = value->get<bool>();
}

void WriteEast(std::string& out, const View& at) {
  const std::optional<bool>& east = at.line->east;
  // The empty case is tested first, since dereferencing an optional without a value is undefined.
  out += !east ? "null" : *east ? "true" : "false";
}

// The law a file of `version` names exactly so (equal statements must give equal bytes), or
// null: a file knows a law from the version its row names on.
const fees::LawInfo* LawInFile(std::string_view name, int version) {
  for (const fees::LawInfo& info : fees::kLaws) {
    if (info.name == name && info.fileVersion <= version) return &info;
  }
  return nullptr;
}

// The laws a file of `version` knows: of the first versions, which know only the main window's,
// in its order; from version 3 on in the order of kLaws.
std::string KnownLaws(int version) {
  std::string names;
  const auto add = [&](const fees::LawInfo& info) {
    // The version filter applies in both orders below, so a law newer than the file is never
    // listed. The comma is added only once a name is there.
    if (info.fileVersion <= version) names += (names.empty() ? "" : ", ") + std::string(info.name);
  };
  if (version < 3) {
    for (const fees::Law law : fees::kMainWindowLaws) add(fees::InfoOf(law));
  } else {
    for (const fees::LawInfo& info : fees::kLaws) add(info);
  }
  return names;
}

void ReadLaw(std::string_view key, const Json* value, Reading& at) {
  const std::string name = RequiredString(key, value, at);
  // Lookup and message use the same version, so the message lists only laws that this file could
  // have named.
  const fees::LawInfo* law = LawInFile(name, at.version);
  if (law == nullptr) {
    Refuse(at.where + "unbekannte Gebührenordnung " + Quoted(name) +
           " (bekannt: " + KnownLaws(at.version) + ")");
  }
  at.line->law = law->law;
}

void WriteLaw(std::string& out, const View& at) {
  AppendJsonString(out, fees::NameOf(at.line->law));
}

// A law counts with the version that first names it.
int LawNeeds(const View& at, int since) {
  // With a field known since version 1 and a law first named in version 3, the line needs version
  // 3.
  return std::max(since, fees::InfoOf(at.line->law).fileVersion);
}

void ReadCap(std::string_view key, const Json* value, Reading& at) {
  const std::string cap = OptionalString(key, value, at, std::string(kCapGeneral));
  if (cap == kCapCriminal) {
    at.line->cap = LumpSumCap::kCriminal;
  } else if (cap == kCapGeneral) {
    at.line->cap = LumpSumCap::kGeneral;
  } else {
    Refuse(at.where + "unbekannte Höchstgrenze " + Quoted(cap) + " (bekannt: general, criminal)");
  }
}

void WriteCap(std::string& out, const View& at) {
  // Any value other than kCriminal is written as "general", which is also what ReadCap assumes
  // when the field is missing.
  AppendJsonString(out, at.line->cap == LumpSumCap::kCriminal ? kCapCriminal : kCapGeneral);
}

void ReadVat(std::string_view key, const Json* value, Reading& at) {
  Line& line = *at.line;
  // The default depends on the line's kind and law, so both must have been read before; otherwise
  // it would be worked out from the values of a fresh line.
  line.vat = FlagOr(key, value, at, VatByDefault(line.kind, line.law));
}

}  // namespace

// Never returns. Readers rely on this and use a value right after the check that refuses it,
// without a return of their own.
void Refuse(std::string message) { throw Refusal{std::move(message)}; }

std::string Quoted(std::string_view name) { return "„" + std::string(name) + "“"; }

// A negative index stands for no line and gives no prefix; index 0 gives "Zeile 1: ".
std::string Where(int lineIndex) {
  return lineIndex < 0 ? std::string() : "Zeile " + std::to_string(lineIndex + 1) + ": ";
}

std::string OptionalString(std::string_view key, const Json* value, const Reading& at,
                           std::string fallback) {
  // Only a missing field takes the fallback. A JSON null is present but not a string, and is
  // refused.
  if (value == nullptr) return fallback;
  if (!value->is_string()) Refuse(at.where + "das Feld " + Quoted(key) + " ist kein Text");
  return value->get_ref<const std::string&>();
}

std::string RequiredString(std::string_view key, const Json* value, const Reading& at) {
  if (value == nullptr) Refuse(at.where + "das Feld " + Quoted(key) + " fehlt");
  // The empty fallback is never used, because a missing value was refused above. An empty string
  // in the file is accepted.
  return OptionalString(key, value, at, {});
}

std::optional<money::Date> OptionalDay(std::string_view key, const Json* value, const Reading& at) {
  const std::string text = OptionalString(key, value, at, "");
  // A missing field and an empty text both mean that no day is given; AppendDay writes the empty
  // text for that case, so it reads back the same.
  if (text.empty()) return std::nullopt;
  const std::optional<money::Date> day = money::ParseIsoDate(text);
  if (!day && HasIsoForm(text)) {
    Refuse(at.where + "das Feld " + Quoted(key) + ": den Tag " + text + " gibt es nicht");
  }
  if (!day) {
    Refuse(at.where + "das Feld " + Quoted(key) + " " + Quoted(text) +
           " ist kein Tag der Form JJJJ-MM-TT und nicht leer");
  }
  return day;
}

bool FlagOr(std::string_view key, const Json* value, const Reading& at, bool fallback) {
  if (value == nullptr) return fallback;
  // Numbers are not converted: 0 and 1 are refused like any other value that is not a boolean.
  if (!value->is_boolean()) {
    Refuse(at.where + "das Feld " + Quoted(key) + " ist weder true noch false");
  }
  return value->get<bool>();
}

std::string UnreadableText(const View& at) {
  // Without a line or an advance the View stands for the head, which has no prefix to name the
  // place.
  if (at.line == nullptr && at.advance == nullptr) return "ein Feld des Kopfes ist kein UTF-8-Text";
  return at.where + "ein Text ist kein UTF-8-Text";
}

std::string DayFault(const View& at, const std::optional<money::Date>& day) {
  // No day is no fault. A day that came from parsing has been checked already; this catches one
  // that was set in memory.
  if (!day || money::IsValidDate(*day)) return {};
  return at.where + "das Datum " + money::FormatGermanDate(*day) + " gibt es nicht";
}

void AppendDay(std::string& out, const std::optional<money::Date>& day) {
  AppendJsonString(out, day ? money::FormatIsoDate(*day) : std::string());
}

void AppendFlag(std::string& out, bool flag) { out += flag ? "true" : "false"; }

// Each entry below lists its functions in the same order: read, write, version needed, fault.
const Codec kFormat{ReadFormat, WriteFormat, NeedsNothing, NoFault};
const Codec kVersion{ReadVersion, WriteVersion, NeedsNothing, NoFault};
const Codec kTitle{ReadText<&Statement::title>, WriteText<&Statement::title>, NeedsNothing,
                   TitleFault};
const Codec kDate{ReadDate, WriteDate, NeedsNothing, DateFault};
const Codec kSeparator{ReadSeparator, WriteSeparator, NeedsNothing, SeparatorFault};
const Codec kCurrency{ReadCurrency, WriteCurrency, NeedsNothing, NoFault};
const Codec kAdvances{ReadAdvances, WriteAdvances, AdvancesNeed, AdvancesFault};
// There is nothing to write, since the two days are fields of their own. The null writer must be
// skipped, not called.
const Codec kPeriod{ReadPeriod, nullptr, NeedsNothing, FaultOfPeriod};
const Codec kLines{ReadLines, WriteLines, LinesNeed, LinesFault};
const Codec kAdvanceAmount{ReadAdvanceAmount, WriteText<&Advance::amount>,
                           NeedsOtherThanFresh<&Advance::amount>, TextFault<&Advance::amount>};
const Codec kKind{ReadKind, WriteKind, KindNeeds, NoFault};
const Codec kInterestKind{ReadInterestKind, WriteInterestKind, NeedsNothing, NoFault};
const Codec kCatalog{ReadCatalog, WriteText<&Line::catalog>, NeedsOtherThanFresh<&Line::catalog>,
                     CatalogFault};
const Codec kEast{ReadEast, WriteEast, NeedsOtherThanFresh<&Line::east>, NoFault};
const Codec kLaw{ReadLaw, WriteLaw, LawNeeds, NoFault};
const Codec kCap{ReadCap, WriteCap, NeedsNothing, NoFault};
const Codec kVat{ReadVat, WriteFlag<&Line::vat>, NeedsNothing, NoFault};

}  // namespace statement::fields

namespace statement {

// Offers the check outside the fields namespace, so that other callers apply the same rule as
// reading a file does.
std::string ServicePeriodFault(const Statement& statement) {
  return fields::PeriodFault(statement);
}

}  // namespace statement
