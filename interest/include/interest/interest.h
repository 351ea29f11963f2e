#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "interest/base_rates.h"
#include "money/date.h"

namespace interest {

// Why a claim bears interest, which picks its rate on each day.
enum class Kind {
  kDefault,         // Verzugszinsen, § 288 BGB
  kLitigation,      // Prozesszinsen from Rechtshängigkeit, § 291 BGB: the rates of § 288
  kFixedCosts,      // fixed costs from the receipt of the application, § 104 Abs. 1 S. 2 ZPO
  kContractRate,    // a fixed rate agreed or awarded
  kBasePlusPoints,  // the base rate in force on each day plus a number of points
};

// Who of the parties is a consumer; it picks the rate of an Entgeltforderung and the lump sum.
enum class Consumer { kNone, kCreditor, kDebtor };

// The two readings of the change of the rate on fixed costs on 1.10.2001, for costs whose
// fixing was applied for before that day: the new rate only for applications from 1.10.2001 on
// (kByApplicationDay), or for every day from 1.10.2001 on (kByInterestDay).
enum class CostsReading { kUnset, kByApplicationDay, kByInterestDay };

// How the days of a period are counted and what year they are divided by. First and last day
// count in each.
enum class DayCount {
  kActualActual,  // each day in the year it lies in, 365 or 366
  kActual365,     // each day a 365th of a year
  kThirty360,     // every month 30 days, the year 360
};

// What a payment settles first.
enum class PaymentOrder {
  kCostsInterestPrincipal,  // § 367 Abs. 1 BGB
  kCostsPrincipalInterest,  // consumer loans, § 497 Abs. 3 BGB
};

// An exact amount: a whole multiple of 1/kDenominator cent, so that every period's amount is
// held without rounding under every day count. 128 bits hold the interest of the largest
// principal (kLimitPfennig) at 100 % over thousands of years.
struct Exact {
  __extension__ __int128 numerator = 0;
  friend constexpr bool operator==(const Exact&, const Exact&) = default;
};
// 10000 for a rate in hundredths of a percent, times a multiple of 360, 365 and 366.
inline constexpr std::int64_t kYearLcm = 1'603'080;
inline constexpr std::int64_t kDenominator = 10'000 * kYearLcm;

// The exact amount to the cent, a half away from zero (a half up for interest owed).
__extension__ __int128 RoundToCents(Exact amount);

// The exact amount with `decimals` (2 to 6) places of the currency unit, a half away from zero,
// with the separator and thousands marks when `grouped`: "15,0441".
std::string FormatExact(Exact amount, int decimals, char separator, bool grouped);

// A payment the debtor made on a day, in cents.
struct Payment {
  money::Date day;
  std::int64_t cents = 0;
};

// A claim and what its interest depends on. Amounts in cents of one currency.
struct Claim {
  std::int64_t principal = 0;
  std::int64_t costs = 0;  // costs that bear no interest, settled first by a payment
  Kind kind = Kind::kDefault;
  money::Date due;       // the day the claim fell due; for fixed costs the day of the application
  money::Date arose;     // the day the obligation arose
  bool entgelt = false;  // an Entgeltforderung (a claim for payment for goods or services)
  Consumer consumer = Consumer::kNone;
  int rate =
      0;  // hundredths of a percent: the rate of kContractRate, the points of kBasePlusPoints
  CostsReading reading = CostsReading::kUnset;
  money::Date from;               // the first day of interest, counted
  money::Date to;                 // the last day of interest, counted
  std::vector<Payment> payments;  // any order; each in [from, to]
  DayCount dayCount = DayCount::kActualActual;
  PaymentOrder order = PaymentOrder::kCostsInterestPrincipal;
  bool paymentDayBearsInterest = true;  // the principal paid still bears interest on its day
  std::vector<EnteredRate> entered;     // base rates for change days the tables lack
};

// A span of days at one rate on one principal.
struct Period {
  money::Date from;
  money::Date to;
  int days = 0;       // as the day count counts them
  int yearDays = 0;   // 360, 365 or 366
  int rate = 0;       // hundredths of a percent a year
  std::string basis;  // the provision the rate comes from
  // Where the rate is the base rate plus points: the base rate, its law and first day, and the
  // points, all in hundredths.
  std::optional<int> baseRate;
  BaseRateLaw baseLaw = BaseRateLaw::kBgb247;
  money::Date baseFrom;
  int points = 0;
  bool enteredRate = false;  // the base rate is the user's
  std::int64_t principal = 0;
  Exact amount;  // principal × rate × days / yearDays, unrounded
};

// How a payment was applied.
struct PaymentLine {
  Payment payment;
  std::int64_t toCosts = 0;
  std::int64_t toInterest = 0;
  std::int64_t toPrincipal = 0;
  std::int64_t surplus = 0;  // more than everything owed
};

// Why a claim could not be worked out, in German; `missingRate` names the change day whose base
// rate is needed when that is the reason.
struct Fault {
  std::string message;
  std::optional<money::Date> missingRate;
};

struct Result {
  std::optional<Fault> fault;  // when set, nothing else holds
  std::vector<Period> periods;
  std::vector<PaymentLine> payments;
  std::int64_t interest = 0;      // all interest from `from` to `to`, in cents
  std::int64_t interestPaid = 0;  // what the payments settled of it
  std::int64_t principalOpen = 0;
  std::int64_t costsOpen = 0;
  std::optional<std::int64_t> lumpSum;  // § 288 Abs. 5 BGB, in cents, where it applies
  // The interest of the day after `to` on the open principal, and its rate; none when that
  // day's rate is not known.
  std::optional<Exact> perDiem;
  money::Date perDiemFrom;  // the day after `to`
  int perDiemRate = 0;
  std::string dayCount;            // the convention, as every result states it
  std::vector<std::string> notes;  // what the reader must know about the rates used
  std::int64_t InterestOpen() const { return interest - interestPaid; }
};

// A rate or points as typed: an optional "-", at most four digits, and at most two decimals
// after `separator`; in hundredths ("2,5" -> 250, "-1" -> -100). None for any other text.
std::optional<int> ParseHundredths(std::string_view text, char separator);

// The German name of a day count, as results state it.
std::string DayCountText(DayCount dayCount);

// A rate in hundredths of a percent with two decimals: 257 -> "2,57", -88 -> "-0,88".
std::string FormatRate(int hundredths, char separator);

// Points without the decimals a whole number needs: 500 -> "5", 250 -> "2,5".
std::string FormatPoints(int hundredths, char separator);

// How a period's rate is made up, for every form of the result: "4,00 %" or
// "Basiszinssatz 2,57 % (§ 247 BGB ab 01.01.2002) + 5 Prozentpunkte = 7,57 %", with
// "eingegeben" after a base rate the user entered.
std::string RateText(const Period& period, char separator);

// The rate of `claim` on `day`, or the fault why it has none; `basis` and `entered` tell where it
// comes from.
struct RateOnDay {
  int hundredths = 0;
  std::string basis;
  std::optional<BaseRateOnDay> base;  // where the rate is the base rate plus points
  int points = 0;
  std::optional<Fault> fault;
};
RateOnDay RateOn(const Claim& claim, money::Date day);

// The interest of the claim: the periods split at every change of the rate, of the principal
// and (actual/actual) of the year; payments applied in the claim's order, the interest owed at a
// payment rounded to the cent before it is settled; never any interest on interest.
Result Compute(const Claim& claim);

}  // namespace interest
