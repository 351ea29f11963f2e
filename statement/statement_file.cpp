#include "statement/statement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "fees/edition_catalog.h"
#include "fees/laws.h"
#include "json_text.h"
#include "statement/fee_catalog.h"
#include "statement/whole_file.h"

namespace statement {
namespace {

// A statement is a few kilobytes; a file far larger is no statement and is not loaded whole.
constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;
constexpr const char* kTooLarge =
    "größer als 16 MiB (16.777.216 Bytes), der Grenze für eine "
    "Kostenrechnung";

constexpr std::string_view kKindFee = "fee";
constexpr std::string_view kKindAmount = "amount";
constexpr std::string_view kKindPostLumpSum = "post-lump-sum";
constexpr std::string_view kCapGeneral = "general";
constexpr std::string_view kCapCriminal = "criminal";

std::string_view KindName(LineKind kind) {
  switch (kind) {
    case LineKind::kFee:
      return kKindFee;
    case LineKind::kAmount:
      return kKindAmount;
    case LineKind::kPostLumpSum:
      return kKindPostLumpSum;
  }
  return kKindAmount;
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
    if (info.fileVersion <= version) names += (names.empty() ? "" : ", ") + std::string(info.name);
  };
  if (version < 3) {
    for (const fees::Law law : fees::kMainWindowLaws) add(fees::InfoOf(law));
  } else {
    for (const fees::LawInfo& info : fees::kLaws) add(info);
  }
  return names;
}

std::string Quoted(std::string_view name) { return "„" + std::string(name) + "“"; }

// ---- writing

void AppendField(std::string& out, std::string_view indent, std::string_view key,
                 std::string_view value, bool last = false) {
  out += indent;
  AppendJsonString(out, key);
  out += ": ";
  AppendJsonString(out, value);
  out += last ? "\n" : ",\n";
}

void AppendBool(std::string& out, std::string_view indent, std::string_view key, bool value,
                bool last = false) {
  out += indent;
  AppendJsonString(out, key);
  out += value ? ": true" : ": false";
  out += last ? "\n" : ",\n";
}

std::string OptionalDate(const std::optional<money::Date>& date) {
  return date ? money::FormatIsoDate(*date) : std::string();
}

void AppendLine(std::string& out, const Line& line, int version) {
  constexpr std::string_view kIndent = "      ";
  out += "    {\n";
  AppendField(out, kIndent, "kind", KindName(line.kind));
  AppendField(out, kIndent, "text", line.text);
  if (version >= 2) AppendField(out, kIndent, "norm", line.norm);
  switch (line.kind) {
    case LineKind::kFee:
      if (version >= 2) AppendField(out, kIndent, "catalog", line.catalog);
      if (version >= 3) AppendField(out, kIndent, "editionDay", OptionalDate(line.editionDay));
      if (version >= 4) {
        out += kIndent;
        out += "\"east\": ";
        out += !line.east ? "null" : *line.east ? "true" : "false";
        out += ",\n";
      }
      AppendField(out, kIndent, "schedule", fees::NameOf(line.law));
      AppendField(out, kIndent, "rate", line.rate);
      AppendField(out, kIndent, "value", line.value);
      break;
    case LineKind::kAmount:
      AppendField(out, kIndent, "amount", line.amount);
      break;
    case LineKind::kPostLumpSum:
      AppendField(out, kIndent, "cap",
                  line.cap == LumpSumCap::kCriminal ? kCapCriminal : kCapGeneral);
      break;
  }
  out += kIndent;
  out += line.vat ? "\"vat\": true\n" : "\"vat\": false\n";
  out += "    }";
}

// ---- reading

using Json = nlohmann::json;

// Reading stops at the first fault; its message travels up as this exception and is caught at
// the reader's boundary.
struct Refusal {
  std::string message;
};

[[noreturn]] void Refuse(std::string message) { throw Refusal{std::move(message)}; }

std::string Where(int lineIndex) {
  return lineIndex < 0 ? std::string() : "Zeile " + std::to_string(lineIndex + 1) + ": ";
}

// Builds the document from the parser's events, as nlohmann's own reader does, and notes the
// first key that an object has twice: nlohmann keeps the last of two equal keys without a word.
class DocumentBuilder {
 public:
  Json document;
  std::string repeatedKey;        // the message for the first key that comes twice
  std::size_t errorPosition = 0;  // where the text stopped being JSON, counted from 1

