#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "interest/base_rates.h"

namespace interest {

// What names the file of entered base rates, so that no other JSON is read as one.
inline constexpr std::string_view kEnteredRatesFormat = "tarifex-basiszins";

// Where the base rates the user entered are kept, for the window and tarifex-cli alike:
// $XDG_CONFIG_HOME/tarifex/base-rates.json, or ~/.config/tarifex/base-rates.json where
// XDG_CONFIG_HOME is unset or empty; empty when neither it nor HOME is set.
std::string EnteredRatesPath();

// The rates of the file at `path`. No file gives none. A row that is no rate, one for a day that
// takes none (MayEnterRateFor: Tarifex knows its rate by now) and a second row for a day are
// left out, so that a rate Tarifex has learnt since always wins over the one entered. A file
// that is none of entered rates gives none, and `fault` (when given) says so in German, naming
// it. Never throws.
std::vector<EnteredRate> ReadEnteredRates(const std::string& path,
                                          std::string* fault = nullptr) noexcept;

// The file's bytes: the format, version 1 and the rates as rows of "ab" (the change day,
// YYYY-MM-DD) and "hundertstel" (the rate in hundredths of a percent), in the order given.
std::string EnteredRatesToJson(const std::vector<EnteredRate>& rates);

// Keeps `rate` in the file at `path`, in place of one entered before for its day, the file
// written whole or not at all. Returns the German message of a failure, or nullopt. Never throws.
std::optional<std::string> KeepEnteredRate(const std::string& path, EnteredRate rate) noexcept;

}  // namespace interest
