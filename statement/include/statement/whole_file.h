#pragma once

#include <string>
#include <string_view>

namespace statement {

// Writes `bytes` as the file `path` (its name as the file system has it, a relative one from the
// current folder), whole or not at all: they go into a new file beside it, which is forced out to
// the disk and only then takes the place of `path`. Whatever fails on the way (creating, writing,
// a full disk, forcing out, renaming) leaves an old file at `path` byte for byte as it was and no
// new file behind. A killed process leaves the old file too; where the file system has no unnamed
// files (or in the instant between naming and renaming) also its new file, under the hidden name
// ".<name>.~…", which the next write of the same path removes once no write can own it. A file
// replaced keeps its permissions; a symbolic link stays one, and the file it leads to is replaced.
// Returns an empty text when written, else why not, in German, to follow "Die Datei „…“ wurde
// nicht gespeichert: ", e.g. "auf dem Gerät ist kein Speicherplatz mehr verfügbar (beim
// Schreiben); die alte Fassung bleibt unverändert". Never throws.
std::string WriteWholeFile(const std::string& path, std::string_view bytes) noexcept;

// Why a system call failed with `error` (an errno value), in German, as it stands inside a
// sentence: "auf dem Gerät ist kein Speicherplatz mehr verfügbar"; an error without a text of its
// own by its number and name, "Systemfehler 132 (ERFKILL)". The one table of these texts, for
// every file the programs write and for tarifex-cli's streams.
std::string SystemFault(int error);

}  // namespace statement