  bool null() { return Put(Json(nullptr)); }
  bool boolean(bool value) { return Put(Json(value)); }
  bool number_integer(Json::number_integer_t value) { return Put(Json(value)); }
  bool number_unsigned(Json::number_unsigned_t value) { return Put(Json(value)); }
  bool number_float(Json::number_float_t value, const Json::string_t&) { return Put(Json(value)); }
  bool string(Json::string_t& value) { return Put(Json(std::move(value))); }
  bool binary(Json::binary_t&) { return false; }  // JSON text has none
  bool start_object(std::size_t) { return Open(Json::object(), false); }
  bool start_array(std::size_t) {
    // The statement's lines: the array of the key "lines" of the outermost object.
    const bool lines = open_.size() == 1 && open_[0].node->is_object() && open_[0].key == "lines";
    return Open(Json::array(), lines);
  }
  bool key(Json::string_t& key) {
    Container& object = open_.back();
    if (!object.keys.insert(key).second && repeatedKey.empty()) {
      repeatedKey = Where(object.line) + "doppeltes Feld " + Quoted(key);
    }
    object.key = std::move(key);
    return true;
  }
  bool end_object() {
    open_.pop_back();
    return true;
  }
  bool end_array() {
    open_.pop_back();
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const Json::exception&) {
    errorPosition = position;
    return false;
  }

 private:
  struct Container {
    Json* node = nullptr;
    int line = -1;               // the statement's line it belongs to; -1 for the head
    bool lines = false;          // the array of the statement's lines
    int elements = 0;            // of an array so far
    std::set<std::string> keys;  // of an object so far
    std::string key;             // of an object: the key of the value that comes next
  };

  // A value begins: counted in its array; the line index for what it holds.
  int LineOfNext() {
    if (open_.empty()) return -1;
    Container& parent = open_.back();
    if (parent.node->is_object()) return parent.line;
    const int index = parent.elements++;
    return parent.lines ? index : parent.line;
  }

  // Where the next value goes. An array's earlier elements are closed, so that its growing
  // moves none that is still open.
  Json* Place(Json value) {
    if (open_.empty()) {
      document = std::move(value);
      return &document;
    }
    Container& parent = open_.back();
    if (parent.node->is_array()) {
      parent.node->push_back(std::move(value));
      return &parent.node->back();
    }
    Json& slot = (*parent.node)[parent.key];
    slot = std::move(value);
    return &slot;
  }

  bool Put(Json value) {
    LineOfNext();
    Place(std::move(value));
    return true;
  }

  bool Open(Json value, bool lines) {
    Container container;
    container.line = LineOfNext();
    container.lines = lines;
    container.node = Place(std::move(value));
    open_.push_back(std::move(container));
    return true;
  }

