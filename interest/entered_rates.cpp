/*
 * Keeps the base rates a user entered in a JSON file in the configuration folder. Reading refuses
 * a file of another format as a whole, but skips unusable rows one by one. Keeping a rate reads
 * the list, replaces the rate of the same day and writes the whole file anew.
 */
#include "interest/entered_rates.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "interest/interest_file.h"
#include "statement/whole_file.h"

namespace interest {

namespace {

using Json = nlohmann::json;

// The file holds a few dozen rows at most; a larger one is none of them.
constexpr std::size_t kMaxRatesBytes = 1024 * 1024;

}  // namespace

// XDG_CONFIG_HOME goes before HOME, and a variable set to nothing counts as unset. The result is
// empty when neither helps; ReadEnteredRates takes that as no rates, KeepEnteredRate as a failure.
std::string EnteredRatesPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && *config != '\0') return std::string(config) + "/tarifex/base-rates.json";
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') {
    return std::string(home) + "/.config/tarifex/base-rates.json";
  }
  return {};
}

std::vector<EnteredRate> ReadEnteredRates(const std::string& path, std::string* fault) noexcept {
  std::vector<EnteredRate> rates;
  try {
    const auto refuse = [&](const std::string& why) {
      if (fault != nullptr) *fault = "Die Datei " + Quoted(path) + " " + why;
      return std::vector<EnteredRate>{};
    };
    if (fault != nullptr) fault->clear();
    std::string bytes;
    std::string why;
    if (path.empty()) return rates;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return rates;
    if (!ReadSmallFile(path, kMaxRatesBytes, bytes, why)) return refuse(why);
    // With exceptions turned off, malformed bytes come back as a discarded value and get the
    // refusal below instead of ending in the catch.
    const Json root = Json::parse(bytes, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("format") ||
        root["format"] != kEnteredRatesFormat) {
      return refuse("enthält keine eingegebenen Basiszinssätze und wird nicht beachtet");
    }
    const auto found = root.find("rates");
    if (found == root.end() || !found->is_array()) return rates;
    for (const Json& row : *found) {
      if (!row.is_object() || !row.contains("ab") || !row["ab"].is_string() ||
          !row.contains("hundertstel") || !row["hundertstel"].is_number_integer()) {
        continue;
      }
      const auto from = money::ParseIsoDate(row["ab"].get<std::string>());
      const std::int64_t hundredths = row["hundertstel"].get<std::int64_t>();
      // The bounds are -100 % and 100 %, checked before the value is narrowed to int. The day is
      // tested on every read, so an entered rate drops out once the table has a value for it.
      if (!from || !MayEnterRateFor(*from) || hundredths < -10'000 || hundredths > 10'000) {
        continue;
      }
      // Of several rows for one day the first wins.
      const bool twice = std::any_of(rates.begin(), rates.end(),
                                     [&](const EnteredRate& r) { return r.from == *from; });
      if (!twice) rates.push_back({*from, static_cast<int>(hundredths)});
    }
    return rates;
  } catch (const std::exception&) {
    return {};
  }
}

// Writes the form ReadEnteredRates takes back; hundredths stay an integer, as it skips a row
// holding 1.27 instead of 127.
std::string EnteredRatesToJson(const std::vector<EnteredRate>& rates) {
  Json array = Json::array();
  for (const EnteredRate& rate : rates) {
    array.push_back(
        Json{{"ab", money::FormatIsoDate(rate.from)}, {"hundertstel", rate.hundredths}});
  }
  Json root = Json::object();
  root["format"] = kEnteredRatesFormat;
  root["version"] = 1;
  root["rates"] = array;
  return root.dump(2) + "\n";
}

std::optional<std::string> KeepEnteredRate(const std::string& path, EnteredRate rate) noexcept {
  try {
    const std::string failed =
        "Der eingegebene Basiszinssatz konnte nicht in " + Quoted(path) + " gespeichert werden: ";
    if (path.empty()) return failed + "es gibt keinen Ordner für Einstellungen (HOME fehlt)";
    std::vector<EnteredRate> rates = ReadEnteredRates(path);
    // The old rate has to go before the new one is appended: with both in the file, the next read
    // would keep the old one.
    std::erase_if(rates, [&](const EnteredRate& r) { return r.from == rate.from; });
    rates.push_back(rate);
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // The error is not looked at here: without the folder the write below fails, and its message
    // is returned.
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    if (std::string fault = statement::WriteWholeFile(path, EnteredRatesToJson(rates));
        !fault.empty()) {
      return failed + fault;
    }
    return std::nullopt;
  } catch (const std::exception&) {
    return "Zu wenig Speicher zum Speichern des Basiszinssatzes";
  }
}

}  // namespace interest
