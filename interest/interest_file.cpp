/*
 * Converts a claim to and from its JSON file form and does the disk work around it. Reading goes
 * from a size-limited file read through byte checks and a parse that notices repeated keys to a
 * field-by-field build of the claim. The first fault in the content throws Refused, which
 * ClaimFromJson turns into a German message. Writer and reader share the name tables and field
 * names, so both sides must change together.
 */
#include "interest/interest_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <nlohmann/json.hpp>
#include <set>
#include <span>
#include <vector>

#include "money/amount.h"
#include "statement/whole_file.h"

namespace interest {

namespace {

using Json = nlohmann::json;

// A fault of the file's content, caught where the reading began.
struct Refused {
  // Part of a sentence about the file, such as "sie enthält kein gültiges JSON"; ReadClaimFile
  // puts the file's name in front.
  std::string message;
};

// Refused does not derive from std::exception, so only the handler in ClaimFromJson catches it.
// Calling this from a noexcept function without such a handler would end the program.
[[noreturn]] void Refuse(std::string message) { throw Refused{std::move(message)}; }

// The names of each choice in the file, in the order of its enum.
constexpr std::string_view kKindNames[] = {"verzug", "prozess", "kosten", "fest",
                                           "basis-plus-punkte"};
// The file stores these words, not their positions, so renaming one makes files that already use
// it unreadable.
constexpr std::string_view kConsumerNames[] = {"keiner", "glaeubiger", "schuldner"};
constexpr std::string_view kReadingNames[] = {"ungewaehlt", "nach-antrag", "nach-zinstag"};
constexpr std::string_view kDayCountNames[] = {"act/act", "act/365", "30/360"};
constexpr std::string_view kOrderNames[] = {"kosten-zinsen-hauptforderung",
                                            "kosten-hauptforderung-zinsen"};

// A value past the table's end yields the first name, so an enum that grows needs its table to
// grow too, or the new value is saved as the first one.
template <typename Enum, std::size_t n>
std::string_view NameOf(const std::string_view (&names)[n], Enum value) {
  // A negative value becomes a huge index here and so fails the bound below as well.
  const auto at = static_cast<std::size_t>(value);
  return at < n ? names[at] : names[0];
}

// Joins the quoted names for a message: three names give „a“, „b“ oder „c“.
std::string NamesText(std::span<const std::string_view> names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " oder " : ", ";
    text += Quoted(names[i]);
  }
  return text;
}

// dump adds the quotes and escapes, and throws on text that is not valid UTF-8.
void AppendString(std::string& out, std::string_view text) { out += Json(text).dump(); }

// Cents as "1234.56", "-0.05".
std::string CentsText(std::int64_t cents) {
  const bool negative = cents < 0;
  // Negating in unsigned arithmetic gives the right magnitude even for the smallest 64-bit value,
  // whose positive counterpart does not fit the signed type.
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
  // 123405 cents leave 5 here, which is padded to "05", so the text is "1234.05" and not "1234.5".
  std::string part = std::to_string(magnitude % 100);
  if (part.size() < 2) part.insert(0, "0");
  return (negative ? "-" : "") + std::to_string(magnitude / 100) + "." + part;
}

// "1234.56" (digits, a point, two digits; a minus in front where `signedAmount`) in cents, below
// the limit of every amount.
std::optional<std::int64_t> ParseCents(std::string_view text, bool signedAmount) {
  // Without signedAmount the minus stays in the text and fails the digit check below. A lone "-"
  // becomes empty and is refused for want of a point.
  const bool negative = signedAmount && !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  const std::size_t point = text.find('.');
  // Sixteen digits before the point, so that the cents fit in 64 bits before the limit is checked.
  if (point == std::string_view::npos || point == 0 || point > 16 || text.size() != point + 3) {
    return std::nullopt;
  }
  // Drops the point and reads the digits as one number: "12.34" runs through 1, 12, 123 to 1234.
  std::int64_t cents = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == point) continue;
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    cents = cents * 10 + (text[i] - '0');
  }
  if (point > 1 && text.front() == '0') return std::nullopt;  // "007.00" is no amount written
  // Checked on the magnitude before the sign goes back on, so the limit is the same in both
  // directions.
  if (cents >= money::kLimitPfennig) return std::nullopt;
  return negative ? -cents : cents;
}

