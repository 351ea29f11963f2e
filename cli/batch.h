#pragma once

#include <cstdio>

#include "fees/fee_schedule.h"

namespace cli {

// Reads texts from `in`, one per line (LF or CR LF, a last line without one counts), and writes
// one line per input line to `out`: the fee, or an empty line for a rejected text, whose message
// goes to `err` with its line number. Memory stays bounded by the longest line. Returns whether
// every text was accepted.
bool RunBatch(const fees::FeeSchedule& schedule, char separator, std::FILE* in, std::FILE* out,
              std::FILE* err);

}  // namespace cli
