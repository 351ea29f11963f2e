/*
 * Works out the interest on a claim exactly and shows how it came about. Compute checks the claim,
 * cuts its span at the days on which rate, principal or year may change, and walks the pieces in
 * order of date, asking RateOn for the rate on the first day of each. Amounts gather as 128-bit
 * fractions of a cent and are rounded when a payment is applied and once more at the end. A
 * payment has to be applied before the piece it affects is priced, since that piece reads the
 * principal still open. The same RateOn later gives the rate for the day after the end, and the
 * formatting functions turn rates and amounts into text.
 */
#include "interest/interest.h"

#include <algorithm>
#include <string_view>

#include "money/amount.h"

namespace interest {
namespace {

__extension__ typedef __int128 Int128;

// Days since 1 March of the year 0 of the proleptic Gregorian calendar, for differences only.
int DayNumber(money::Date date) {
  // January and February belong to the year before, so the leap day falls at the end of the
  // shifted year and needs no case of its own. For 1 January 2002 y is 2001, mp is 10 and doy is
  // (1530 + 2) / 5 + 1 - 1 = 306. The truncating divisions are right as long as y is not negative.
  const int y = date.month <= 2 ? date.year - 1 : date.year;
  const int era = y / 400;
  const int yoe = y - era * 400;
  const int mp = (date.month + 9) % 12;
  const int doy = (153 * mp + 2) / 5 + date.day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe;
}

money::Date DayAfter(money::Date d) {
  if (d.day < money::DaysInMonth(d.year, d.month)) return {d.year, d.month, d.day + 1};
  if (d.month < 12) return {d.year, d.month + 1, 1};
  return {d.year + 1, 1, 1};
}

// Days of [from, to] as 30/360 counts them: the 31st and the last day of February count as the
// 30th, so that every month has 30 days and the parts of a split period add up.
int Days360(money::Date from, money::Date to) {
  const auto day30 = [](money::Date d) {
    if (d.month == 2 && d.day == money::DaysInMonth(d.year, 2)) return 30;
    return std::min(d.day, 30);
  };
  return (to.year - from.year) * 360 + (to.month - from.month) * 30 + day30(to) - day30(from) + 1;
}

// The caller passes the year of a period's first day. Under actual/actual that is enough because
// SplitDays cuts at each 1 January, so no period reaches into a second year with another length.
int YearDays(DayCount count, int year) {
  switch (count) {
    case DayCount::kActualActual:
      return money::IsLeapYear(year) ? 366 : 365;
    case DayCount::kActual365:
      return 365;
    case DayCount::kThirty360:
      return 360;
  }
  return 365;
}

int CountDays(DayCount count, money::Date from, money::Date to) {
  if (count == DayCount::kThirty360) return Days360(from, to);
  // The + 1 counts both ends, so a period from and to the same day has one day.
  return DayNumber(to) - DayNumber(from) + 1;
}

// The rate is in hundredths of a percent, so the interest in cents is principal * rate * days /
// (10000 * yearDays). Widening by kYearLcm / yearDays puts it over kDenominator without a
// remainder, as 360, 365 and 366 all divide kYearLcm. 100000 cents at 500 for 73 of 365 days give
// 100000 * 500 * 73 * 4392, which is 1000 cents. The principal is widened first so that the whole
// product is formed in 128 bits.
Exact InterestOf(std::int64_t principal, int rate, int days, int yearDays) {
  return {Int128{principal} * rate * days * (kYearLcm / yearDays)};
}

std::string Points(int hundredths) { return FormatPoints(hundredths, ','); }

// A fixed rate and its provision.
RateOnDay Fixed(int hundredths, std::string basis) {
  RateOnDay rate;
  rate.hundredths = hundredths;
  rate.basis = std::move(basis);
  return rate;
}

// The change of the rate on fixed costs, and the first day the § 288 of 1.5.2000 governs.
constexpr money::Date kCostsChange{2001, 10, 1};
constexpr money::Date kNewDefaultRule{2000, 5, 1};
// This day and the next are compared with the day the obligation arose, whereas kNewDefaultRule is
// compared with the day the claim fell due. This one is also compared with the day of interest, to
// choose the provision named.
constexpr money::Date kSchuldrechtsreform{2002, 1, 1};
constexpr money::Date kLateMoneyDirective{2014, 7, 29};

// Limits of what the computation takes: a rate or points of at most 100 % either way.
constexpr int kMaxRate = 10'000;

Fault Refused(std::string message) { return Fault{std::move(message), std::nullopt}; }

// The base rate plus points on `day`, or why it is not known.
RateOnDay BasePlus(const Claim& claim, money::Date day, int points, std::string basis) {
  RateOnDay rate;
  rate.basis = std::move(basis);
  rate.points = points;
  // Tested before the lookup. This fault carries no missing change day, so it does not ask the
  // user for a rate.
  if (day < kDuegFirstDay) {
    rate.fault = Refused(
        "Vor dem 1.1.1999 galt als Basiszinssatz der Diskontsatz der Deutschen "
        "Bundesbank; seine Werte sind in Tarifex nicht hinterlegt, so dass Zinsen "
        "über dem Basiszinssatz für Tage vor 1999 nicht berechnet werden");
    return rate;
  }
  const BaseRateOnDay base = BaseRateOn(day, claim.entered);
  // A missing rate has two causes, told apart by `row`: a null row means the day lies beyond the
  // end of the table, a row without a known rate means no source was found. Either way the fault
  // carries base.from, the change day for which a rate has to be entered.
  if (!base.known) {
    const std::string from = money::FormatGermanDate(base.from);
    std::string message = "Der Basiszinssatz (" + std::string(BaseRateLawName(base.law)) + ") ab " +
                          from + " ist in Tarifex nicht hinterlegt";
    if (base.row == nullptr) {
      message += " (die Tabelle endet mit dem Satz ab " +
                 money::FormatGermanDate(BaseRateRows(base.law).back().from) + ")";
    } else {
      message += " (keine Quelle gefunden)";
    }
    message += "; Zinsen ab dem " + money::FormatGermanDate(day) +
               " werden erst mit einem eingegebenen Satz für diesen Zeitraum berechnet";
    rate.fault = Fault{std::move(message), base.from};
    return rate;
  }
  rate.base = base;
  // Both parts are hundredths, so a base rate of 257 with 500 points gives 757. The sum may be
  // negative when the base rate or the points are.
  rate.hundredths = base.hundredths + points;
  return rate;
}

// The rate of § 288 BGB for the claim on `day`; `prefix` names § 291 where it refers here.
RateOnDay DefaultRate(const Claim& claim, money::Date day, std::string_view prefix) {
  const std::string p(prefix);
  // The order of the tests matters: a claim due before 1.5.2000 keeps 4 % for all its days,
  // whatever happens to the base rate later. The tests below sort by the day the obligation arose
  // and can assume a later due day.
  if (claim.due < kNewDefaultRule) {
    return Fixed(400, p + "§ 288 Abs. 1 BGB a. F. mit § 246 BGB (fällig vor dem 1.5.2000)");
  }
  if (claim.arose < kSchuldrechtsreform) {
    // Both branches give the base rate plus 5 points; just the provision named differs. The
    // differing text makes SameLine start a new line at 1.1.2002.
    if (day < kSchuldrechtsreform) {
      return BasePlus(claim, day, 500, p + "§ 288 Abs. 1 S. 1 BGB i. d. F. vom 1.5.2000");
    }
    return BasePlus(claim, day, 500,
                    p + "§ 288 Abs. 1 S. 1 BGB i. d. F. vom 1.5.2000, Art. 229 § 7 EGBGB");
  }
  // The higher points need an Entgeltforderung and no consumer on either side; a consumer as
  // creditor rules them out just as one as debtor does. They are 8 for an obligation that arose
  // before 29.7.2014 and 9 from that day on.
  const bool business = claim.entgelt && claim.consumer == Consumer::kNone;
  if (claim.arose < kLateMoneyDirective) {
    if (business) return BasePlus(claim, day, 800, p + "§ 288 Abs. 2 BGB i. d. F. bis 28.7.2014");
    return BasePlus(claim, day, 500, p + "§ 288 Abs. 1 S. 2 BGB");
  }
  if (business) return BasePlus(claim, day, 900, p + "§ 288 Abs. 2 BGB");
  return BasePlus(claim, day, 500, p + "§ 288 Abs. 1 S. 2 BGB");
}

RateOnDay CostsRate(const Claim& claim, money::Date day) {
  if (day < kCostsChange) return Fixed(400, "§ 104 Abs. 1 S. 2 ZPO a. F.");
  // `due` holds the day of the application here. The reading is consulted just for applications
  // before 1.10.2001 and days from then on, so a claim whose interest ends earlier can be computed
  // with the reading unset.
  if (claim.due < kCostsChange) {
    switch (claim.reading) {
      case CostsReading::kByApplicationDay:
        return Fixed(400, "§ 104 Abs. 1 S. 2 ZPO a. F., Antrag vor dem 1.10.2001");
      case CostsReading::kByInterestDay:
        return BasePlus(claim, day, 500, "§ 104 Abs. 1 S. 2 ZPO i. d. F. vom 1.10.2001");
      // Without a choice there is no rate. For a day inside the claim this ends Compute with the
      // fault; for the day after its end it becomes a note.
      case CostsReading::kUnset: {
        RateOnDay rate;
        rate.fault = Refused(
            "Ob Kosten, deren Festsetzung vor dem 1.10.2001 beantragt wurde, ab dem 1.10.2001 mit "
            "5 Prozentpunkten über dem Basiszinssatz oder weiter mit 4 % zu verzinsen sind, ist "
            "streitig; eine der beiden Lesarten muss gewählt werden");
        return rate;
      }
    }
  }
  return BasePlus(claim, day, 500, "§ 104 Abs. 1 S. 2 ZPO");
}

// Returns the first reason to refuse the claim, or nullopt. Compute relies on it for valid and
// ordered days, positive payments inside the span and amounts small enough for the arithmetic.
// `due` and `arose` must be valid dates even for the kinds whose rate does not depend on them.
std::optional<Fault> CheckClaim(const Claim& c) {
  const auto valid = [](money::Date d) { return money::IsValidDate(d); };
  if (!valid(c.from) || !valid(c.to) || !valid(c.due) || !valid(c.arose)) {
    return Refused("Ein Tag der Forderung ist kein gültiges Datum");
  }
  if (c.to < c.from) return Refused("Der letzte Zinstag liegt vor dem ersten");
  // Compute also needs the day after `to`. With 9998 as the last year allowed, that day is
  // 1.1.9999 at the latest.
  if (c.to.year >= 9999) return Refused("Zinsen bis in das Jahr 9999 werden nicht berechnet");
  if (c.principal < 0 || c.principal >= money::kLimitPfennig || c.costs < 0 ||
      c.costs >= money::kLimitPfennig) {
    return Refused("Hauptforderung und Kosten müssen mindestens 0 und kleiner als 10^15 sein");
  }
  const bool statutory =
      c.kind == Kind::kDefault || c.kind == Kind::kLitigation || c.kind == Kind::kFixedCosts;
  if (statutory) {
    // Together with the next test this gives arose <= due <= from, the order DefaultRate and
    // CostsRate build on.
    if (c.due < c.arose)
      return Refused("Die Forderung wird vor dem Tag fällig, an dem sie entsteht");
    if (c.from < c.due) {
      return Refused(c.kind == Kind::kFixedCosts
                         ? "Zinsen auf festgesetzte Kosten laufen erst ab dem Eingang des Antrags"
                         : "Der erste Zinstag liegt vor der Fälligkeit");
    }
  }
  if (c.kind == Kind::kContractRate && (c.rate < 0 || c.rate > kMaxRate)) {
    return Refused("Der Zinssatz muss zwischen 0 und 100 % liegen");
  }
  if (c.kind == Kind::kBasePlusPoints && (c.rate < -kMaxRate || c.rate > kMaxRate)) {
    return Refused("Die Prozentpunkte über dem Basiszinssatz müssen zwischen -100 und 100 liegen");
  }
  for (std::size_t i = 0; i < c.entered.size(); ++i) {
    const EnteredRate& e = c.entered[i];
    const std::string day = money::IsValidDate(e.from) ? money::FormatGermanDate(e.from) : "?";
    // Validity is tested first, so MayEnterRateFor sees real dates. The text for an invalid one
    // shows "?" in place of the day.
    if (!money::IsValidDate(e.from) || !MayEnterRateFor(e.from)) {
      return Refused("Für den " + day +
                     " kann kein Basiszinssatz eingegeben werden: Tarifex kennt den Satz dieses "
                     "Tages, oder an ihm ändert sich der Basiszinssatz nicht");
    }
    if (e.hundredths < -kMaxRate || e.hundredths > kMaxRate) {
      return Refused("Der eingegebene Basiszinssatz ab " + day +
                     " muss zwischen -100 und 100 % liegen");
    }
    // Two rates for one change day are refused even when they are equal, so there is never a
    // choice between them. Comparing with the earlier entries finds each pair once and names the
    // day of the later one.
    for (std::size_t j = 0; j < i; ++j) {
      if (c.entered[j].from == e.from) {
        return Refused("Der Basiszinssatz ab " + day + " ist zweimal eingegeben");
      }
    }
  }
  for (const Payment& payment : c.payments) {
    if (!valid(payment.day)) return Refused("Ein Zahlungstag ist kein gültiges Datum");
    // A payment outside the span would have no period to end, so it is refused rather than moved
    // or ignored.
    if (payment.day < c.from || c.to < payment.day) {
      return Refused("Die Zahlung vom " + money::FormatGermanDate(payment.day) +
                     " liegt nicht zwischen dem ersten und dem letzten Zinstag");
    }
    if (payment.cents <= 0 || payment.cents >= money::kLimitPfennig) {
      return Refused("Die Zahlung vom " + money::FormatGermanDate(payment.day) +
                     " muss größer als 0 und kleiner als 10^15 sein");
    }
  }
  return std::nullopt;
}

// The days a period ends before: every day on which the rate, the principal or the year may
// change, inside (from, to].
std::vector<money::Date> SplitDays(const Claim& c, const std::vector<Payment>& payments) {
  std::vector<money::Date> days;
  // These days are added without asking whether the rate really changes on them. A needless cut
  // does no harm, since Compute joins neighbouring pieces that SameLine finds alike; a missing one
  // would let the rate of a piece's first day run on too long. 1 January also serves as the change
  // of the year.
  for (int year = c.from.year; year <= c.to.year; ++year) {
    for (const int month : {1, 5, 7, 9}) days.push_back({year, month, 1});
  }
  days.push_back(kCostsChange);
  for (const Payment& payment : payments) {
    // The cut falls on the first day that bears interest on the reduced principal: the day after
    // the payment, or the payment day itself when that day bears no more interest.
    days.push_back(c.paymentDayBearsInterest ? DayAfter(payment.day) : payment.day);
  }
  // A cut on `from` would make an empty first piece, and one after `to` would run past the end.
  // Payments whose cut is dropped here are still applied, by the first or the last call of
  // applyPaymentsBefore.
  std::erase_if(days, [&](money::Date d) { return !(c.from < d) || c.to < d; });
  std::sort(days.begin(), days.end());
  // unique removes neighbouring duplicates only, hence the sort before it. A day left in twice
  // would produce a piece of zero days.
  days.erase(std::unique(days.begin(), days.end()), days.end());
  return days;
}

// Tells whether two neighbouring pieces may be shown as one line. Equal base rates with different
// first days stay apart, because the line names that day. Under actual/actual a line may not cross
// a year, as its yearDays would be wrong for part of it; under the other counts yearDays is the
// same in all years.
bool SameLine(const Period& a, const Period& b, DayCount count) {
  return a.rate == b.rate && a.basis == b.basis && a.baseRate == b.baseRate &&
         a.baseFrom == b.baseFrom && a.principal == b.principal &&
         (count != DayCount::kActualActual || a.from.year == b.from.year);
}

// Compute meets the same rate in several pieces, so equal notes are dropped. The rest keep the
// order in which they first came up.
void AddNote(std::vector<std::string>& notes, std::string note) {
  if (std::find(notes.begin(), notes.end(), note) == notes.end()) notes.push_back(std::move(note));
}

}  // namespace

__extension__ __int128 RoundToCents(Exact amount) {
  const Int128 n = amount.numerator;
  // Integer division cuts toward zero, so half a cent is added to the magnitude and the sign put
  // back afterwards. Exactly minus half a cent thus becomes -1 and not 0.
  const Int128 magnitude = n < 0 ? -n : n;
  const Int128 cents = (magnitude + kDenominator / 2) / kDenominator;
  return n < 0 ? -cents : cents;
}

std::string FormatExact(Exact amount, int decimals, char separator, bool grouped) {
  decimals = std::clamp(decimals, 2, 6);
  Int128 scale = 1;
  // The numerator counts cents, which already are two decimals, so the scale covers just the
  // places beyond them. With 4 decimals, 1504.41 cents become 150441 units, split below into the
  // whole part 15 and the fraction 0441.
  for (int i = 2; i < decimals; ++i) scale *= 10;
  const Int128 n = amount.numerator < 0 ? -amount.numerator : amount.numerator;
  const Int128 units = (n * scale + kDenominator / 2) / kDenominator;
  Int128 whole = units;
  for (int i = 0; i < decimals; ++i) whole /= 10;
  std::string digits;
  // The test for empty digits makes the loop run once for a whole part of zero, which gives "0"
  // rather than nothing.
  for (Int128 w = whole; digits.empty() || w > 0; w /= 10) {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(w % 10)));
  }
  if (grouped) {
    std::string marked;
    const char mark = separator == ',' ? '.' : ',';
    for (std::size_t i = 0; i < digits.size(); ++i) {
      // A mark goes where the number of digits still to come is a multiple of three: 1234567 gets
      // one before the 2 and one before the 5.
      if (i > 0 && (digits.size() - i) % 3 == 0) marked += mark;
      marked += digits[i];
    }
    digits = marked;
  }
  std::string fraction(static_cast<std::size_t>(decimals), '0');
  Int128 rest = units;
  for (int i = decimals - 1; i >= 0; --i) {
    fraction[static_cast<std::size_t>(i)] = static_cast<char>('0' + static_cast<int>(rest % 10));
    rest /= 10;
  }
  // The sign is left out when the amount rounds to zero, so "-0,00" does not appear.
  return (amount.numerator < 0 && units != 0 ? "-" : "") + digits + separator + fraction;
}