// A claim's fields in the order they are written; each is read by the same name.
struct Reader {
  // Only a reference: the parsed document must outlive the reader and the pointers Field returns.
  const Json& object;
  // The top-level names asked for so far, whether or not the file has them; ReadClaim measures the
  // file's keys against this set at the end.
  std::set<std::string> read;

  // Returns null only for an optional field that is missing. A field holding JSON null counts as
  // present and then fails the type check of whoever reads it.
  const Json* Field(const char* key, bool required) {
    read.insert(key);
    const auto found = object.find(key);
    if (found == object.end()) {
      if (required) Refuse("das Feld " + Quoted(key) + " fehlt");
      return nullptr;
    }
    return &*found;
  }
  // Nothing is converted: a bare number is refused, so amounts reach ParseCents as written and
  // never pass through floating point.
  std::string Text(const Json& value, const std::string& where) {
    if (!value.is_string()) Refuse(where + " ist kein Text");
    return value.get<std::string>();
  }
  // The caller names the place in `where`, so one check serves both top-level fields and the
  // entries of the payment list.
  money::Date Day(const Json& value, const std::string& where) {
    const std::optional<money::Date> day = money::ParseIsoDate(Text(value, where));
    if (!day) Refuse(where + " ist kein Tag der Form JJJJ-MM-TT, den es gibt");
    return *day;
  }
  // Empty only for a missing optional field; with `required` set, a missing field throws, so the
  // result can be dereferenced at once.
  std::optional<money::Date> Day(const char* key, bool required) {
    const Json* value = Field(key, required);
    if (value == nullptr) return std::nullopt;
    return Day(*value, "das Feld " + Quoted(key));
  }
  std::int64_t Cents(const Json& value, const std::string& where, bool signedAmount) {
    const std::optional<std::int64_t> cents = ParseCents(Text(value, where), signedAmount);
    if (!cents) Refuse(where + " ist kein Betrag der Form 1234.56");
    return *cents;
  }
  std::optional<std::int64_t> Cents(const char* key, bool required, bool signedAmount) {
    const Json* value = Field(key, required);
    if (value == nullptr) return std::nullopt;
    return Cents(*value, "das Feld " + Quoted(key), signedAmount);
  }
  // Matches the exact spelling and casts the position to the enum: "30/360" stands at index 2 of
  // kDayCountNames and gives the enum value 2. A missing field gives nullopt, which lets the
  // caller keep the claim's default.
  template <typename Enum, std::size_t n>
  std::optional<Enum> Choice(const char* key, const std::string_view (&names)[n]) {
    const Json* value = Field(key, false);
    if (value == nullptr) return std::nullopt;
    const std::string where = "das Feld " + Quoted(key);
    const std::string text = Text(*value, where);
    for (std::size_t i = 0; i < n; ++i) {
      if (names[i] == text) return static_cast<Enum>(i);
    }
    Refuse(where + " ist keiner der Werte " + NamesText(names) + ", sondern " + Quoted(text));
  }
  // Only a JSON true or false will do; 1 or "true" is refused. Missing stays distinct from false,
  // because the caller picks the default.
  std::optional<bool> Flag(const char* key) {
    const Json* value = Field(key, false);
    if (value == nullptr) return std::nullopt;
    if (!value->is_boolean()) Refuse("das Feld " + Quoted(key) + " ist nicht true oder false");
    return value->get<bool>();
  }
};

void ReadVersion(const Json* value) {
  if (value == nullptr) Refuse("das Feld „version“ fehlt");
  // A positive whole number is unsigned to the parser; 0, a negative number, 1.0 and "1" are no
  // version.
  if (!value->is_number_unsigned() || value->get<std::uint64_t>() == 0) {
    Refuse("das Feld „version“ ist keine Versionsnummer");
  }
  if (value->get<std::uint64_t>() > static_cast<std::uint64_t>(kFileVersion)) {
    Refuse("Format-Version " + value->dump() +
           " stammt von einer neueren Tarifex-Version; diese liest bis Version " +
           std::to_string(kFileVersion));
  }
}