  std::vector<Container> open_;
};

const Json* Field(const Json& object, std::string_view key) {
  const auto it = object.find(std::string(key));
  return it == object.end() ? nullptr : &*it;
}

void CheckKeys(const Json& object, std::initializer_list<std::string_view> allowed, int lineIndex) {
  for (const auto& item : object.items()) {
    const std::string& key = item.key();
    bool known = false;
    for (const std::string_view name : allowed) known = known || name == key;
    if (!known) Refuse(Where(lineIndex) + "unbekanntes Feld " + Quoted(key));
  }
}

std::string StringField(const Json& object, std::string_view key, int lineIndex,
                        std::optional<std::string> fallback = std::nullopt) {
  const Json* value = Field(object, key);
  if (value == nullptr) {
    if (fallback) return *fallback;
    Refuse(Where(lineIndex) + "das Feld " + Quoted(key) + " fehlt");
  }
  if (!value->is_string()) Refuse(Where(lineIndex) + "das Feld " + Quoted(key) + " ist kein Text");
  return value->get_ref<const std::string&>();
}

// The keys of a line of `version`: those of version 1, from version 2 on the norm and for a
// fee the catalogue's item, from version 3 on for a fee its edition day, from version 4 on for
// a fee its own choice of the eastern reduction.
void CheckLineKeys(const Json& object, std::initializer_list<std::string_view> keys, bool fee,
                   int version, int index) {
  if (version < 2) return CheckKeys(object, keys, index);
  for (const auto& item : object.items()) {
    const std::string& key = item.key();
    bool known = key == "norm" || (fee && key == "catalog") ||
                 (fee && version >= 3 && key == "editionDay") ||
                 (fee && version >= 4 && key == "east");
    for (const std::string_view name : keys) known = known || name == key;
    if (!known) Refuse(Where(index) + "unbekanntes Feld " + Quoted(key));
  }
}

std::optional<money::Date> OptionalDateField(const Json& object, std::string_view key,
                                             int lineIndex = -1) {
  const std::string text = StringField(object, key, lineIndex, "");
  if (text.empty()) return std::nullopt;
  const std::optional<money::Date> date = money::ParseIsoDate(text);
  if (!date) {
    Refuse(Where(lineIndex) + "das Feld " + Quoted(key) + " " + Quoted(text) +
           " ist kein Tag der Form JJJJ-MM-TT und nicht leer");
  }
  return date;
}

Line ReadLine(const Json& object, int index, int version) {
  if (!object.is_object()) Refuse(Where(index) + "die Zeile ist kein Objekt");
  Line line;
  const std::string kind = StringField(object, "kind", index);
  if (kind == kKindFee) {
    CheckLineKeys(object, {"kind", "text", "schedule", "rate", "value", "vat"}, true, version,
                  index);
    line.kind = LineKind::kFee;
    line.text = StringField(object, "text", index, "");
    const std::string schedule = StringField(object, "schedule", index);
    const fees::LawInfo* law = LawInFile(schedule, version);
    if (law == nullptr) {
      Refuse(Where(index) + "unbekannte Gebührenordnung " + Quoted(schedule) +
             " (bekannt: " + KnownLaws(version) + ")");
    }
    line.law = law->law;
    if (version >= 3) line.editionDay = OptionalDateField(object, "editionDay", index);
    if (version >= 4) {
      if (const Json* east = Field(object, "east"); east != nullptr && !east->is_null()) {
        if (!east->is_boolean()) {
          Refuse(Where(index) + "das Feld „east“ ist weder true noch false noch null");
        }
        line.east = east->get<bool>();
      }
    }
    line.rate = StringField(object, "rate", index);
    line.value = StringField(object, "value", index);
    line.catalog = StringField(object, "catalog", index, "");
    if (!line.catalog.empty() && CatalogFeeById(line.catalog) == nullptr) {
      Refuse(Where(index) + "unbekannte Gebühr des Katalogs " + Quoted(line.catalog));
    }
  } else if (kind == kKindAmount) {
    CheckLineKeys(object, {"kind", "text", "amount", "vat"}, false, version, index);
    line.kind = LineKind::kAmount;
    line.text = StringField(object, "text", index, "");
    line.amount = StringField(object, "amount", index);
  } else if (kind == kKindPostLumpSum) {
    CheckLineKeys(object, {"kind", "text", "cap", "vat"}, false, version, index);
    line = PostLumpSumLine();
    line.text = StringField(object, "text", index, line.text);
    const std::string cap = StringField(object, "cap", index, std::string(kCapGeneral));
    if (cap == kCapCriminal) {
      line.cap = LumpSumCap::kCriminal;
    } else if (cap != kCapGeneral) {
      Refuse(Where(index) + "unbekannte Höchstgrenze " + Quoted(cap) +
             " (bekannt: general, criminal)");
    }
  } else {
    Refuse(Where(index) + "unbekannte Zeilenart " + Quoted(kind) +
           " (bekannt: fee, amount, post-lump-sum)");
  }
  const Json* vat = Field(object, "vat");
  if (vat == nullptr) {
    line.vat = VatByDefault(line.kind, line.law);
  } else if (vat->is_boolean()) {
    line.vat = vat->get<bool>();
  } else {
    Refuse(Where(index) + "das Feld „vat“ ist weder true noch false");
  }
  line.norm = StringField(object, "norm", index, "");
  return line;
}

// The head of version 3: the day that picks the editions, and the currency, which must be the
// one the date gives (a file that says otherwise was not written by Tarifex and is not guessed).
void ReadVersion3Fields(const Json& object, Statement& statement) {
  statement.editionDay = OptionalDateField(object, "editionDay");
  const std::string_view expected = money::CurrencyCode(StatementCurrency(statement));
  const std::string currency = StringField(object, "currency", -1, std::string(expected));
  if (currency != "DM" && currency != "EUR") {
    Refuse("unbekannte Währung " + Quoted(currency) + " (bekannt: DM, EUR)");
  }
  if (currency != expected) {
    Refuse("die Währung " + Quoted(currency) + " passt nicht zum Datum " +
           money::FormatGermanDate(statement.date) +
           ": eine Kostenrechnung bis zum 31.12.2001 ist in DM, ab dem 01.01.2002 in EUR");
  }
}

void ReadVersion2Fields(const Json& object, Statement& statement) {
  statement.client = StringField(object, "client", -1, "");
  statement.clientAddress = StringField(object, "clientAddress", -1, "");
  statement.fileNumber = StringField(object, "fileNumber", -1, "");
  statement.serviceFrom = OptionalDateField(object, "serviceFrom");
  statement.serviceUntil = OptionalDateField(object, "serviceUntil");
  statement.matterValue = StringField(object, "matterValue", -1, "");
  if (const Json* euro = Field(object, "euroLine"); euro != nullptr) {
    if (!euro->is_boolean()) Refuse("das Feld „euroLine“ ist weder true noch false");
    statement.euroLine = euro->get<bool>();
  }
  const Json* advances = Field(object, "advances");
  if (advances == nullptr) return;
  if (!advances->is_array()) Refuse("das Feld „advances“ ist keine Liste");
  for (std::size_t i = 0; i < advances->size(); ++i) {
    const std::string where = "Vorschuss " + std::to_string(i + 1) + ": ";
    const Json& advance = (*advances)[i];
    if (!advance.is_object()) Refuse(where + "der Vorschuss ist kein Objekt");
    for (const auto& item : advance.items()) {
      if (item.key() != "text" && item.key() != "amount") {
        Refuse(where + "unbekanntes Feld " + Quoted(item.key()));
      }
    }
    const Json* text = Field(advance, "text");
    const Json* amount = Field(advance, "amount");
    if (text != nullptr && !text->is_string()) Refuse(where + "das Feld „text“ ist kein Text");
    if (amount == nullptr || !amount->is_string()) {
      Refuse(where + "das Feld „amount“ fehlt oder ist kein Text");
    }
    statement.advances.push_back(
        {text != nullptr ? text->get<std::string>() : std::string(), amount->get<std::string>()});
  }
}

// The format version a number of the file stands for: a whole number from 1 on, written with
// or without a fraction of zero (1, 1.0); nullopt for anything else.
std::optional<long long> VersionNumber(const Json* version) {
  if (version == nullptr) return std::nullopt;
  long long number = 0;
  if (version->is_number_unsigned()) {
    const auto value = version->get<Json::number_unsigned_t>();
    if (value > static_cast<Json::number_unsigned_t>(INT64_MAX)) return std::nullopt;
    number = static_cast<long long>(value);
  } else if (version->is_number_integer()) {
    number = version->get<Json::number_integer_t>();
  } else if (version->is_number_float()) {
    // Below 2^53 every whole number is exact.
    const double value = version->get<double>();
    if (!(value >= 1 && value <= 9007199254740992.0)) return std::nullopt;
    number = static_cast<long long>(value);
    if (static_cast<double>(number) != value) return std::nullopt;
  } else {
    return std::nullopt;
  }
  if (number < 1) return std::nullopt;
  return number;
}

Statement ReadStatement(std::string_view bytes) {
  // Some editors put a byte order mark before UTF-8; it says nothing, and the parser passes
  // over it.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  const bool byteOrderMark = bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark;
  const std::string_view text = bytes.substr(byteOrderMark ? kByteOrderMark.size() : 0);
  // Counted in the file as it lies on the disk, from 1.
  if (const std::size_t utf8 = Utf8Length(text); utf8 != text.size()) {
    Refuse("kein UTF-8-Text (Byte " + std::to_string(utf8 + (byteOrderMark ? 4 : 1)) +
           "), vielleicht in einer anderen Zeichenkodierung gespeichert");
  }
  DocumentBuilder builder;
  if (!Json::sax_parse(bytes.begin(), bytes.end(), &builder)) {
    // The position counts the bytes the parser read, the mark among them, up to the one that
    // was wrong (one past the end for a text cut short).
    Refuse("kein gültiges JSON, abgeschnitten oder beschädigt (Fehler bei Byte " +
           std::to_string(builder.errorPosition) + ")");
  }
  if (!builder.repeatedKey.empty()) Refuse(builder.repeatedKey);
  const Json& object = builder.document;
  if (!object.is_object()) Refuse("keine Kostenrechnung (kein JSON-Objekt)");
  const Json* format = Field(object, "format");
  if (format == nullptr || !format->is_string() ||
      format->get_ref<const std::string&>() != kFormatName) {
    Refuse("keine Tarifex-Kostenrechnung (das Feld „format“ ist nicht „" +
           std::string(kFormatName) + "“)");
  }
  const std::optional<long long> version = VersionNumber(Field(object, "version"));
  if (!version) Refuse("das Feld „version“ ist keine Versionsnummer");
  if (*version > kFormatVersion) {
    Refuse("Format-Version " + std::to_string(*version) +
           " stammt von einer neueren Tarifex-Version; diese liest bis Version " +
           std::to_string(kFormatVersion));
  }
  const int fileVersion = static_cast<int>(*version);
  if (fileVersion < 2) {
    CheckKeys(object, {"format", "version", "title", "date", "separator", "lines"}, -1);
  } else if (fileVersion < 3) {
    CheckKeys(
        object,
        {"format", "version", "title", "date", "separator", "client", "clientAddress", "fileNumber",
         "serviceFrom", "serviceUntil", "matterValue", "euroLine", "advances", "lines"},
        -1);
  } else if (fileVersion < 4) {
    CheckKeys(object,
              {"format", "version", "title", "date", "separator", "currency", "editionDay",
               "client", "clientAddress", "fileNumber", "serviceFrom", "serviceUntil",
               "matterValue", "euroLine", "advances", "lines"},
              -1);
  } else {
    CheckKeys(object,
              {"format", "version", "title", "date", "separator", "currency", "editionDay", "east",
               "client", "clientAddress", "fileNumber", "serviceFrom", "serviceUntil",
               "matterValue", "euroLine", "advances", "lines"},
              -1);
  }

  Statement statement;
  statement.title = StringField(object, "title", -1, "");
  const std::string date = StringField(object, "date", -1);
  const std::optional<money::Date> parsed = money::ParseIsoDate(date);
  if (!parsed) Refuse("das Datum " + Quoted(date) + " ist kein Tag der Form JJJJ-MM-TT");
  statement.date = *parsed;
  const std::string separator = StringField(object, "separator", -1);
  if (separator != "," && separator != ".") {
    Refuse("das Dezimaltrennzeichen " + Quoted(separator) + " ist weder „,“ noch „.“");
  }
  statement.separator = separator[0];
  if (fileVersion >= 3) ReadVersion3Fields(object, statement);
  if (fileVersion >= 4) {
    if (const Json* east = Field(object, "east"); east != nullptr) {
      if (!east->is_boolean()) Refuse("das Feld „east“ ist weder true noch false");
      statement.east = east->get<bool>();
    }
  }
  if (fileVersion >= 2) {
    ReadVersion2Fields(object, statement);
    if (statement.serviceUntil && !statement.serviceFrom) {
      Refuse("das Ende des Leistungszeitraums steht ohne seinen Beginn");
    }
    if (statement.serviceUntil && *statement.serviceUntil < *statement.serviceFrom) {
      Refuse("der Leistungszeitraum endet vor seinem Beginn");
    }
  }
  const Json* lines = Field(object, "lines");
  if (lines == nullptr || !lines->is_array()) Refuse("das Feld „lines“ fehlt oder ist keine Liste");
  statement.lines.reserve(lines->size());
  for (std::size_t i = 0; i < lines->size(); ++i) {
    statement.lines.push_back(ReadLine((*lines)[i], static_cast<int>(i), fileVersion));
  }
  return statement;
}

// Why a file cannot be opened for reading (`error`, the errno of open), in German.
std::string OpenFault(const std::string& path, int error) {
  struct stat info {};
  if (error == ENOENT || error == ENOTDIR || ::stat(path.c_str(), &info) != 0) {
    return "gibt es nicht";
  }
  if (S_ISDIR(info.st_mode)) return "ist ein Ordner, keine Datei";
  if (error == EACCES) return "darf nicht gelesen werden (keine Berechtigung)";
  return "lässt sich nicht öffnen (" + SystemFault(error) + ")";
}

// Closes the descriptor when reading ends, however it ends.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::string StatementFault(const Statement& statement) {
  if (!money::IsValidDate(statement.date)) {
    return "das Datum " + money::FormatGermanDate(statement.date) + " gibt es nicht";
  }
  if (statement.separator != ',' && statement.separator != '.') {
    return "das Dezimaltrennzeichen ist weder „,“ noch „.“";
  }
  if (!IsUtf8(statement.title)) return "der Titel ist kein UTF-8-Text";
  for (const std::string* text : {&statement.client, &statement.clientAddress,
                                  &statement.fileNumber, &statement.matterValue}) {
    if (!IsUtf8(*text)) return "ein Feld des Kopfes ist kein UTF-8-Text";
  }
  for (const std::optional<money::Date>& day :
       {statement.serviceFrom, statement.serviceUntil, statement.editionDay}) {
    if (day && !money::IsValidDate(*day)) {
      return "das Datum " + money::FormatGermanDate(*day) + " gibt es nicht";
    }
  }
  if (statement.serviceUntil && !statement.serviceFrom) {
    return "das Ende des Leistungszeitraums steht ohne seinen Beginn";
  }
  if (statement.serviceUntil && *statement.serviceUntil < *statement.serviceFrom) {
    return "der Leistungszeitraum endet vor seinem Beginn";
  }
  for (std::size_t i = 0; i < statement.advances.size(); ++i) {
    const Advance& advance = statement.advances[i];
    if (!IsUtf8(advance.text) || !IsUtf8(advance.amount)) {
      return "Vorschuss " + std::to_string(i + 1) + ": ein Text ist kein UTF-8-Text";
    }
  }
  for (std::size_t i = 0; i < statement.lines.size(); ++i) {
    const Line& line = statement.lines[i];
    const std::string where = Where(static_cast<int>(i));
    if (line.editionDay && !money::IsValidDate(*line.editionDay)) {
      return where + "das Datum " + money::FormatGermanDate(*line.editionDay) + " gibt es nicht";
    }
    if (line.kind == LineKind::kFee && !line.catalog.empty() &&
        CatalogFeeById(line.catalog) == nullptr) {
      return where + "unbekannte Gebühr des Katalogs " + Quoted(line.catalog);
    }
    for (const std::string* text :
         {&line.text, &line.rate, &line.value, &line.amount, &line.norm, &line.catalog}) {
      if (!IsUtf8(*text)) return where + "ein Text ist kein UTF-8-Text";
    }
  }
  return {};
}

