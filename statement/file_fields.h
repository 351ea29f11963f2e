#pragma once

// The fields of the statement file as one table (file_fields.cpp): what the writer writes for a
// version, which keys the reader of a version takes, in which order it checks them, the version
// a statement is written in, and what keeps a statement from being saved all follow from it.

#include <string>
#include <string_view>

#include "field_codecs.h"

namespace statement::fields {

// Where a field stands. A field of lines may stand in lines of several kinds.
enum Place : unsigned {
  kHead = 1u << 0,
  kFeeLine = 1u << 1,
  kAmountLine = 1u << 2,
  kLumpSumLine = 1u << 3,
  kAdvance = 1u << 4,
  kInterestLine = 1u << 5,
};
inline constexpr unsigned kEveryLine = kFeeLine | kAmountLine | kLumpSumLine | kInterestLine;

// Where the fields of a line of `kind` stand.
Place PlaceOf(LineKind kind) noexcept;

// Reads the fields of the object (the head, or the line or advance of `at`) into the one `at`
// names, and refuses (Refuse) at the first fault: first the fields that decide which keys it may
// have (the format and the version, a line's kind, after which the line has the fields of its
// kind), then every key is checked against the fields of at.version, then the other fields are
// read in the order of their steps.
void ReadObject(const Json& object, Reading& at);

// Appends the fields of `place` that a file of at.version has, in the order of the table, each
// on a line of its own after `indent` and every one but the last with a comma.
void WriteObject(std::string& out, Place place, const View& at, std::string_view indent);

// The highest version that a value of the object's fields needs; 1 when none needs more.
int ObjectNeeds(Place place, const View& at);

// The first fault that keeps the object from being saved, in the order the reader checks its
// fields; empty when there is none.
std::string ObjectFault(Place place, const View& at);

}  // namespace statement::fields