std::string DayCountText(DayCount dayCount) {
  switch (dayCount) {
    case DayCount::kActualActual:
      return "Zinstage taggenau, jeder Tag im Jahr, in dem er liegt (365 oder 366 Tage; act/act), "
             "erster und letzter Tag mitgezählt";
    case DayCount::kActual365:
      return "Zinstage taggenau, das Jahr zu 365 Tagen (act/365), erster und letzter Tag "
             "mitgezählt";
    case DayCount::kThirty360:
      return "der Monat zu 30 Tagen, das Jahr zu 360 Tagen (30/360), erster und letzter Tag "
             "mitgezählt";
  }
  return "";
}

std::string FormatRate(int hundredths, char separator) {
  return money::FormatMinor(hundredths, separator);
}

std::string FormatPoints(int hundredths, char separator) {
  std::string text = money::FormatMinor(hundredths, separator);
  // Three characters go because the separator is dropped along with the two zeros. A lone trailing
  // zero is cut on the next line, and 225 keeps both decimals.
  if (text.ends_with("00")) return text.substr(0, text.size() - 3);
  if (text.ends_with('0')) text.pop_back();
  return text;
}

std::string RateText(const Period& period, char separator) {
  if (!period.baseRate) return FormatRate(period.rate, separator) + " %";
  std::string text = "Basiszinssatz " + FormatRate(*period.baseRate, separator) + " % (" +
                     std::string(BaseRateLawName(period.baseLaw)) + " ab " +
                     money::FormatGermanDate(period.baseFrom) +
                     (period.enteredRate ? ", eingegeben" : "") + ") ";
  // The sign is written as an operator with spaces, so the points are formatted by their
  // magnitude: -200 reads "- 2", not "+ -2".
  text += period.points < 0 ? "- " + FormatPoints(-period.points, separator)
                            : "+ " + FormatPoints(period.points, separator);
  text += " Prozentpunkte = " + FormatRate(period.rate, separator) + " %";
  return text;
}

