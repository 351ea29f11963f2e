#pragma once

#include <optional>
#include <string>

namespace statement {

// The `format` a Tarifex file names at its top ("tarifex-statement"): the string value of the
// key "format" of the JSON object the file holds, read only as far as that key. Nothing when the
// file cannot be read, is no JSON object up to there, or names no format as a string. Never
// throws; the reader of the file's kind checks everything else.
std::optional<std::string> FileFormat(const std::string& path) noexcept;

}  // namespace statement
