#pragma once

// Powers of five to 128 bits for the reader, worked out by the compiler from exact big integers,
// so no table of constants is shipped that could hold a wrong digit.

#include <array>
#include <cstddef>
#include <cstdint>

namespace convert::detail {

// 5^q = (high * 2^64 + low + e) * 2^exponent with 0 <= e < 1 and the top bit of high set: the
// 128 leading bits, cut off (never rounded up). Exact (e = 0) for 0 <= q <= 55.
struct PowerOfFive {
  std::uint64_t high;
  std::uint64_t low;
  int exponent;
};

inline constexpr int kMinPowerOfFive = -362;
// Up to 5^341 for the writer's subnormals, which it scales by 10^324 to 10^341.
inline constexpr int kMaxPowerOfFive = 341;

namespace powers {

// A whole number in 32-bit limbs, lowest first; large enough for 2^1120 and for 5^341. Written
// for few evaluation steps, as compilers limit those.
struct Big {
  static constexpr int kLimbs = 36;
  std::uint32_t limb[kLimbs] = {};
  int used = 0;  // limbs up to the highest nonzero one

  constexpr int Bits() const {
    if (used == 0) return 0;
    int top = 31;
    while ((limb[used - 1] >> top) == 0) --top;
    return (used - 1) * 32 + top + 1;
  }
  // 32 bits from bit `from` upwards; bits below 0 are zeros.
  constexpr std::uint32_t Word(int from) const {
    std::uint64_t word = 0;
    for (int k = 0; k < 2; ++k) {
      const int index = (from >= 0 ? from / 32 : (from - 31) / 32) + k;
      if (index >= 0 && index < kLimbs) word |= std::uint64_t{limb[index]} << (32 * k);
    }
    const int shift = from >= 0 ? from % 32 : (from % 32 + 32) % 32;
    return static_cast<std::uint32_t>(word >> shift);
  }
  constexpr void TimesFive() {
    std::uint64_t carry = 0;
    for (int i = 0; i < used; ++i) {
      const std::uint64_t t = std::uint64_t{limb[i]} * 5 + carry;
      limb[i] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    if (carry != 0) limb[used++] = static_cast<std::uint32_t>(carry);
  }
  constexpr void DivideByFive() {
    std::uint64_t rest = 0;
    for (int i = used; i-- > 0;) {
      const std::uint64_t t = (rest << 32) | limb[i];
      limb[i] = static_cast<std::uint32_t>(t / 5);
      rest = t % 5;
    }
    while (used > 0 && limb[used - 1] == 0) --used;
  }
  // The 128 leading bits, cut off, and the power of two they stand at.
  constexpr PowerOfFive Leading(int scale) const {
    const int bits = Bits();
    const int from = bits - 128;
    const auto pair = [&](int at) { return (std::uint64_t{Word(at + 32)} << 32) | Word(at); };
    return PowerOfFive{pair(from + 64), pair(from), from - scale};
  }
};

// 2^kScale / 5^n cut off, divided by five n times: a cut-off quotient divided again and cut off
// is the cut-off quotient by the product, so every entry is floor(2^kScale / 5^n) exactly. kScale
// leaves more than 128 bits even at n = 362 (5^362 < 2^841).
inline constexpr int kScale = 1100;

constexpr std::array<PowerOfFive, kMaxPowerOfFive - kMinPowerOfFive + 1> Make() {
  std::array<PowerOfFive, kMaxPowerOfFive - kMinPowerOfFive + 1> table{};
  Big up;
  up.limb[0] = 1;
  up.used = 1;
  for (int q = 0; q <= kMaxPowerOfFive; ++q) {
    table[static_cast<std::size_t>(q - kMinPowerOfFive)] = up.Leading(0);
    up.TimesFive();
  }
  Big down;
  down.limb[kScale / 32] = std::uint32_t{1} << (kScale % 32);
  down.used = kScale / 32 + 1;
  for (int n = 1; n <= -kMinPowerOfFive; ++n) {
    down.DivideByFive();
    table[static_cast<std::size_t>(-n - kMinPowerOfFive)] = down.Leading(kScale);
  }
  return table;
}

}  // namespace powers

inline constexpr std::array<PowerOfFive, kMaxPowerOfFive - kMinPowerOfFive + 1> kPowersOfFive =
    powers::Make();

constexpr const PowerOfFive& PowerOfFiveFor(int q) {
  return kPowersOfFive[static_cast<std::size_t>(q - kMinPowerOfFive)];
}

__extension__ typedef unsigned __int128 Whole128;

// w times the 128 bits of a power of five: the 192-bit product's top 128 bits and the 64 below.
struct ProductWithPower {
  Whole128 top;
  std::uint64_t below;
};

constexpr ProductWithPower TimesPowerOfFive(std::uint64_t w, const PowerOfFive& p) {
  const Whole128 low = Whole128{w} * p.low;
  return {Whole128{w} * p.high + (low >> 64), static_cast<std::uint64_t>(low)};
}

// Spot checks against values worked out by hand: 5^0 = 2^127 * 2^-127; 5^1 = 5 * 2^125 * 2^-125;
// 5^55 fills all 128 bits; 1/5 = 0.CCCC... in binary; 5^-362 = 2^-841 * 1.2...
static_assert(PowerOfFiveFor(0).high == std::uint64_t{1} << 63 && PowerOfFiveFor(0).low == 0 &&
              PowerOfFiveFor(0).exponent == -127);
static_assert(PowerOfFiveFor(1).high == std::uint64_t{5} << 61 && PowerOfFiveFor(1).low == 0 &&
              PowerOfFiveFor(1).exponent == -125);
static_assert(PowerOfFiveFor(-1).high == 0xCCCCCCCCCCCCCCCC &&
              PowerOfFiveFor(-1).low == 0xCCCCCCCCCCCCCCCC && PowerOfFiveFor(-1).exponent == -130);
static_assert(PowerOfFiveFor(27).high == 7450580596923828125ULL << 1 &&
              PowerOfFiveFor(27).low == 0 && PowerOfFiveFor(27).exponent == -65);

}  // namespace convert::detail