// Builds the claim from the parsed document; optional choices that are missing keep what a fresh
// Claim holds. A new field must be read here through the reader, or the closing check refuses
// files that contain it.
Claim ReadClaim(const Json& object) {
  if (!object.is_object()) Refuse("sie enthält kein JSON-Objekt");
  Reader reader{object, {}};
  const Json* format = reader.Field("format", true);
  if (!format->is_string() || format->get<std::string>() != kFileFormat) {
    Refuse("sie ist keine Zinsberechnung (das Feld „format“ ist nicht „tarifex-interest“)");
  }
  // Comes before the other fields, so that a file from a newer version is reported as such and not
  // for a field unknown here.
  ReadVersion(reader.Field("version", true));
  Claim claim;
  if (const auto kind = reader.Choice<Kind>("art", kKindNames)) claim.kind = *kind;
  claim.principal = *reader.Cents("hauptforderung", true, false);
  claim.costs = reader.Cents("kosten", false, false).value_or(0);
  claim.from = *reader.Day("erster-zinstag", true);
  claim.to = *reader.Day("letzter-zinstag", true);
  // The order matters, as each fallback uses the date before it: with only "erster-zinstag"
  // 2024-01-10 given, `due` becomes that day and then `arose` does too.
  claim.due = reader.Day("faellig", false).value_or(claim.from);
  claim.arose = reader.Day("entstanden", false).value_or(claim.due);
  claim.entgelt = reader.Flag("entgeltforderung").value_or(false);
  if (const auto who = reader.Choice<Consumer>("verbraucher", kConsumerNames)) {
    claim.consumer = *who;
  }
  // A rate or points of at most ±100 %, as the computation takes them.
  if (const std::optional<std::int64_t> rate = reader.Cents("satz", false, true)) {
    if (*rate < -10'000 || *rate > 10'000) {
      Refuse("das Feld „satz“ liegt nicht zwischen -100.00 und 100.00");
    }
    // The text is in percent with two decimals, so "4.12" arrives as 412 hundredths. The range
    // check has to precede the cast, which then cannot lose digits.
    claim.rate = static_cast<int>(*rate);
  }
  if (const auto reading = reader.Choice<CostsReading>("lesart", kReadingNames)) {
    claim.reading = *reading;
  }
  if (const auto count = reader.Choice<DayCount>("zinstage", kDayCountNames)) {
    claim.dayCount = *count;
  }
  if (const auto order = reader.Choice<PaymentOrder>("verrechnung", kOrderNames)) {
    claim.order = *order;
  }
  // Missing means true here, unlike "entgeltforderung", where missing means false.
  claim.paymentDayBearsInterest = reader.Flag("zahltag-mit-zinsen").value_or(true);
  if (const Json* payments = reader.Field("zahlungen", false)) {
    if (!payments->is_array()) Refuse("das Feld „zahlungen“ ist keine Liste");
    for (std::size_t i = 0; i < payments->size(); ++i) {
      const Json& payment = (*payments)[i];
      const std::string where = "Zahlung " + std::to_string(i + 1);
      if (!payment.is_object()) Refuse(where + " ist kein Objekt");
      // The reader's set covers only the top-level object, so a payment's keys are checked here.
      // Doing it before the two presence checks means a misspelt "betrg" is named itself, not
      // reported as a missing "betrag".
      for (const auto& [key, value] : payment.items()) {
        if (key != "tag" && key != "betrag") Refuse(where + ": unbekanntes Feld " + Quoted(key));
      }
      // Both presence checks must precede the lookups below: operator[] on a const JSON object
      // requires that the key exists.
      if (!payment.contains("tag")) Refuse(where + ": das Feld „tag“ fehlt");
      if (!payment.contains("betrag")) Refuse(where + ": das Feld „betrag“ fehlt");
      claim.payments.push_back(
          {reader.Day(payment["tag"], where + ": das Feld „tag“"),
           reader.Cents(payment["betrag"], where + ": das Feld „betrag“", false)});
    }
  }
  // Has to come last, because the set of names is complete only once each field has been asked
  // for. It keeps a misspelt optional field from silently turning into its default.
  for (const auto& [key, value] : object.items()) {
    if (!reader.read.contains(key)) Refuse("unbekanntes Feld " + Quoted(key));
  }
  return claim;
}

