#include "statement/statement_file.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QStringList>
#include <cstdio>
#include <exception>
#include <initializer_list>
#include <vector>

#include "fees/schedule_catalog.h"
#include "statement/fee_catalog.h"
#include "statement/whole_file.h"

namespace statement {
namespace {

// A statement is a few kilobytes; a file far larger is no statement and is not loaded whole.
constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;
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

// The names the file uses are the catalog's, exactly: equal statements must give equal bytes.
bool IsScheduleName(std::string_view name) {
  for (const fees::NamedSchedule& named : fees::kNamedSchedules) {
    if (named.name == name) return true;
  }
  return false;
}

// Where the bytes stop being well-formed UTF-8: a stray or missing continuation byte, an
// overlong form, a surrogate, something beyond U+10FFFF; text.size() when they are UTF-8
// throughout. (Qt's decoder cannot judge this: it drops a leading U+FEFF, which is a character
// of the text here.)
std::size_t Utf8Length(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    unsigned char low = 0x80;  // the range of the first continuation byte
    unsigned char high = 0xBF;
    if (lead < 0x80) {
      ++i;
      continue;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;   // overlong below U+0800
      if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;   // overlong below U+10000
      if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
    } else {
      return i;
    }
    if (text.size() - i < length) return i;
    for (std::size_t k = 1; k < length; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) return i;
    }
    i += length;
  }
  return i;
}

bool IsUtf8(std::string_view text) { return Utf8Length(text) == text.size(); }

std::string Quoted(std::string_view name) { return "„" + std::string(name) + "“"; }

std::string NativePath(const QString& path) { return QDir::toNativeSeparators(path).toStdString(); }

// Why a file cannot be opened for reading, in German where the reason is plain; Qt's own text
// (English without its translations) only as the detail of a rarer fault.
std::string OpenFault(const QString& path, const QFile& file) {
  const QFileInfo info(path);
  if (!info.exists()) return "gibt es nicht";
  if (info.isDir()) return "ist ein Ordner, keine Datei";
  if (!info.isReadable()) return "darf nicht gelesen werden (keine Berechtigung)";
  return "lässt sich nicht öffnen (" + file.errorString().toStdString() + ")";
}

// ---- writing

void AppendJsonString(std::string& out, std::string_view text) {
  // U+FEFF stays escaped: Qt's reader drops it, unescaped, at the start of a string.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  out += '"';
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i, kByteOrderMark.size()) == kByteOrderMark) {
      out += "\\ufeff";
      i += kByteOrderMark.size() - 1;
      continue;
    }
    const char c = text[i];
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
          out += escape;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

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
      AppendField(out, kIndent, "schedule", line.schedule);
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

// Reading stops at the first fault; its message travels up as this exception and is caught at
// the reader's boundary.
struct Refusal {
  std::string message;
};

[[noreturn]] void Refuse(std::string message) { throw Refusal{std::move(message)}; }

std::string Where(int lineIndex) {
  return lineIndex < 0 ? std::string() : "Zeile " + std::to_string(lineIndex + 1) + ": ";
}

void CheckKeys(const QJsonObject& object, std::initializer_list<std::string_view> allowed,
               int lineIndex) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string key = it.key().toStdString();
    bool known = false;
    for (const std::string_view name : allowed) known = known || name == key;
    if (!known) Refuse(Where(lineIndex) + "unbekanntes Feld " + Quoted(key));
  }
}

std::string StringField(const QJsonObject& object, std::string_view key, int lineIndex,
                        std::optional<std::string> fallback = std::nullopt) {
  const QJsonValue value = object.value(QLatin1String(key.data(), qsizetype(key.size())));
  if (value.isUndefined()) {
    if (fallback) return *fallback;
    Refuse(Where(lineIndex) + "das Feld " + Quoted(key) + " fehlt");
  }
  if (!value.isString()) Refuse(Where(lineIndex) + "das Feld " + Quoted(key) + " ist kein Text");
  return value.toString().toStdString();
}

