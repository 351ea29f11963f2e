#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace statement {

// Writes `bytes` as the file `path`, whole or not at all: they go into a new file beside it,
// which is forced out to the disk and only then takes the place of `path`. Whatever fails on
// the way (creating, writing, a full disk, forcing out, renaming, a killed process) leaves an
// old file at `path` byte for byte as it was and no new file behind.
// Returns an empty text when written, else why not, in German, to follow "Die Datei „…“ wurde
// nicht gespeichert: ", e.g. "der Datenträger ist voll (beim Schreiben); die alte Fassung
// bleibt unverändert". Never throws.
std::string WriteWholeFile(const QString& path, std::string_view bytes) noexcept;

// Why a system call failed with `error` (an errno value), in German: "der Datenträger ist voll".
std::string SystemFault(int error);

}  // namespace statement
