#include "fees/printed_rows.h"

namespace fees {

std::optional<std::int64_t> PrintedFeeMinor(const PrintedRows& p, double v) noexcept {
  // The bounds are whole numbers far below 2^53, so comparing them as doubles is exact.
  if (p.rows.empty() || !(v > static_cast<double>(p.above))) return std::nullopt;
  for (const PrintedFeeRow& row : p.rows) {
    if (v <= static_cast<double>(row.upto)) return row.fee;
  }
  return p.beyond;
}

}  // namespace fees
