#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "interest/interest.h"

namespace interest {

inline constexpr std::string_view kFileFormat = "tarifex-interest";
// The newest version this program reads and writes.
inline constexpr int kFileVersion = 1;
inline constexpr std::string_view kFileSuffix = ".tarifex-zinsen";
// A claim with a thousand payments is some 60 KiB; a file far larger is none and is not read.
inline constexpr std::size_t kMaxFileBytes = 1024 * 1024;

// A claim read from a file, or the German message of why it was refused.
struct ClaimRead {
  std::optional<Claim> claim;
  std::string fault;  // empty when claim holds
};

// The file's bytes: UTF-8 JSON, keys in a fixed order, amounts in cents as "1234.56", so that
// equal claims give equal bytes. The base rates the user entered are not part of a claim's file:
// they are kept for every claim in the file of entered rates (entered_rates.h).
std::string ClaimToJson(const Claim& claim);

// Reads the bytes of a file: every field is checked, an unknown or repeated field, a day that
// does not exist, an amount that is no amount of cents and a version newer than kFileVersion are
// refused. Never throws.
ClaimRead ClaimFromJson(std::string_view bytes) noexcept;

// Reads the file at `path` (as the file system names it); a fault names the file ("Die Datei
// „…“ …"). Only a regular file of at most kMaxFileBytes is read. Never throws.
ClaimRead ReadClaimFile(const std::string& path) noexcept;

// Saves the claim whole or not at all (statement::WriteWholeFile). Returns the German message of
// a failure, naming the file, or nullopt when saved. Never throws.
std::optional<std::string> SaveClaimFile(const Claim& claim, const std::string& path) noexcept;

// Reads a regular file of at most `limit` bytes whole into `bytes`; else false, and `fault` says
// why, in German, to follow "Die Datei „…“ ": "gibt es nicht", "ist größer als 1 MiB". Shared by
// the readers of the interest files.
bool ReadSmallFile(const std::string& path, std::size_t limit, std::string& bytes,
                   std::string& fault) noexcept;

// The text in German quotes: „text“.
std::string Quoted(std::string_view text);

}  // namespace interest
