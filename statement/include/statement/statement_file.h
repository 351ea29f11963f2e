#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "statement/statement.h"

namespace statement {

inline constexpr std::string_view kFormatName = "tarifex-statement";
// The newest version this program reads and writes: the highest that a field of the file or a
// law asks for. A statement is written in the lowest version that holds what it uses, so that a
// file stays in its version, byte for byte, until something of a later one goes into it.
inline constexpr int kFormatVersion = 5;
inline constexpr std::string_view kFileSuffix = ".tarifex";
// The largest file the reader takes, and so the largest the writer writes: a statement is a few
// kilobytes, and a file far larger is no statement and is not loaded whole.
inline constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

// A statement read from a file, or the German message of why it was refused.
struct ReadResult {
  std::optional<Statement> statement;
  std::string fault;  // empty when statement holds
};

// The first fault that keeps a statement from being saved, found by the same checks of each field
// with which the reader refuses a file, in the order the reader makes them: a day that does not
// exist, a separator other than ',' or '.', an unknown item of the fee catalogue, a service period
// that ends before it begins or has an end without a beginning, a text that is not UTF-8. Only
// the fields a file holds are checked: a line is checked for the fields of its kind. Empty when
// there is none.
std::string StatementFault(const Statement& statement);

// Why the service period cannot be: it ends before it begins, or has an end without a beginning;
// empty when it can. One of the faults StatementFault names.
std::string ServicePeriodFault(const Statement& statement);

// The version the statement is written in: the highest version of a field it uses, one that
// holds anything other than its default (a fee line's law counts with the version that first
// names it, LawInfo::fileVersion); 1 when it uses none.
int FormatVersionFor(const Statement& statement);

// The file's bytes: UTF-8 JSON, keys in a fixed order, so equal statements give equal bytes.
// The bytes of a statement with a StatementFault are refused by the reader: save only one without.
std::string StatementToJson(const Statement& statement);

// Reads the bytes of a file; every field is checked. Never throws.
ReadResult StatementFromJson(std::string_view bytes) noexcept;

// Reads a file, `path` as the file system names it (in the window QFile::encodeName of the
// chosen name); a fault names the file ("Die Datei „…“ …"). Only a regular file is read: a
// folder, a pipe or a device is refused at once, without waiting for it. Never throws.
ReadResult ReadStatementFile(const std::string& path) noexcept;

// Saves atomically: the file is replaced whole or not at all. A statement the reader would
// refuse is not saved: one with a StatementFault, or one whose file would be larger than
// kMaxFileBytes. Returns the German message of a failure, naming the file, or nullopt when saved.
// Never throws.
std::optional<std::string> SaveStatementFile(const Statement& statement,
                                             const std::string& path) noexcept;

}  // namespace statement