int FormatVersionFor(const Statement& statement) {
  if (UsesVersion4Fields(statement)) return 4;
  if (UsesVersion3Fields(statement)) return 3;
  return UsesVersion2Fields(statement) ? 2 : 1;
}

std::string StatementToJson(const Statement& statement) {
  const int version = FormatVersionFor(statement);
  std::string out = "{\n";
  AppendField(out, "  ", "format", kFormatName);
  out += "  \"version\": " + std::to_string(version) + ",\n";
  AppendField(out, "  ", "title", statement.title);
  AppendField(out, "  ", "date", money::FormatIsoDate(statement.date));
  AppendField(out, "  ", "separator", std::string(1, statement.separator));
  if (version >= 3) {
    AppendField(out, "  ", "currency", money::CurrencyCode(StatementCurrency(statement)));
    AppendField(out, "  ", "editionDay", OptionalDate(statement.editionDay));
  }
  if (version >= 4) AppendBool(out, "  ", "east", statement.east);
  if (version >= 2) {
    AppendField(out, "  ", "client", statement.client);
    AppendField(out, "  ", "clientAddress", statement.clientAddress);
    AppendField(out, "  ", "fileNumber", statement.fileNumber);
    AppendField(out, "  ", "serviceFrom", OptionalDate(statement.serviceFrom));
    AppendField(out, "  ", "serviceUntil", OptionalDate(statement.serviceUntil));
    AppendField(out, "  ", "matterValue", statement.matterValue);
    AppendBool(out, "  ", "euroLine", statement.euroLine);
    if (statement.advances.empty()) {
      out += "  \"advances\": [],\n";
    } else {
      out += "  \"advances\": [\n";
      for (std::size_t i = 0; i < statement.advances.size(); ++i) {
        out += "    {\n";
        AppendField(out, "      ", "text", statement.advances[i].text);
        AppendField(out, "      ", "amount", statement.advances[i].amount, true);
        out += i + 1 < statement.advances.size() ? "    },\n" : "    }\n";
      }
      out += "  ],\n";
    }
  }
  if (statement.lines.empty()) {
    out += "  \"lines\": []\n}\n";
    return out;
  }
  out += "  \"lines\": [\n";
  for (std::size_t i = 0; i < statement.lines.size(); ++i) {
    AppendLine(out, statement.lines[i], version);
    out += i + 1 < statement.lines.size() ? ",\n" : "\n";
  }
  out += "  ]\n}\n";
  return out;
}

