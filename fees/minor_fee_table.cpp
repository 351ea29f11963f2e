#include "fees/minor_fee_table.h"

#include <cmath>

#include "money/amount.h"
#include "money/exact_scale.h"

namespace fees {

std::optional<std::int64_t> FullFeeMinor(const MinorFeeTable& table, double v) noexcept {
  const MinorTier& first = table.rows[0];
  if (!(v > static_cast<double>(first.lower))) return first.base;
  // From 2^96 on every table's fee is far beyond the limit; below it the whole part fits.
  if (!(v < 0x1p96)) return std::nullopt;
  for (std::size_t i = 0; i < table.count; ++i) {
    const MinorTier& tier = table.rows[i];
    // The bounds are whole numbers below 2^53, so comparing them as doubles is exact.
    if (!tier.open && v > static_cast<double>(tier.upper)) continue;
    const double whole = std::floor(v);
    const auto k = static_cast<money::Uint128>(whole);
    const money::Uint128 d = k - static_cast<money::Uint128>(tier.lower);
    const auto step = static_cast<money::Uint128>(tier.step);
    // Multiples of a whole step are whole, so a value with a fraction starts the step after the
    // last one its whole part completes; a whole value starts as many as its distance rounds up.
    const money::Uint128 steps = whole == v ? d / step + (d % step != 0 ? 1 : 0) : d / step + 1;
    const auto limit = static_cast<money::Uint128>(money::kLimitPfennig);
    // So many steps of a nonzero increment pass the limit; fewer, times an increment below
    // 2^50, cannot wrap 128 bits.
    if (tier.increment != 0 && steps >= limit) return std::nullopt;
    const money::Uint128 fee = steps * static_cast<money::Uint128>(tier.increment) +
                               static_cast<money::Uint128>(tier.base);
    if (fee >= limit) return std::nullopt;
    return static_cast<std::int64_t>(fee);
  }
  return std::nullopt;  // unreachable: the top tier is open
}

}  // namespace fees
