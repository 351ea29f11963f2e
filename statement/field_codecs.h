#pragma once

// How each kind of value of the statement file is read, written and checked: a text, a day, a
// flag, the line's law and so on. A field of the file (file_fields.cpp) names one of these for
// the member of the statement, line or advance that holds its value.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "json_text.h"
#include "statement/statement.h"

namespace statement::fields {

using Json = nlohmann::json;

// Reading stops at the first fault; its message travels up as this exception and is caught at
// the reader's boundary.
struct Refusal {
  std::string message;
};

[[noreturn]] void Refuse(std::string message);

// A name as the messages quote it: „lines“.
std::string Quoted(std::string_view name);

// What the messages about the line of `index` (counted from 0) begin with: "Zeile 1: "; for -1,
// the head, nothing.
std::string Where(int lineIndex);

// An object of a file being read into the statement: the head, or the line or advance at hand.
struct Reading {
  Statement& statement;
  Line* line = nullptr;        // the line whose fields are read
  Advance* advance = nullptr;  // the advance whose fields are read
  std::string where = {};      // what its messages begin with: "Zeile 2: ", "Vorschuss 1: ", ""
  int version = 0;             // the file's, once its field is read
};

// An object of a statement being written or checked.
struct View {
  const Statement& statement;
  const Line* line = nullptr;
  const Advance* advance = nullptr;
  std::string where = {};  // what its messages begin with
  int version = 0;         // the version being written
};

// How the value of a field is read, written and checked; `key` and `since` are the field's.
struct Codec {
  // Reads the value (null: the field is absent) into the object, or refuses what it cannot take.
  void (*read)(std::string_view key, const Json* value, Reading& at);
  // Appends the value as the file writes it after its key.
  void (*write)(std::string& out, const View& at);
  // The version the value needs: `since` when it holds anything other than its default, else 1.
  int (*needs)(const View& at, int since);
  // What keeps the value from being saved, as the check before saving names it; empty if nothing.
  std::string (*fault)(const View& at);
};

// ---- the parts of the codecs; each refuses with a message that begins with at.where

// The text of a field that may be left out (`fallback` then); refused when it is no text.
std::string OptionalString(std::string_view key, const Json* value, const Reading& at,
                           std::string fallback);
// The text of a field that must be there; refused when missing or no text.
std::string RequiredString(std::string_view key, const Json* value, const Reading& at);
// A day "YYYY-MM-DD" that exists, or none for a field left out or "".
std::optional<money::Date> OptionalDay(std::string_view key, const Json* value, const Reading& at);
// true or false, or `fallback` for a field left out; refused for anything else.
bool FlagOr(std::string_view key, const Json* value, const Reading& at, bool fallback);
// The message of a text that is not UTF-8: of the head, or of the line or advance at hand.
std::string UnreadableText(const View& at);
// The message of a day that does not exist; empty for none or one that does.
std::string DayFault(const View& at, const std::optional<money::Date>& day);
// A day as the file writes it: "YYYY-MM-DD", "" for none.
void AppendDay(std::string& out, const std::optional<money::Date>& day);
// true or false, without quotes.
void AppendFlag(std::string& out, bool flag);

// The object a member pointer belongs to.
template <class Member>
struct MemberOf;
template <class Object, class Value>
struct MemberOf<Value Object::*> {
  using Type = Object;
};

// The object at hand of the member's kind: the statement, the line or the advance.
template <class Object, class At>
auto& ObjectOf(At& at) {
  if constexpr (std::is_same_v<Object, Statement>) {
    return at.statement;
  } else if constexpr (std::is_same_v<Object, Line>) {
    return *at.line;
  } else {
    static_assert(std::is_same_v<Object, Advance>);
    return *at.advance;
  }
}

// The member a field keeps its value in, of the object at hand.
template <auto member, class At>
auto& Value(At& at) {
  return ObjectOf<typename MemberOf<decltype(member)>::Type>(at).*member;
}

// `since` when the member differs from the one of an object made fresh.
template <auto member>
int NeedsOtherThanFresh(const View& at, int since) {
  using Object = typename MemberOf<decltype(member)>::Type;
  static const Object fresh{};
  return Value<member>(at) == fresh.*member ? 1 : since;
}

// The parts above for the member that holds a field's value: `member` points into Statement,
// Line or Advance.
template <auto member>
void WriteText(std::string& out, const View& at) {
  AppendJsonString(out, Value<member>(at));
}

template <auto member>
std::string TextFault(const View& at) {
  return IsUtf8(Value<member>(at)) ? std::string() : UnreadableText(at);
}

template <auto member>
void ReadText(std::string_view key, const Json* value, Reading& at) {
  std::string& text = Value<member>(at);
  text = OptionalString(key, value, at, std::move(text));
}

template <auto member>
void ReadRequiredText(std::string_view key, const Json* value, Reading& at) {
  Value<member>(at) = RequiredString(key, value, at);
}

template <auto member>
void ReadDay(std::string_view key, const Json* value, Reading& at) {
  Value<member>(at) = OptionalDay(key, value, at);
}

template <auto member>
void WriteDay(std::string& out, const View& at) {
  AppendDay(out, Value<member>(at));
}

template <auto member>
std::string FaultOfDay(const View& at) {
  return DayFault(at, Value<member>(at));
}

template <auto member>
void ReadFlag(std::string_view key, const Json* value, Reading& at) {
  bool& flag = Value<member>(at);
  flag = FlagOr(key, value, at, flag);
}

template <auto member>
void WriteFlag(std::string& out, const View& at) {
  AppendFlag(out, Value<member>(at));
}

// For a value that every statement can save.
inline std::string NoFault(const View&) { return {}; }

// ---- the codecs

// A text; left out, the object keeps the one it has ("" in a fresh object).
template <auto member>
inline constexpr Codec kText{ReadText<member>, WriteText<member>, NeedsOtherThanFresh<member>,
                             TextFault<member>};
// A text that must be there.
template <auto member>
inline constexpr Codec kRequiredText{ReadRequiredText<member>, WriteText<member>,
                                     NeedsOtherThanFresh<member>, TextFault<member>};
// A day that may be none: "YYYY-MM-DD" or "".
template <auto member>
inline constexpr Codec kDay{ReadDay<member>, WriteDay<member>, NeedsOtherThanFresh<member>,
                            FaultOfDay<member>};
// true or false; left out, the object keeps the one it has.
template <auto member>
inline constexpr Codec kFlag{ReadFlag<member>, WriteFlag<member>, NeedsOtherThanFresh<member>,
                             NoFault};

extern const Codec kFormat;         // the name of the format; read before the version
extern const Codec kVersion;        // the version: written as the one the statement needs
extern const Codec kTitle;          // the matter, a text
extern const Codec kDate;           // the statement's day, which must be there
extern const Codec kSeparator;      // "," or "."
extern const Codec kCurrency;       // the one of the date: written, checked, never held
extern const Codec kAdvances;       // the list of advances, each read by the advance's fields
extern const Codec kPeriod;         // no value: the check of the service period across its days
extern const Codec kLines;          // the list of lines, each read by the fields of its kind
extern const Codec kAdvanceAmount;  // an advance's amount: a text that must be there
extern const Codec kKind;           // a line's kind, read first: it decides the line's fields
extern const Codec kCatalog;        // a fee line's item of the catalogue, or ""
extern const Codec kEast;           // a fee line's own choice of the eastern reduction, or null
extern const Codec kLaw;            // a fee line's law, named only from its version on
extern const Codec kCap;            // the lump sum's ceiling
extern const Codec kInterestKind;   // an interest line's kind of interest, by its key
extern const Codec kVat;            // a line's tax flag; left out, the default of its kind and law

}  // namespace statement::fields
