#pragma once

// The bytes of the statement file below its fields: strings as JSON writes them, and the test
// for UTF-8 that the reader makes of a whole file and the save check of each text.

#include <cstddef>
#include <string>
#include <string_view>

namespace statement {

// Appends `text` as a JSON string: quotes around it, '"' and '\' escaped, characters below
// U+0020 as \n, \r, \t or \u00XX, U+FEFF as \ufeff; every other byte as it is.
void AppendJsonString(std::string& out, std::string_view text);

// Where the bytes stop being well-formed UTF-8: a stray or missing continuation byte, an
// overlong form, a surrogate, something beyond U+10FFFF; text.size() when they are UTF-8
// throughout.
std::size_t Utf8Length(std::string_view text);

// Whether the bytes are well-formed UTF-8 throughout.
inline bool IsUtf8(std::string_view text) { return Utf8Length(text) == text.size(); }

}  // namespace statement