// Parses JSON and notes the first key an object holds twice, which nlohmann would keep quietly
// as the last one.
Json ParseRefusingRepeats(std::string_view bytes) {
  // One set for each object still open, the innermost at the back, so two payments may each have a
  // "tag" while a second "tag" within one payment is a repeat.
  std::vector<std::set<std::string>> keys;
  std::string repeated;
  const Json::parser_callback_t note = [&](int, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
        keys.emplace_back();
        break;
      case Json::parse_event_t::object_end:
        if (!keys.empty()) keys.pop_back();
        break;
      case Json::parse_event_t::key:
        if (!keys.empty() && !keys.back().insert(parsed.get<std::string>()).second &&
            repeated.empty()) {
          repeated = parsed.get<std::string>();
        }
        break;
      default:
        break;
    }
    // Returning false would drop the value from the document; the repeat is only noted here and
    // refused after the parse.
    return true;
  };
  // The final false turns off the parser's exceptions: bad syntax then yields a discarded value,
  // which gets its own message below.
  Json document = Json::parse(bytes.begin(), bytes.end(), note, false);
  if (document.is_discarded()) Refuse("sie enthält kein gültiges JSON");
  if (!repeated.empty()) Refuse("doppeltes Feld " + Quoted(repeated));
  return document;
}

}  // namespace

std::string Quoted(std::string_view text) { return "„" + std::string(text) + "“"; }

// Written by hand because nlohmann's default object sorts its keys, while the file keeps the order
// given here. A field added here must also be read in ReadClaim, or the saved file is refused as
// having an unknown field.
std::string ClaimToJson(const Claim& claim) {
  std::string out = "{\n";
  // `value` must already be JSON text, quoted where needed; only the key is quoted here. `last`
  // leaves out the comma, which JSON forbids after the final field.
  const auto field = [&out](std::string_view key, const std::string& value, bool last = false) {
    out += "  ";
    AppendString(out, key);
    out += ": " + value + (last ? "\n" : ",\n");
  };
  const auto text = [](std::string_view value) { return Json(value).dump(); };
  const auto day = [&text](money::Date value) { return text(money::FormatIsoDate(value)); };
  field("format", text(kFileFormat));
  field("version", std::to_string(kFileVersion));
  field("art", text(NameOf(kKindNames, claim.kind)));
  field("hauptforderung", text(CentsText(claim.principal)));
  field("kosten", text(CentsText(claim.costs)));
  field("erster-zinstag", day(claim.from));
  field("letzter-zinstag", day(claim.to));
  field("faellig", day(claim.due));
  field("entstanden", day(claim.arose));
  field("entgeltforderung", claim.entgelt ? "true" : "false");
  field("verbraucher", text(NameOf(kConsumerNames, claim.consumer)));
  field("satz", text(CentsText(claim.rate)));
  field("lesart", text(NameOf(kReadingNames, claim.reading)));
  field("zinstage", text(NameOf(kDayCountNames, claim.dayCount)));
  field("verrechnung", text(NameOf(kOrderNames, claim.order)));
  field("zahltag-mit-zinsen", claim.paymentDayBearsInterest ? "true" : "false");
  std::string payments = "[";
  for (std::size_t i = 0; i < claim.payments.size(); ++i) {
    const Payment& payment = claim.payments[i];
    payments += i == 0 ? "\n" : ",\n";
    payments += "    {\"tag\": " + day(payment.day) +
                ", \"betrag\": " + text(CentsText(payment.cents)) + "}";
  }
  // An empty list stays "[]" on one line; otherwise the bracket goes on its own line below the
  // payments.
  payments += claim.payments.empty() ? "]" : "\n  ]";
  field("zahlungen", payments, true);
  out += "}\n";
  return out;
}

