#include "statement/fee_catalog.h"

#include <algorithm>
#include <iterator>

#include "statement/catalog_items.h"
#include "statement/catalog_wordings.h"

namespace statement {
namespace {

__extension__ typedef __int128 Int128;

static_assert(catalog::WordingsBeginInOrder(catalog::kItems),
              "a wording begins with an edition of another law, or not after the one before");
static_assert(catalog::RatesRead(catalog::kItems),
              "a rate does not read as a rate, or a range does not run upwards");

constexpr auto kCatalog =
    catalog::Wordings<catalog::CountWordings(catalog::kItems, catalog::kEditionTexts)>(
        catalog::kItems, catalog::kEditionTexts);

static_assert(catalog::SpansApart(kCatalog), "two wordings of one id hold on the same day");
static_assert(catalog::DaysWithinTheirLaw(kCatalog),
              "a wording names a day on which its law has no edition, or no text it was read in");
static_assert(catalog::LumpSumsAsTheirRules(kCatalog),
              "the lump sum's words differ from the rule of an edition they span");

// a/b < c/d for positive fractions below 10^18 each.
bool Less(money::Rate a, money::Rate b) {
  return static_cast<Int128>(a.numerator) * b.denominator <
         static_cast<Int128>(b.numerator) * a.denominator;
}

// The catalogue's rates are tenths or whole numbers. The BRAGO and the KostO write them as
// tenths ("13/10"), the RVG and the GKG since 2004 as decimals ("1,3").
std::string RateText(money::Rate rate, bool decimal) {
  if (10 % rate.denominator != 0) {
    return std::to_string(rate.numerator) + "/" + std::to_string(rate.denominator);
  }
  const std::int64_t tenths = rate.numerator * (10 / rate.denominator);
  if (!decimal) return std::to_string(tenths) + "/10";
  return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10);
}

bool WritesDecimals(const CatalogFee& fee) {
  return fees::InfoOf(fee.law).rates == fees::RateStyle::kDecimal;
}

}  // namespace

std::span<const CatalogFee> FeeCatalog() noexcept { return kCatalog; }

const CatalogFee* CatalogFeeById(std::string_view id) noexcept {
  const auto found = std::find_if(std::begin(kCatalog), std::end(kCatalog),
                                  [id](const CatalogFee& fee) { return fee.id == id; });
  return found == std::end(kCatalog) ? nullptr : &*found;
}

bool HoldsOn(const CatalogFee& fee, money::Date day) noexcept {
  return (!fee.firstDay || *fee.firstDay <= day) && (!fee.lastDay || day <= *fee.lastDay);
}

const CatalogFee* CatalogFeeOn(std::string_view id, money::Date day) noexcept {
  const auto found =
      std::find_if(std::begin(kCatalog), std::end(kCatalog),
                   [id, day](const CatalogFee& fee) { return fee.id == id && HoldsOn(fee, day); });
  return found == std::end(kCatalog) ? nullptr : &*found;
}

std::vector<const CatalogFee*> CatalogOn(money::Date day) {
  std::vector<const CatalogFee*> held;
  for (const CatalogFee& fee : kCatalog) {
    if (HoldsOn(fee, day)) held.push_back(&fee);
  }
  return held;
}

Line LineFromCatalog(const CatalogFee& fee, std::string value, char separator) {
  Line line;
  if (fee.kind == LineKind::kPostLumpSum) {
    line = PostLumpSumLine(fee.cap);
    // Its provision stands in the line's norm, not a second time in its text.
    line.text = std::string(fee.wording);
  } else if (fee.kind == LineKind::kAmount) {
    line = AmountLine(std::string(fee.wording), "");
  } else {
    std::string rate(fee.rate);
    std::replace(rate.begin(), rate.end(), ',', separator);
    line = FeeLine(fee.law, std::move(rate), std::move(value), std::string(fee.wording));
    line.catalog = fee.id;
  }
  line.norm = fee.norm;
  return line;
}

std::string RangeText(const CatalogFee& fee) {
  if (!HasRateRange(fee)) return std::string(fee.rate);
  const bool decimal = WritesDecimals(fee);
  return RateText(fee.lowest, decimal) + " bis " + RateText(fee.highest, decimal);
}

std::string SpanText(const CatalogFee& fee) {
  if (fee.firstDay && fee.lastDay) {
    return money::FormatGermanDate(*fee.firstDay) + " bis " + money::FormatGermanDate(*fee.lastDay);
  }
  if (fee.firstDay) return "ab " + money::FormatGermanDate(*fee.firstDay);
  if (fee.lastDay) return "bis " + money::FormatGermanDate(*fee.lastDay);
  return "";
}

std::optional<std::string> RateOutsideRange(const CatalogFee& fee, money::Rate rate,
                                            std::string_view typed) {
  if (!Less(rate, fee.lowest) && !Less(fee.highest, rate)) return std::nullopt;
  const std::string norm(fee.norm);
  if (HasRateRange(fee)) {
    return "Der Satz " + std::string(typed) + " liegt außerhalb des Rahmens von " + RangeText(fee) +
           " (" + norm + ")";
  }
  return "Der Satz " + std::string(typed) + " weicht vom Satz " + RangeText(fee) + " nach " + norm +
         " ab";
}

}  // namespace statement
