#pragma once

#include <cstdint>
#include <optional>

namespace money {

__extension__ typedef unsigned __int128 Uint128;

enum class Rounding {
  kHalfAwayFromZero,  // to the nearest unit, a half away from zero
  kAwayFromZero,      // any remainder adds a unit
};

// x × p / q in whole units, worked out exactly on the double's value and rounded once, with the
// sign of x; nullopt when x is not finite or the result reaches `limit` units in magnitude.
// Holds for p < 2^72, 0 < q, limit × q < 2^127, limit >= 1.
std::optional<std::int64_t> ScaleExactly(double x, Uint128 p, Uint128 q, Rounding rounding,
                                         std::int64_t limit) noexcept;

}  // namespace money