// The result holds either a claim or a message. Refused carries a fault of the content; another
// exception is reported as a lack of memory, so checks in ReadClaim should refuse bad content
// before the library throws over it.
ClaimRead ClaimFromJson(std::string_view bytes) noexcept {
  try {
    // Some editors put a byte order mark before UTF-8; it says nothing.
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    // nlohmann's parser takes a zero byte for the end of the input, so whatever follows it would
    // go unnoticed.
    if (bytes.find('\0') != std::string_view::npos) Refuse("sie enthält kein gültiges JSON");
    return {ReadClaim(ParseRefusingRepeats(bytes)), {}};
  } catch (const Refused& refused) {
    return {std::nullopt, refused.message};
  } catch (const std::exception&) {
    return {std::nullopt, "zu wenig Speicher zum Lesen der Zinsberechnung"};
  }
}

// On false, `fault` holds words that follow a file name, such as "gibt es nicht", and `bytes` may
// hold part of the file, so use it only on true.
bool ReadSmallFile(const std::string& path, std::size_t limit, std::string& bytes,
                   std::string& fault) noexcept {
  try {
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file is accepted.
    if (::stat(path.c_str(), &info) != 0) {
      fault = errno == ENOENT ? "gibt es nicht"
                              : "lässt sich nicht lesen (" + statement::SystemFault(errno) + ")";
      return false;
    }
    if (S_ISDIR(info.st_mode)) {
      fault = "ist ein Ordner, keine Datei";
      return false;
    }
    if (!S_ISREG(info.st_mode)) {
      fault = "ist keine gewöhnliche Datei";
      return false;
    }
    const std::string tooLarge =
        "ist größer als " + std::to_string(limit / 1024) + " KiB und keine Datei von Tarifex";
    if (static_cast<std::size_t>(info.st_size) > limit) {
      fault = tooLarge;
      return false;
    }
    // Without blocking, should a pipe have taken the file's place since.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
      fault = "lässt sich nicht lesen (" + statement::SystemFault(errno) + ")";
      return false;
    }
    bytes.clear();
    char buffer[65536];
    // Faults in the loop clear this and break instead of returning, so that close below is still
    // reached.
    bool ok = true;
    for (;;) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      // A signal arrived before any data was read; the read is simply repeated.
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        fault = "lässt sich nicht lesen (" + statement::SystemFault(errno) + ")";
        ok = false;
        break;
      }
      if (got == 0) break;
      bytes.append(buffer, static_cast<std::size_t>(got));
      // The size from stat was a snapshot: a file that has grown since, or that reports a size of
      // 0 yet has content, is stopped here, at most one buffer past the limit.
      if (bytes.size() > limit) {
        fault = tooLarge;
        ok = false;
        break;
      }
    }
    ::close(fd);
    return ok;
  } catch (const std::exception&) {
    fault = "lässt sich nicht lesen (zu wenig Speicher)";
    return false;
  }
}

// Faults of access read "Die Datei „x“ gibt es nicht"; faults of content follow "wurde nicht
// geöffnet:", because their sentence has its own subject.
ClaimRead ReadClaimFile(const std::string& path) noexcept {
  try {
    const std::string name = "Die Datei " + Quoted(path);
    std::string bytes;
    std::string fault;
    if (!ReadSmallFile(path, kMaxFileBytes, bytes, fault))
      return {std::nullopt, name + " " + fault};
    ClaimRead read = ClaimFromJson(bytes);
    if (!read.claim) read.fault = name + " wurde nicht geöffnet: " + read.fault;
    return read;
  } catch (const std::exception&) {
    return {std::nullopt, "Zu wenig Speicher zum Öffnen der Zinsberechnung"};
  }
}

// An empty result means success; a text is the message to show. ClaimToJson finishes before
// WriteWholeFile is entered, so a failure to build the text leaves the file untouched.
std::optional<std::string> SaveClaimFile(const Claim& claim, const std::string& path) noexcept {
  try {
    if (std::string fault = statement::WriteWholeFile(path, ClaimToJson(claim)); !fault.empty()) {
      return "Die Datei " + Quoted(path) + " wurde nicht gespeichert: " + fault;
    }
    return std::nullopt;
  } catch (const std::exception&) {
    return "Zu wenig Speicher zum Speichern der Zinsberechnung";
  }
}

}  // namespace interest
