#pragma once

#include <QByteArray>
#include <QString>
#include <string_view>

// File names as the file system has them: bytes, mostly UTF-8. QFile::decodeName puts U+FFFD for
// a byte that is not UTF-8, and the name then leads nowhere. Here such a byte is kept in the text
// as a lone surrogate U+DC80..U+DCFF (which no UTF-8 name holds), so a name goes from bytes to
// text and back unchanged.

// The name of the file whose name is `bytes`.
QString NameFromNative(std::string_view bytes);
// The bytes of the file name `name`: the inverse of NameFromNative.
QByteArray NativeName(const QString& name);
// Whether the character at `i` of `name` is a kept byte, and whether `name` holds one.
bool IsKeptByte(const QString& name, qsizetype i);
bool KeepsBytes(const QString& name);
// `name` made absolute against the current folder, without going through QFileInfo, which
// loses the kept bytes of a relative name.
QString AbsoluteName(const QString& name);
// `name` to show, each kept byte as "\xe4": "R\xe4.tarifex".
QString ShownName(const QString& name);
// A message of the core, UTF-8 that may quote a file name as its bytes, to show; a byte that is
// not UTF-8 as "\xe4".
QString ShownText(std::string_view text);
