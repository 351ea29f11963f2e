#include "statement/statement_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "file_fields.h"
#include "json_text.h"
#include "regular_file.h"
#include "statement/whole_file.h"

namespace statement {
namespace {

static_assert(kMaxFileBytes == 16 * 1024 * 1024, "kTooLarge names the limit");
constexpr const char* kTooLarge =
    "größer als 16 MiB (16.777.216 Bytes), der Grenze für eine "
    "Kostenrechnung";

// 16920130 as "16.920.130".
std::string Grouped(std::size_t number) {
  std::string digits = std::to_string(number);
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ".");
  return digits;
}

using fields::Json;
using fields::Quoted;
using fields::Refuse;
using fields::Where;

// Builds the document from the parser's events, as nlohmann's own reader does, and notes the
// first key that an object has twice: nlohmann keeps the last of two equal keys without a word.
class DocumentBuilder {
 public:
  // Whole only when the parser reported success; after a syntax error it holds what was built up
  // to there.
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
  bool start_object(std::size_t) { return Open(Json::object(), Items::kNone); }
  bool start_array(std::size_t) {
    // The statement's lines and its advances: the arrays of the keys "lines" and "advances" of
    // the outermost object.
    const bool outer = open_.size() == 1 && open_[0].node->is_object();
    const Items items = !outer                       ? Items::kNone
                        : open_[0].key == "lines"    ? Items::kLines
                        : open_[0].key == "advances" ? Items::kAdvances
                                                     : Items::kNone;
    return Open(Json::array(), items);
  }
  bool key(Json::string_t& key) {
    Container& object = open_.back();
    if (!object.keys.insert(key).second && repeatedKey.empty()) {
      const std::string where = object.advance >= 0
                                    ? "Vorschuss " + std::to_string(object.advance + 1) + ": "
                                    : Where(object.line);
      repeatedKey = where + "doppeltes Feld " + Quoted(key);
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
  // What the elements of an array are.
  enum class Items { kNone, kLines, kAdvances };

  struct Container {
    Json* node = nullptr;
    int line = -1;               // the statement's line it belongs to; -1 for the head
    int advance = -1;            // the advance it belongs to; -1 for none
    Items items = Items::kNone;  // of an array
    int elements = 0;            // of an array so far
    std::set<std::string> keys;  // of an object so far
    std::string key;             // of an object: the key of the value that comes next
  };

  // A value begins: counted in its array; the line and the advance it belongs to.
  std::pair<int, int> LineOfNext() {
    if (open_.empty()) return {-1, -1};
    Container& parent = open_.back();
    if (parent.node->is_object()) return {parent.line, parent.advance};
    const int index = parent.elements++;
    if (parent.items == Items::kLines) return {index, -1};
    if (parent.items == Items::kAdvances) return {-1, index};
    return {parent.line, parent.advance};
  }

  // Where the next value goes. An array's earlier elements are closed, so that its growing
  // moves none that is still open.
  Json* Place(Json value) {
    if (open_.empty()) {
      // Nothing is open, so this is the outermost value and becomes the document itself.
      document = std::move(value);
      return &document;
    }
    Container& parent = open_.back();
    if (parent.node->is_array()) {
      parent.node->push_back(std::move(value));
      return &parent.node->back();
    }
    // A key that comes twice finds its slot again and the later value replaces the earlier one, as
    // with nlohmann; repeatedKey is what makes the reader refuse it.
    Json& slot = (*parent.node)[parent.key];
    slot = std::move(value);
    return &slot;
  }

  bool Put(Json value) {
    LineOfNext();
    Place(std::move(value));
    return true;
  }

  bool Open(Json value, Items items) {
    Container container;
    std::tie(container.line, container.advance) = LineOfNext();
    container.items = items;
    container.node = Place(std::move(value));
    open_.push_back(std::move(container));
    return true;
  }

  // From the outermost container to the innermost, the last being where the next key or value
  // belongs.
  std::vector<Container> open_;
};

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
  // The parser takes a NUL byte for the end of its input, so the file is parsed up to its first
  // one, which no JSON text holds: a complete text before it is refused at the NUL, a text cut
  // short by it one past its end, which is the NUL too.
  const std::size_t nul = std::min(bytes.find('\0'), bytes.size());
  DocumentBuilder builder;
  const bool parsed =
      Json::sax_parse(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(nul), &builder);
  if (!parsed || nul < bytes.size()) {
    // The position counts the bytes the parser read, the mark among them, up to the one that
    // was wrong (one past the end for a text cut short).
    const std::size_t at = parsed ? nul + 1 : builder.errorPosition;
    Refuse("kein gültiges JSON, abgeschnitten oder beschädigt (Fehler bei Byte " +
           std::to_string(at) + (nul < bytes.size() && at == nul + 1 ? ", einem Nullbyte" : "") +
           ")");
  }
  if (!builder.repeatedKey.empty()) Refuse(builder.repeatedKey);
  const Json& object = builder.document;
  if (!object.is_object()) Refuse("keine Kostenrechnung (kein JSON-Objekt)");
  Statement statement;
  fields::Reading head{.statement = statement};
  fields::ReadObject(object, head);
  return statement;
}

}  // namespace

std::string StatementFault(const Statement& statement) {
  return fields::ObjectFault(fields::kHead, fields::View{.statement = statement});
}

int FormatVersionFor(const Statement& statement) {
  return fields::ObjectNeeds(fields::kHead, fields::View{.statement = statement});
}

std::string StatementToJson(const Statement& statement) {
  const fields::View head{.statement = statement, .version = FormatVersionFor(statement)};
  std::string out = "{\n";
  fields::WriteObject(out, fields::kHead, head, "  ");
  out += "}\n";
  return out;
}

ReadResult StatementFromJson(std::string_view bytes) noexcept {
  try {
    if (bytes.size() > kMaxFileBytes) return {std::nullopt, kTooLarge};
    return {ReadStatement(bytes), {}};
  } catch (const fields::Refusal& refusal) {
    return {std::nullopt, refusal.message};
  } catch (const std::exception&) {
    return {std::nullopt, "zu wenig Speicher zum Lesen"};
  }
}

ReadResult ReadStatementFile(const std::string& path) noexcept {
  try {
    const std::string name = "Die Datei " + Quoted(path);
    std::string fault;
    const ReadDescriptor file = OpenRegularFile(path, fault);
    if (file.fd() < 0) return {std::nullopt, name + " " + fault};
    struct stat info {};
    if (::fstat(file.fd(), &info) != 0) {
      return {std::nullopt, name + " lässt sich nicht lesen (" + SystemFault(errno) + ")"};
    }
    if (info.st_size > static_cast<off_t>(kMaxFileBytes)) {
      return {std::nullopt, name + " wurde nicht geöffnet: " + kTooLarge};
    }
    // Read to its end, whatever the size said: a file may grow, and some report none.
    std::string bytes;
    char buffer[65536];
    for (;;) {
      const ssize_t got = ::read(file.fd(), buffer, sizeof buffer);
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
    if (bytes.size() > kMaxFileBytes) {
      struct stat info {};
      const bool replaces = ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
      return name + " wurde nicht gespeichert: sie wäre " + Grouped(bytes.size()) +
             " Bytes groß, " + kTooLarge + ", und ließe sich nicht wieder öffnen" +
             (replaces ? "; die alte Fassung bleibt unverändert" : "");
    }
    if (std::string fault = WriteWholeFile(path, bytes); !fault.empty()) {
      return name + " wurde nicht gespeichert: " + fault;
    }
    return std::nullopt;
  } catch (const std::exception&) {
    return "Zu wenig Speicher zum Speichern der Kostenrechnung";
  }
}

}  // namespace statement