// `claim.rate` means the full rate for kContractRate and the points for kBasePlusPoints; the
// statutory kinds do not read it. Claims under § 291 take the rates of § 288 and differ in the
// prefix of the provision.
RateOnDay RateOn(const Claim& claim, money::Date day) {
  switch (claim.kind) {
    case Kind::kDefault:
      return DefaultRate(claim, day, "");
    case Kind::kLitigation:
      return DefaultRate(claim, day, "§ 291 S. 2 BGB mit ");
    case Kind::kFixedCosts:
      return CostsRate(claim, day);
    case Kind::kContractRate:
      return Fixed(claim.rate, "fester vereinbarter oder titulierter Zinssatz");
    case Kind::kBasePlusPoints:
      return BasePlus(claim, day, claim.rate, "Basiszinssatz zuzüglich Prozentpunkten");
  }
  return {};
}

// Returns either a fault alone or a complete result. Inside, `principal`, `costs` and
// `interestOpen` are what is owed at the current day, while `accrued` holds interest not yet
// rounded. Interest owed is kept apart from the principal, so it bears none itself.
Result Compute(const Claim& claim) {
  Result result;
  if (auto fault = CheckClaim(claim)) {
    result.fault = std::move(fault);
    return result;
  }
  result.dayCount = DayCountText(claim.dayCount);
  std::vector<Payment> payments = claim.payments;
  // The claim may list payments in any order. A stable sort keeps those of the same day in the
  // order given, which decides how each line of the result is split.
  std::stable_sort(payments.begin(), payments.end(),
                   [](const Payment& a, const Payment& b) { return a.day < b.day; });

  Int128 principal = claim.principal;
  Int128 costs = claim.costs;
  Int128 interestOpen = 0;
  Int128 interestTotal = 0;
  Int128 interestPaid = 0;
  Exact accrued;
  std::size_t nextPayment = 0;
  bool lineMayJoin = false;  // false after a payment: its day always ends a line

  // Settles the interest accrued so far to the cent, then applies every payment that takes
  // effect before `day`.
  const auto applyPaymentsBefore = [&](money::Date day, bool all) {
    while (nextPayment < payments.size()) {
      const Payment& payment = payments[nextPayment];
      const money::Date effect =
          claim.paymentDayBearsInterest ? DayAfter(payment.day) : payment.day;
      // A payment taking effect on `day` itself is applied, since the period starting that day
      // must already bear interest on the reduced principal.
      if (!all && day < effect) break;
      // The rounded interest moves into the open amount and `accrued` is cleared, so nothing is
      // counted twice; a second payment taking effect the same day settles zero. As each stretch
      // between payments is rounded on its own, the total can differ by cents from the exact sum
      // rounded once.
      const Int128 settled = RoundToCents(accrued);
      interestTotal += settled;
      interestOpen += settled;
      accrued = {};
      Int128 left = payment.cents;
      PaymentLine line{payment};
      // Takes what is owed, up to what is left of the payment. A negative open amount, which
      // negative rates can cause, takes nothing and stays to offset later interest. With costs of
      // 2000, interest of 1504 and a principal of 100000, a payment of 10000 in the order of § 367
      // gives 2000, 1504 and 6496, leaving 93504 of principal.
      const auto take = [&left](Int128& owed) {
        const Int128 part = std::clamp<Int128>(owed, 0, left);
        owed -= part;
        left -= part;
        return static_cast<std::int64_t>(part);
      };
      line.toCosts = take(costs);
      if (claim.order == PaymentOrder::kCostsInterestPrincipal) {
        line.toInterest = take(interestOpen);
        line.toPrincipal = take(principal);
      } else {
        line.toPrincipal = take(principal);
        line.toInterest = take(interestOpen);
      }
      line.surplus = static_cast<std::int64_t>(left);
      interestPaid += line.toInterest;
      result.payments.push_back(line);
      // A line ends here even if the payment reached no principal and the next piece would
      // otherwise look the same.
      lineMayJoin = false;
      ++nextPayment;
    }
  };

  std::vector<money::Date> ends = SplitDays(claim, payments);
  // The ends are exclusive, and the day after `to` closes the last piece. From 15.12.2001 to
  // 10.1.2002 the ends are 1.1.2002 and 11.1.2002, giving pieces of 17 and 10 days under the
  // actual counts.
  ends.push_back(DayAfter(claim.to));
  money::Date start = claim.from;
  for (const money::Date next : ends) {
    applyPaymentsBefore(start, false);
    const money::Date last = money::DayBefore(next);
    // The rate of the first day stands for the whole piece, which holds because SplitDays cut at
    // the days on which it may change.
    const RateOnDay rate = RateOn(claim, start);
    if (rate.fault) {
      // Pieces already worked out are thrown away, so a caller cannot take a partial sum for the
      // interest of the claim.
      result = Result{};
      result.fault = rate.fault;
      return result;
    }
    Period period;
    period.from = start;
    period.to = last;
    period.days = CountDays(claim.dayCount, start, last);
    period.yearDays = YearDays(claim.dayCount, start.year);
    period.rate = rate.hundredths;
    period.basis = rate.basis;
    if (rate.base) {
      period.baseRate = rate.base->hundredths;
      period.baseLaw = rate.base->law;
      period.baseFrom = rate.base->from;
      period.points = rate.points;
      period.enteredRate = rate.base->entered;
      if (rate.base->entered) {
        AddNote(result.notes, "Der Basiszinssatz ab " + money::FormatGermanDate(rate.base->from) +
                                  " (" + FormatRate(rate.base->hundredths, ',') +
                                  " %) ist vom Benutzer eingegeben, nicht aus einer Quelle");
      } else if (rate.base->row != nullptr && rate.base->row->evidence == Evidence::kDerived) {
        AddNote(result.notes, "Der Basiszinssatz ab " + money::FormatGermanDate(rate.base->from) +
                                  " ist aus der Änderung des EZB-Hauptrefinanzierungssatzes "
                                  "abgeleitet; seine Bekanntmachung lag nicht vor");
      }
    }
    period.principal = static_cast<std::int64_t>(principal);
    period.amount = InterestOf(period.principal, period.rate, period.days, period.yearDays);
    // Added before the joining below, so whether lines are joined changes what is shown and not
    // the sum.
    accrued.numerator += period.amount.numerator;
    if (lineMayJoin && !result.periods.empty() &&
        SameLine(result.periods.back(), period, claim.dayCount)) {
      Period& joined = result.periods.back();
      joined.to = period.to;
      joined.days += period.days;
      joined.amount.numerator += period.amount.numerator;
    } else {
      result.periods.push_back(std::move(period));
    }
    lineMayJoin = true;
    start = next;
  }
  // `start` is now the day after `to`. A payment made on `to` that still bears interest on its day
  // takes effect here, after the last piece has accrued.
  applyPaymentsBefore(start, true);
  const Int128 rest = RoundToCents(accrued);
  interestTotal += rest;
  interestOpen += rest;

  const Int128 limit = money::kLimitPfennig;
  // Checked on the 128-bit total before it is narrowed to 64 bits, and in both directions because
  // a negative rate gives negative interest.
  if (interestTotal >= limit || interestTotal <= -limit) {
    result = Result{};
    result.fault = Refused("Zinsen von 10^15 oder mehr werden nicht berechnet");
    return result;
  }
  result.interest = static_cast<std::int64_t>(interestTotal);
  result.interestPaid = static_cast<std::int64_t>(interestPaid);
  result.principalOpen = static_cast<std::int64_t>(principal);
  result.costsOpen = static_cast<std::int64_t>(costs);

  // A consumer as debtor excludes the lump sum, one as creditor does not. It stands on its own in
  // the result and enters neither the interest nor any open amount.
  if (claim.kind == Kind::kDefault && !(claim.arose < kLateMoneyDirective) && claim.entgelt &&
      claim.consumer != Consumer::kDebtor) {
    result.lumpSum = 4000;
  }
  const money::Date after = DayAfter(claim.to);
  result.perDiemFrom = after;
  const RateOnDay perDiem = RateOn(claim, after);
  // An unknown rate for this day does not spoil the result, since the days up to `to` are
  // complete; the reason goes into a note and `perDiem` stays empty.
  if (perDiem.fault) {
    AddNote(result.notes, "Kein Tageszins ab dem " + money::FormatGermanDate(after) + ": " +
                              perDiem.fault->message);
  } else {
    result.perDiem = InterestOf(result.principalOpen, perDiem.hundredths, 1,
                                YearDays(claim.dayCount, after.year));
    result.perDiemRate = perDiem.hundredths;
  }
  if (claim.kind == Kind::kBasePlusPoints) {
    AddNote(result.notes, "„" + Points(claim.rate) + " % über dem Basiszinssatz“ ist als " +
                              Points(claim.rate) +
                              " Prozentpunkte über dem jeweiligen Basiszinssatz gerechnet, nicht "
                              "als Prozent des Basiszinssatzes");
  }
  // The note appears when the disputed days are part of the claim. An unset reading has already
  // ended in a fault by then, so the second text stands for kByInterestDay alone.
  if (claim.kind == Kind::kFixedCosts && claim.due < kCostsChange && kCostsChange <= claim.to) {
    AddNote(result.notes,
            claim.reading == CostsReading::kByApplicationDay
                ? "Lesart: 4 % auch ab dem 1.10.2001, da die Festsetzung vorher beantragt wurde "
                  "(KG, 21.5.2002, 1 W 114/02); nach OLG München, 24.1.2002, 11 W 633/02 gälten "
                  "ab dem 1.10.2001 5 Prozentpunkte über dem Basiszinssatz"
                : "Lesart: ab dem 1.10.2001 5 Prozentpunkte über dem Basiszinssatz auch für "
                  "vorher beantragte Festsetzungen (OLG München, 24.1.2002, 11 W 633/02); nach "
                  "KG, 21.5.2002, 1 W 114/02 blieben es 4 %");
  }
  if (!payments.empty()) {
    AddNote(result.notes,
            std::string(claim.order == PaymentOrder::kCostsInterestPrincipal
                            ? "Zahlungen getilgt auf Kosten, dann Zinsen, dann Hauptforderung "
                              "(§ 367 Abs. 1 BGB)"
                            : "Zahlungen getilgt auf Kosten, dann Hauptforderung, dann Zinsen "
                              "(§ 497 Abs. 3 BGB)") +
                (claim.paymentDayBearsInterest ? "; der Zahlungstag trägt noch Zinsen"
                                               : "; der Zahlungstag trägt keine Zinsen mehr"));
  }
  return result;
}

std::optional<int> ParseHundredths(std::string_view text, char separator) {
  bool negative = false;
  if (text.starts_with('-')) {
    negative = true;
    text.remove_prefix(1);
  }
  const std::size_t mark = text.find(separator);
  const std::string_view whole = text.substr(0, mark);
  const std::string_view part = mark == std::string_view::npos ? "" : text.substr(mark + 1);
  // "5," and ",5" are refused: a separator needs digits on both sides. The limit of four digits
  // keeps the value at 999999 at most, well within an int; the narrower limits on rates are left
  // to CheckClaim.
  if (whole.empty() || whole.size() > 4 || part.size() > 2 ||
      (mark != std::string_view::npos && part.empty())) {
    return std::nullopt;
  }
  int value = 0;
  for (const char c : whole) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  // Runs twice whatever was typed, with a zero for a missing decimal, so "2,5" becomes 2, 25, 250
  // and "1" becomes 100.
  for (std::size_t i = 0; i < 2; ++i) {
    const char c = i < part.size() ? part[i] : '0';
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

}  // namespace interest
