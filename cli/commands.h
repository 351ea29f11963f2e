#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "fees/schedule_catalog.h"

namespace cli {

// Exit status of a wrong command line.
inline constexpr int kUsageError = 2;

// The usage lines, in the form help2man reads the manual page's synopsis from.
inline constexpr std::string_view kUsage =
    "Usage: tarifex-cli {kosto|brago|gkg} [--rate RATE] [--eur] [TEXT...]\n"
    "  or:  tarifex-cli table {kosto|brago|gkg} [UPTO]\n"
    "  or:  tarifex-cli eur [AMOUNT...]\n"
    "  or:  tarifex-cli statement [--tsv] FILE\n";

// The most rows `table` prints; a longer table is a usage error.
inline constexpr std::uint64_t kMaxTableRows = 100'000;

// What a command works on: its arguments after the command word, the regional decimal
// separator and the standard streams.
struct Invocation {
  std::span<const char* const> args;
  char separator;
  int in;
  int out;
  int err;
};

// Each command returns its exit status: 0, 1 when a text was rejected, 2 for a usage error
// (its message and the usage on `err`), 3 when a stream failed.

// SCHEDULE [--rate RATE] [--eur] [TEXT...]: the options only directly after the schedule, so
// that every text keeps the meaning it has without them. Without TEXT, a batch from `in`.
int RunScheduleCommand(const fees::NamedSchedule& named, const Invocation& call);

// table SCHEDULE [UPTO]: "BOUND<TAB>FEE" per row whose bound is at most UPTO (default
// 1000000), both in the general format.
int RunTableCommand(const Invocation& call);

// eur [AMOUNT...]: each DM amount in euro; without AMOUNT, a batch from `in`.
int RunEuroCommand(const Invocation& call);

// Writes "tarifex-cli: <message>\n" and the usage to `err`; returns kUsageError.
int UsageError(int err, std::string_view message);

}  // namespace cli