// The keys of a line of `version`: those of version 1, and from version 2 on the norm, and
// for a fee the catalogue's item.
void CheckLineKeys(const QJsonObject& object, std::initializer_list<std::string_view> keys,
                   bool fee, int version, int index) {
  if (version < 2) return CheckKeys(object, keys, index);
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string key = it.key().toStdString();
    bool known = key == "norm" || (fee && key == "catalog");
    for (const std::string_view name : keys) known = known || name == key;
    if (!known) Refuse(Where(index) + "unbekanntes Feld " + Quoted(key));
  }
}

Line ReadLine(const QJsonValue& value, int index, int version) {
  if (!value.isObject()) Refuse(Where(index) + "die Zeile ist kein Objekt");
  const QJsonObject object = value.toObject();
  Line line;
  const std::string kind = StringField(object, "kind", index);
  if (kind == kKindFee) {
    CheckLineKeys(object, {"kind", "text", "schedule", "rate", "value", "vat"}, true, version,
                  index);
    line.kind = LineKind::kFee;
    line.text = StringField(object, "text", index, "");
    line.schedule = StringField(object, "schedule", index);
    if (!IsScheduleName(line.schedule)) {
      Refuse(Where(index) + "unbekannte Gebührenordnung " + Quoted(line.schedule) +
             " (bekannt: kosto, brago, gkg)");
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
  const QJsonValue vat = object.value(QLatin1String("vat"));
  if (vat.isUndefined()) {
    line.vat = VatByDefault(line.kind, line.schedule);
  } else if (vat.isBool()) {
    line.vat = vat.toBool();
  } else {
    Refuse(Where(index) + "das Feld „vat“ ist weder true noch false");
  }
  line.norm = StringField(object, "norm", index, "");
  return line;
}

std::optional<money::Date> OptionalDateField(const QJsonObject& object, std::string_view key) {
  const std::string text = StringField(object, key, -1, "");
  if (text.empty()) return std::nullopt;
  const std::optional<money::Date> date = money::ParseIsoDate(text);
  if (!date) {
    Refuse("das Feld " + Quoted(key) + " " + Quoted(text) +
           " ist kein Tag der Form JJJJ-MM-TT und nicht leer");
  }
  return date;
}

void ReadVersion2Fields(const QJsonObject& object, Statement& statement) {
  statement.client = StringField(object, "client", -1, "");
  statement.clientAddress = StringField(object, "clientAddress", -1, "");
  statement.fileNumber = StringField(object, "fileNumber", -1, "");
  statement.serviceFrom = OptionalDateField(object, "serviceFrom");
  statement.serviceUntil = OptionalDateField(object, "serviceUntil");
  statement.matterValue = StringField(object, "matterValue", -1, "");
  const QJsonValue euro = object.value(QLatin1String("euroLine"));
  if (euro.isBool()) {
    statement.euroLine = euro.toBool();
  } else if (!euro.isUndefined()) {
    Refuse("das Feld „euroLine“ ist weder true noch false");
  }
  const QJsonValue advances = object.value(QLatin1String("advances"));
  if (advances.isUndefined()) return;
  if (!advances.isArray()) Refuse("das Feld „advances“ ist keine Liste");
  const QJsonArray array = advances.toArray();
  for (qsizetype i = 0; i < array.size(); ++i) {
    const std::string where = "Vorschuss " + std::to_string(i + 1) + ": ";
    if (!array.at(i).isObject()) Refuse(where + "der Vorschuss ist kein Objekt");
    const QJsonObject advance = array.at(i).toObject();
    for (auto it = advance.begin(); it != advance.end(); ++it) {
      const std::string key = it.key().toStdString();
      if (key != "text" && key != "amount") Refuse(where + "unbekanntes Feld " + Quoted(key));
    }
    const QJsonValue text = advance.value(QLatin1String("text"));
    const QJsonValue amount = advance.value(QLatin1String("amount"));
    if (!text.isUndefined() && !text.isString()) Refuse(where + "das Feld „text“ ist kein Text");
    if (!amount.isString()) Refuse(where + "das Feld „amount“ fehlt oder ist kein Text");
    statement.advances.push_back({text.toString().toStdString(), amount.toString().toStdString()});
  }
}

// A key of the JSON text between its quotes, with its escapes resolved.
std::string KeyText(std::string_view raw) {
  if (raw.find('\\') == std::string_view::npos) return std::string(raw);
  const QByteArray array =
      "[\"" + QByteArray(raw.data(), static_cast<qsizetype>(raw.size())) + "\"]";
  return QJsonDocument::fromJson(array).array().at(0).toString().toStdString();
}

// Qt keeps the last of two equal keys of an object and drops the first without a word, so the
// text, already known to be valid JSON, is walked once for a key that comes twice.
void RefuseRepeatedKeys(std::string_view json) {
  struct Container {
    bool object = false;
    int line = -1;                  // the statement's line it belongs to; -1 for the head
    bool lines = false;             // the array of the statement's lines
    int elements = 0;               // of an array so far
    std::vector<std::string> keys;  // of an object so far
    bool expectKey = true;          // of an object: the next string is a key
  };
  std::vector<Container> open;
  const auto element = [&]() -> int {
    // A value begins: counted in its array; the line index for what it holds.
    if (open.empty()) return -1;
    Container& parent = open.back();
    if (parent.object) return parent.line;
    const int index = parent.elements++;
    return parent.lines ? index : parent.line;
  };
  for (std::size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    if (c == '{' || c == '[') {
      const bool lines =
          c == '[' && open.size() == 1 && !open[0].keys.empty() && open[0].keys.back() == "lines";
      const int line = element();
      Container container;
      container.object = c == '{';
      container.line = line;
      container.lines = lines;
      open.push_back(std::move(container));
    } else if (c == '}' || c == ']') {
      if (!open.empty()) open.pop_back();
    } else if (c == ',') {
      if (!open.empty() && open.back().object) open.back().expectKey = true;
    } else if (c == '"') {
      const std::size_t start = i + 1;
      for (++i; i < json.size() && json[i] != '"'; ++i) {
        if (json[i] == '\\') ++i;
      }
      if (i >= json.size()) return;  // cannot be: the text parsed as JSON
      Container* in = open.empty() ? nullptr : &open.back();
      if (in != nullptr && in->object && in->expectKey) {
        std::string key = KeyText(json.substr(start, i - start));
        for (const std::string& seen : in->keys) {
          if (seen == key) Refuse(Where(in->line) + "doppeltes Feld " + Quoted(key));
        }
        in->keys.push_back(std::move(key));
        in->expectKey = false;
      } else {
        element();
      }
    } else if (c == '-' || (c >= '0' && c <= '9') || c == 't' || c == 'f' || c == 'n') {
      element();
      while (i + 1 < json.size() &&
             std::string_view(",]} \t\r\n").find(json[i + 1]) == std::string_view::npos) {
        ++i;
      }
    }
  }
}

Statement ReadStatement(QByteArray bytes) {
  // Some editors put a byte order mark before UTF-8; it says nothing and is dropped.
  const bool byteOrderMark = bytes.startsWith("\xEF\xBB\xBF");
  if (byteOrderMark) bytes.remove(0, 3);
  const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  // Counted in the file as it lies on the disk, from 1.
  const auto byteNumber = [&](std::size_t offset) {
    return std::to_string(offset + (byteOrderMark ? 3 : 0) + 1);
  };
  if (const std::size_t utf8 = Utf8Length(text); utf8 != text.size()) {
    Refuse("kein UTF-8-Text (Byte " + byteNumber(utf8) +
           "), vielleicht in einer anderen Zeichenkodierung gespeichert");
  }
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
  if (error.error != QJsonParseError::NoError) {
    Refuse("kein gültiges JSON, abgeschnitten oder beschädigt (Fehler bei Byte " +
           std::to_string(error.offset) + ")");
  }
  RefuseRepeatedKeys(text);
  if (!document.isObject()) Refuse("keine Kostenrechnung (kein JSON-Objekt)");
  const QJsonObject object = document.object();
  const QJsonValue format = object.value(QLatin1String("format"));
  if (!format.isString() || format.toString().toStdString() != kFormatName) {
    Refuse("keine Tarifex-Kostenrechnung (das Feld „format“ ist nicht „" +
           std::string(kFormatName) + "“)");
  }
  const QJsonValue version = object.value(QLatin1String("version"));
  if (!version.isDouble() || version.toDouble() != static_cast<double>(version.toInteger()) ||
      version.toInteger() < 1) {
    Refuse("das Feld „version“ ist keine Versionsnummer");
  }
  if (version.toInteger() > kFormatVersion) {
    Refuse("Format-Version " + std::to_string(version.toInteger()) +
           " stammt von einer neueren Tarifex-Version; diese liest bis Version " +
           std::to_string(kFormatVersion));
  }
  const int fileVersion = static_cast<int>(version.toInteger());
  if (fileVersion < 2) {
    CheckKeys(object, {"format", "version", "title", "date", "separator", "lines"}, -1);
  } else {
    CheckKeys(
        object,
        {"format", "version", "title", "date", "separator", "client", "clientAddress", "fileNumber",
         "serviceFrom", "serviceUntil", "matterValue", "euroLine", "advances", "lines"},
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
  if (fileVersion >= 2) {
    ReadVersion2Fields(object, statement);
    if (statement.serviceUntil && !statement.serviceFrom) {
      Refuse("das Ende des Leistungszeitraums steht ohne seinen Beginn");
    }
    if (statement.serviceUntil && *statement.serviceUntil < *statement.serviceFrom) {
      Refuse("der Leistungszeitraum endet vor seinem Beginn");
    }
  }
  const QJsonValue lines = object.value(QLatin1String("lines"));
  if (!lines.isArray()) Refuse("das Feld „lines“ fehlt oder ist keine Liste");
  const QJsonArray array = lines.toArray();
  statement.lines.reserve(static_cast<std::size_t>(array.size()));
  for (qsizetype i = 0; i < array.size(); ++i) {
    statement.lines.push_back(ReadLine(array.at(i), static_cast<int>(i), fileVersion));
  }
  return statement;
}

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
  for (const std::optional<money::Date>& day : {statement.serviceFrom, statement.serviceUntil}) {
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
    if (line.kind == LineKind::kFee && !IsScheduleName(line.schedule)) {
      return where + "unbekannte Gebührenordnung " + Quoted(line.schedule);
    }
    if (line.kind == LineKind::kFee && !line.catalog.empty() &&
        CatalogFeeById(line.catalog) == nullptr) {
      return where + "unbekannte Gebühr des Katalogs " + Quoted(line.catalog);
    }
    for (const std::string* text : {&line.text, &line.schedule, &line.rate, &line.value,
                                    &line.amount, &line.norm, &line.catalog}) {
      if (!IsUtf8(*text)) return where + "ein Text ist kein UTF-8-Text";
    }
  }
  return {};
}

int FormatVersionFor(const Statement& statement) { return UsesVersion2Fields(statement) ? 2 : 1; }

std::string StatementToJson(const Statement& statement) {
  const int version = FormatVersionFor(statement);
  std::string out = "{\n";
  AppendField(out, "  ", "format", kFormatName);
  out += "  \"version\": " + std::to_string(version) + ",\n";
  AppendField(out, "  ", "title", statement.title);
  AppendField(out, "  ", "date", money::FormatIsoDate(statement.date));
  AppendField(out, "  ", "separator", std::string(1, statement.separator));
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
    if (static_cast<qint64>(bytes.size()) > kMaxFileBytes) {
      return {std::nullopt, kTooLarge};
    }
    return {ReadStatement(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()))), {}};
  } catch (const Refusal& refusal) {
    return {std::nullopt, refusal.message};
  } catch (const std::exception&) {
    return {std::nullopt, "zu wenig Speicher zum Lesen"};
  }
}

ReadResult ReadStatementFile(const QString& path) noexcept {
  try {
    const std::string name = "Die Datei " + Quoted(NativePath(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      return {std::nullopt, name + " " + OpenFault(path, file)};
    }
    if (file.size() > kMaxFileBytes) {
      return {std::nullopt, name + " wurde nicht geöffnet: " + kTooLarge};
    }
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
      return {std::nullopt,
              name + " lässt sich nicht lesen (" + file.errorString().toStdString() + ")"};
    }
    ReadResult result = StatementFromJson(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!result.statement) result.fault = name + " wurde nicht geöffnet: " + result.fault;
    return result;
  } catch (const std::exception&) {
    return {std::nullopt, "Zu wenig Speicher zum Öffnen der Kostenrechnung"};
  }
}

std::optional<std::string> SaveStatementFile(const Statement& statement,
                                             const QString& path) noexcept {
  try {
    const std::string name = "Die Datei " + Quoted(NativePath(path));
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
