#pragma once

#include <cstdint>
#include <optional>

#include "money/amount.h"

namespace money {

// The conversion rate 1 EUR = 1.95583 DM, as a fraction of whole numbers.
inline constexpr std::int64_t kDmPerEuroNumerator = 195583;
inline constexpr std::int64_t kDmPerEuroDenominator = 100000;

// dm / 1.95583 to the cent, a half away from zero, computed exactly on the double's value;
// nullopt when dm is not finite or 10^15 DM or more in magnitude.
std::optional<Eur> DmToEuro(double dm) noexcept;

// The same for an exact DM amount.
Eur DmToEuro(Dm dm) noexcept;

// The other way: euro × 1.95583 to the Pfennig, a half away from zero, exactly. Every euro
// amount below 10^15 EUR has a DM amount inside 64 bits.
Dm EuroToDm(Eur eur) noexcept;

}  // namespace money