ReadResult StatementFromJson(std::string_view bytes) noexcept {
  try {
    if (bytes.size() > kMaxFileBytes) return {std::nullopt, kTooLarge};
    return {ReadStatement(bytes), {}};
  } catch (const Refusal& refusal) {
    return {std::nullopt, refusal.message};
  } catch (const std::exception&) {
    return {std::nullopt, "zu wenig Speicher zum Lesen"};
  }
}

ReadResult ReadStatementFile(const std::string& path) noexcept {
  try {
    const std::string name = "Die Datei " + Quoted(path);
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) return {std::nullopt, name + " " + OpenFault(path, errno)};
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
      return {std::nullopt, name + " lässt sich nicht lesen (" + SystemFault(errno) + ")"};
    }
    if (S_ISDIR(info.st_mode)) return {std::nullopt, name + " ist ein Ordner, keine Datei"};
    if (info.st_size > static_cast<off_t>(kMaxFileBytes)) {
      return {std::nullopt, name + " wurde nicht geöffnet: " + kTooLarge};
    }
    // Read to its end, whatever the size said: a file may grow, and some report none.
    std::string bytes;
    char buffer[65536];
    for (;;) {
      const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        return {std::nullopt, name + " lässt sich nicht lesen (" + SystemFault(errno) + ")"};
      }
      if (got == 0) break;
      bytes.append(buffer, static_cast<std::size_t>(got));
      if (bytes.size() > kMaxFileBytes) {
        return {std::nullopt, name + " wurde nicht geöffnet: " + kTooLarge};
      }
    }
    ReadResult result = StatementFromJson(bytes);
    if (!result.statement) result.fault = name + " wurde nicht geöffnet: " + result.fault;
    return result;
  } catch (const std::exception&) {
    return {std::nullopt, "Zu wenig Speicher zum Öffnen der Kostenrechnung"};
  }
}

std::optional<std::string> SaveStatementFile(const Statement& statement,
                                             const std::string& path) noexcept {
  try {
    const std::string name = "Die Datei " + Quoted(path);
    if (const std::string fault = StatementFault(statement); !fault.empty()) {
      return name + " wurde nicht gespeichert: " + fault;
    }
    const std::string bytes = StatementToJson(statement);
    if (std::string fault = WriteWholeFile(path, bytes); !fault.empty()) {
      return name + " wurde nicht gespeichert: " + fault;
    }
    return std::nullopt;
  } catch (const std::exception&) {
    return "Zu wenig Speicher zum Speichern der Kostenrechnung";
  }
}

}  // namespace statement
