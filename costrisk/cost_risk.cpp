/*
 * Computes what a lawsuit costs at each court and lawyer, and how much of that the client bears
 * when he loses, wins or wins in part. ComputeCostRisk refuses an inconsistent scenario, fixes the
 * document date and through it the currency, then fills one section per bill by way of Builder and
 * sums the sections at the end. Builder and the main function share one CostRisk: the first
 * failure is written into its fault text, and an empty fault means success. An early return
 * therefore leaves the sums and the bearing unfinished. The curve functions rerun the whole
 * computation with scaled values.
 */
#include "costrisk/cost_risk.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>
#include <string>
#include <utility>

#include "costrisk/endings.h"
#include "fees/edition_catalog.h"
#include "fees/fee_of.h"
#include "money/rate.h"
#include "money/vat.h"

namespace costrisk {

namespace {

constexpr char kSeparator = ',';

// The pointer refers into the table passed in. For an id that is not found the court's path
// reports a fault, while the lawyer's path skips the item.
const FeeItem* ItemById(std::span<const FeeItem> items, std::string_view id) {
  for (const FeeItem& item : items) {
    if (item.id == id) return &item;
  }
  return nullptr;
}

// Returns a reference and so must yield some row: a pair that is not in the table gets the first
// row, without a fault. Each court and ending in use needs its own row, here and in LawyerRow.
const CourtEndingRow& CourtRow(Court court, Ending ending) {
  for (const CourtEndingRow& row : kCourtEndings) {
    if (row.court == court && row.ending == ending) return row;
  }
  return kCourtEndings[0];
}

const LawyerEndingRow& LawyerRow(Court court, Ending ending) {
  for (const LawyerEndingRow& row : kLawyerEndings) {
    if (row.court == court && row.ending == ending) return row;
  }
  return kLawyerEndings[0];
}

// A value as the statement's number grammar reads it under ',': fixed, never an exponent.
std::string ValueText(double value) {
  // Without a precision, to_chars writes the shortest digits that read back as the same double,
  // with a point whatever the locale: 1234.5 becomes "1234,5" and 5000.0 becomes "5000".
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  std::string text(buffer, end.ptr);
  std::replace(text.begin(), text.end(), '.', kSeparator);
  return text;
}

// A rate of tenths ("3/10") or of the RVG's decimals ("0,3") from a count of tenths.
std::string TenthsText(std::int64_t tenths, bool brago) {
  // 13 tenths give "13/10" under the BRAGO and "1,3" otherwise. The count must not be negative, or
  // the remainder would carry a sign of its own after the comma.
  if (brago) return std::to_string(tenths) + "/10";
  return std::to_string(tenths / 10) + kSeparator + std::to_string(tenths % 10);
}

// Holds references, so scenario and result must outlive it. In each section the lines and the
// confidences grow together, entry i of one belonging to entry i of the other; code that adds a
// line must add a confidence too.
struct Builder {
  const Scenario& scenario;
  CostRisk& risk;
  statement::Statement context;

  // Only appends the line; its amount does not exist until Compute has run. The day picks the
  // edition: callers pass the mandate for a lawyer and the pending date for the court.
  void Fee(RiskSection& out, fees::Law law, money::Date day, const std::string& rate, double value,
           std::string_view norm, std::string_view text, Confidence confidence) {
    statement::Line line = statement::FeeLine(law, rate, ValueText(value), std::string(text));
    line.norm = norm;
    line.editionDay = day;
    if (scenario.east) {
      const fees::Edition* edition = fees::EditionOn(law, day);
      // The flag is set only when the edition of that day has a percentage for the east. The days
      // differ between court and lawyer, so one scenario can have lines with the flag and lines
      // without it.
      line.east = edition != nullptr && edition->east.PercentOn(day).has_value();
    }
    out.section.lines.push_back(std::move(line));
    out.confidence.push_back(confidence);
  }

  void Amount(RiskSection& out, money::Money amount, std::string_view norm, std::string_view text,
              bool vat, Confidence confidence) {
    // The amount goes to the statement as text, written with the same separator that the context
    // carries.
    statement::Line line =
        statement::AmountLine(std::string(text), money::FormatMinor(amount.Minor(), kSeparator));
    line.norm = norm;
    line.vat = vat;
    out.section.lines.push_back(std::move(line));
    out.confidence.push_back(confidence);
  }

  void LumpSum(RiskSection& out, fees::Law law, money::Date day) {
    const bool brago = law == fees::Law::kBrago;
    const fees::Edition* edition = fees::EditionOn(law, day);
    if (edition != nullptr && edition->lumpSum.percent == 0) {
      // The euro BRAGO's cap is not known: the bill goes without the lump sum and says so.
      const std::string note = "Die Pauschale nach " + std::string(edition->name) +
                               " ist nicht hinterlegt und fehlt in der Rechnung (" +
                               std::string(edition->lumpSum.source) + ")";
      // Both lawyers and several instances can meet the same edition, so the note is compared by
      // its full text and added once.
      if (std::find(risk.notes.begin(), risk.notes.end(), note) == risk.notes.end()) {
        risk.notes.push_back(note);
      }
      return;
    }
    statement::Line line = statement::PostLumpSumLine();
    line.norm = brago ? "§ 26 BRAGO" : "Nr. 7002 VV RVG";
    line.text = "Pauschale für Post und Telekommunikation";
    out.section.lines.push_back(std::move(line));
    out.confidence.push_back(brago ? Confidence::kTwoSources : Confidence::kStatute);
  }

  // Works out the section's lines; false with the fault set when one of them fails.
  bool Compute(RiskSection& out, bool deducts) {
    // The totals are replaced as a whole, so a section may be computed again after a line was
    // added. The credit of the business fee relies on this.
    out.totals = statement::ComputeSection(out.section, context);
    for (std::size_t i = 0; i < out.totals.lines.size(); ++i) {
      const statement::LineTotal& line = out.totals.lines[i];
      if (!line.amount) {
        risk.fault = Where(out) + ", " + out.section.lines[i].norm + ": " + line.fault;
        return false;
      }
    }
    if (!out.totals.gross) {
      risk.fault = Where(out) + ": " + out.totals.fault;
      return false;
    }
    // VAT is a cost only to a party that cannot deduct it: 100 net with 19 VAT costs 119, or 100
    // when it is deducted. Missing VAT counts as zero.
    const std::int64_t vat = out.totals.vat ? out.totals.vat->Minor() : 0;
    out.cost = money::Money(risk.currency, out.totals.gross->Minor() - (deducts ? vat : 0));
    // Only the starting value: callers whose refund differs from the cost must overwrite it after
    // this call, since each call sets it again.
    out.refundable = out.cost;
    return true;
  }

  std::string Where(const RiskSection& out) const {
    // A negative instance marks the section before the lawsuit, which has no entry in the scenario
    // to index.
    std::string where =
        out.instance < 0 ? std::string("Vor dem Prozess")
                         : std::string(CourtName(
                               scenario.instances[static_cast<std::size_t>(out.instance)].court));
    return where + ", " + std::string(PartyName(out.party));
  }
};

// The lawyer's law follows the day of the mandate, separately for each instance, so a lawsuit can
// begin under the BRAGO and go on under the RVG.
bool IsBrago(money::Date mandate) { return mandate < kRvgFirst; }

// The increase for further clients as tenths of a full fee: 3/10 each, at most 20/10.
std::int64_t IncreaseTenths(int clients) {
  // Two clients give 3 and seven give 18; eight would give 21 and are held at 20. A single client
  // gives 0, and callers add no line then.
  return std::min<std::int64_t>(3 * static_cast<std::int64_t>(clients - 1), 20);
}

// Returns the first objection, or an empty text when the scenario can be computed. The test for an
// empty list must stay first, because the next one reads the front element.
std::string CheckScenario(const Scenario& s) {
  if (s.instances.empty()) return "Es ist keine Instanz angegeben";
  if (s.instances.front().court != Court::kFirst) {
    return "Die erste Instanz muss am Anfang stehen";
  }
  for (std::size_t i = 1; i < s.instances.size(); ++i) {
    // Relies on the enumerators of Court rising in the order the message names. A court cannot
    // occur twice, but one may be left out between two others.
    if (s.instances[i].court <= s.instances[i - 1].court) {
      return "Die Instanzen müssen aufeinander folgen: erste Instanz, Berufung, Revision";
    }
  }
  // The last instance is exempt, as it may end in any way. This also means that a settlement can
  // only stand at the end, which the bearing relies on.
  for (std::size_t i = 0; i + 1 < s.instances.size(); ++i) {
    const Ending e = s.instances[i].ending;
    if (e == Ending::kSettlement || e == Ending::kWithdrawalBeforeHearing ||
        e == Ending::kWithdrawalAfterHearing) {
      return std::string(CourtName(s.instances[i].court)) + ": nach " + std::string(EndingName(e)) +
             " folgt keine weitere Instanz";
    }
  }
  if (s.winPercent < 0 || s.winPercent > 100) return "Die Quote muss zwischen 0 und 100 % liegen";
  if (s.clients < 1 || s.clients > 1000)
    return "Die Zahl der Mandanten muss zwischen 1 und 1000 liegen";
  for (const Instance& instance : s.instances) {
    const std::string name(CourtName(instance.court));
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // too; isfinite then stops infinity.
    if (!(instance.value > 0) || !std::isfinite(instance.value)) {
      return name + ": der Gegenstandswert muss größer als 0 sein";
    }
    if (instance.mandate < kCostRiskFirst || instance.pending < kCostRiskFirst) {
      return name + ": Tage vor dem 01.07.1994 sind für das Kostenrisiko nicht hinterlegt";
    }
    if (instance.settlementClientPercent &&
        (*instance.settlementClientPercent < 0 || *instance.settlementClientPercent > 100)) {
      return name + ": der Kostenanteil des Vergleichs muss zwischen 0 und 100 % liegen";
    }
    if (instance.settlementClientPercent && instance.ending != Ending::kSettlement) {
      return name + ": eine Kostenverteilung gibt es nur beim Vergleich";
    }
    if (instance.bghLawyer && instance.court != Court::kRevision) {
      return name + ": ein BGH-Anwalt nur in der Revision";
    }
    // The sums at the end add bare minor units, so an amount in another currency would be added as
    // if it were in the document's own.
    for (const auto& typed : {instance.evidenceCosts, instance.courtFees}) {
      if (typed && typed->currency() != DocumentCurrency(s)) {
        return name + ": ein Betrag in " + std::string(money::CurrencyCode(typed->currency())) +
               ", das Kostenrisiko ist in " + std::string(money::CurrencyCode(DocumentCurrency(s)));
      }
    }
  }
  if (s.legalAid && !s.businessFeeRate.empty()) {
    return "Eine Geschäftsgebühr neben Prozesskostenhilfe wird nicht berechnet: ihre Anrechnung "
           "auf die Gebühren aus der Staatskasse (§ 58 Abs. 2 RVG) ist nicht hinterlegt";
  }
  return "";
}

// A part of an amount by percent, to the minor unit, a half away from zero.
std::int64_t PercentOf(std::int64_t minor, int percent) {
  // The product is formed in 128 bits so that it cannot overflow before the division. Division
  // cuts toward zero, hence the half with the sign of the product: 50 % of 101 is (5050 + 50) /
  // 100 = 51, and of -101 it is -51.
  __extension__ using Int128 = __int128;
  const Int128 scaled = static_cast<Int128>(minor) * percent;
  const Int128 half = scaled >= 0 ? 50 : -50;
  return static_cast<std::int64_t>((scaled + half) / 100);
}

}  // namespace

// Callers must test the fault before they use any figure: after a failure, sections finished
// earlier may still be in the result.
CostRisk ComputeCostRisk(const Scenario& scenario) {
  CostRisk risk;
  risk.fault = CheckScenario(scenario);
  if (!risk.fault.empty()) return risk;

  risk.date = DocumentDate(scenario);
  Builder b{scenario, risk, {}};
  b.context.date = risk.date;
  b.context.separator = kSeparator;
  // The currency follows from the context's date, so the date has to be set before. The zero
  // function reads the currency through a reference and is usable only from here on.
  risk.currency = statement::StatementCurrency(b.context);
  const auto zero = [&risk] { return money::Money(risk.currency, 0); };
  risk.court = risk.own = risk.opponent = zero();

  const Instance& first = scenario.instances.front();
  const bool firstBrago = IsBrago(first.mandate);

  // The business fee before the lawsuit and its credit against the first procedure fee.
  std::optional<money::Money> credit;
  // Without a business fee rate the credit stays empty, and the first instance is then billed
  // without a credit line.
  if (!scenario.businessFeeRate.empty()) {
    const std::optional<money::Rate> rate = money::ParseRate(scenario.businessFeeRate, kSeparator);
    if (!rate) {
      risk.fault = "Geschäftsgebühr: " + money::RateErrorMessage(scenario.businessFeeRate);
      return risk;
    }
    // In tenths: both frames are whole or half tenths at most, checked here.
    const double tenths =
        10.0 * static_cast<double>(rate->numerator) / static_cast<double>(rate->denominator);
    const double low = 5;
    const double high = firstBrago ? 10 : 25;
    // A rate of 1,3 is 13 tenths: within 5 to 25 under the RVG, but above the 10 allowed under the
    // BRAGO. Both bounds are themselves allowed.
    if (tenths < low || tenths > high) {
      risk.fault = firstBrago
                       ? "Die Geschäftsgebühr des § 118 Abs. 1 Nr. 1 BRAGO beträgt 5/10 bis 10/10"
                       : "Die Geschäftsgebühr der Nr. 2300 VV RVG beträgt 0,5 bis 2,5";
      return risk;
    }
    RiskSection pre;
    pre.instance = -1;
    pre.party = Party::kOwnLawyer;
    const fees::Law law = firstBrago ? fees::Law::kBrago : fees::Law::kRvg;
    const std::string_view norm =
        firstBrago
            ? "§ 118 Abs. 1 Nr. 1 BRAGO"
            : (first.mandate <= kBusinessFee2400Last ? "Nr. 2400 VV RVG a.F." : "Nr. 2300 VV RVG");
    b.Fee(pre, law, first.mandate, scenario.businessFeeRate, first.value, norm, "Geschäftsgebühr",
          firstBrago ? Confidence::kTwoSources : Confidence::kStatute);
    const std::int64_t raise = scenario.clients > 1 ? IncreaseTenths(scenario.clients) : 0;
    if (raise > 0) {
      // The raise is a line of its own but belongs to the business fee; both ways of crediting
      // below include it.
      b.Fee(pre, law, first.mandate, TenthsText(raise, firstBrago), first.value,
            firstBrago ? "§ 6 Abs. 1 S. 2 BRAGO" : "Nr. 1008 VV RVG",
            "Erhöhung für weitere Auftraggeber",
            firstBrago ? Confidence::kTwoSources : Confidence::kStatute);
    }
    b.LumpSum(pre, law, first.mandate);
    // Has to run before the credit, because the BRAGO branch reads the computed amount of each
    // line.
    if (!b.Compute(pre, scenario.clientDeductsVat)) return risk;
    if (firstBrago) {
      // The BRAGO credits the business fee whole: its amounts as billed, raise included.
      std::int64_t whole = 0;
      for (std::size_t k = 0; k < pre.section.lines.size(); ++k) {
        // Only fee lines count, so the lump sum is not credited: a fee of 500, a raise of 150 and
        // a lump sum of 20 give a credit of 650.
        if (pre.section.lines[k].kind == statement::LineKind::kFee) {
          whole += pre.totals.lines[k].amount->Minor();
        }
      }
      credit = money::Money(risk.currency, whole);
    } else {
      // The RVG credits half of it, at most at 0,75, at the value that went to court (here the
      // first instance's); the raise for further clients is part of the business fee.
      std::int64_t numerator = rate->numerator * 10 + raise * rate->denominator;
      std::int64_t denominator = rate->denominator * 20;
      const std::int64_t common = std::gcd(numerator, denominator);
      numerator /= common;
      denominator /= common;
      const money::Rate credited =
          numerator * 4 > denominator * 3 ? money::Rate{3, 4} : money::Rate{numerator, denominator};
      fees::FeeQuery query{law, first.mandate, first.value, credited, false, risk.currency};
      // The same test as in Builder's Fee, so that the credit and the billed business fee treat
      // the east alike.
      if (scenario.east) {
        const fees::Edition* edition = fees::EditionOn(law, first.mandate);
        query.east = edition != nullptr && edition->east.PercentOn(first.mandate).has_value();
      }
      const fees::FeeResult fee = fees::FeeOf(query);
      if (!fee.fee) {
        risk.fault = "Anrechnung der Geschäftsgebühr: " + fee.fault;
        return risk;
      }
      credit = *fee.fee;
    }
    // Must follow Compute, which had set this to the full cost. The cost itself stays, so the
    // client bears this bill even when he wins.
    pre.refundable = zero();  // a claim of its own, not a cost of the lawsuit
    risk.sections.push_back(std::move(pre));
  }

  for (std::size_t i = 0; i < scenario.instances.size(); ++i) {
    const Instance& instance = scenario.instances[i];
    const int index = static_cast<int>(i);
    const bool brago = IsBrago(instance.mandate);

    RiskSection court;
    court.instance = index;
    court.party = Party::kCourt;
    // An amount typed in replaces the table altogether, so it also serves where the table has no
    // item for the law of that time.
    if (instance.courtFees) {
      b.Amount(court, *instance.courtFees, "", "Gerichtsgebühren (eingegeben)", false,
               Confidence::kStatute);
    } else {
      const CourtEndingRow& row = CourtRow(instance.court, instance.ending);
      // The court's law follows the day the case became pending, not the mandate. The latest law
      // is tested first, since a late date also passes the earlier tests.
      const std::string_view id = instance.pending >= kRvgFirst       ? row.gkg2004
                                  : instance.pending >= kGkg2002First ? row.gkg2002
                                                                      : row.gkg1994;
      const FeeItem* item = ItemById(kCourtItems, id);
      if (item == nullptr) {
        risk.fault = std::string(CourtName(instance.court)) +
                     ": Gerichtskosten der Rechtsmittelinstanz vor dem 1.7.2004 sind nicht "
                     "hinterlegt; sie lassen sich als Betrag eingeben";
        return risk;
      }
      b.Fee(court, fees::Law::kGkg, instance.pending, std::string(item->rate), instance.value,
            item->norm, item->text, item->confidence);
    }
    if (instance.evidenceCosts) {
      b.Amount(court, *instance.evidenceCosts,
               instance.pending >= kRvgFirst ? "Nr. 9005 KV GKG" : "",
               "Auslagen für Zeugen und Sachverständige (eingegeben)", false, Confidence::kStatute);
    }
    if (!b.Compute(court, false)) return risk;
    // Only the cost is cleared. The section's gross total stays, so the report still shows the
    // court's fees while the client's share leaves them out. The refundable amount is copied
    // afterwards to become zero as well.
    if (scenario.legalAid) court.cost = zero();
    court.refundable = court.cost;

    const LawyerEndingRow& row = LawyerRow(instance.court, instance.ending);
    // Builds one lawyer's bill and appends it to the result. False means that the fault is set and
    // the caller must return at once.
    const auto lawyer = [&](Party party) -> bool {
      RiskSection out;
      out.instance = index;
      out.party = party;
      const bool own = party == Party::kOwnLawyer;
      const bool aid = own && scenario.legalAid;
      const fees::Law law =
          brago ? fees::Law::kBrago : (aid ? fees::Law::kRvgLegalAid : fees::Law::kRvg);
      // Legal aid is computed by the RVG's own table only, so a mandate from the time of the BRAGO
      // is refused, with the text for a missing edition.
      if (brago && aid) {
        risk.fault =
            std::string(CourtName(instance.court)) + ", " + std::string(PartyName(party)) + ": " +
            fees::NoEditionFault(fees::kEditions, fees::Law::kRvgLegalAid, instance.mandate);
        return false;
      }
      bool any = false;
      // Generic because it is called with two lists that need not be of the same type.
      const auto items = [&](auto ids) {
        for (std::string_view id : ids) {
          if (id.empty()) continue;
          if (instance.bghLawyer) {
            // The id is the loop's own copy, so the table stays unchanged. The search goes on
            // after a swap, so the pairs must not chain: an id swapped in that is also the first
            // of a later pair would be swapped again.
            for (const auto& swap : kBghSwaps) {
              if (swap[0] == id) id = swap[1];
            }
          }
          const FeeItem* item = ItemById(kLawyerItems, id);
          if (item == nullptr) continue;
          // Evidence costs do two things: they appear on the court's bill, and they bring in the
          // lawyer's items that depend on evidence.
          if (item->onEvidence && !instance.evidenceCosts) continue;
          any = true;
          b.Fee(out, law, instance.mandate, std::string(item->rate), instance.value, item->norm,
                item->text, item->confidence);
          // Several clients raise the procedure fee, which each row names first.
          if (own && scenario.clients > 1 && out.section.lines.size() == 1) {
            // The test for one line holds only just after the first fee; this line makes it two,
            // so the raise comes once. Three clients add 6 tenths. The opponent's lawyer gets no
            // raise.
            b.Fee(out, law, instance.mandate, TenthsText(IncreaseTenths(scenario.clients), brago),
                  instance.value, brago ? "§ 6 Abs. 1 S. 2 BRAGO" : "Nr. 1008 VV RVG",
                  "Erhöhung für weitere Auftraggeber",
                  brago ? Confidence::kTwoSources : Confidence::kStatute);
          }
        }
      };
      if (brago) {
        items(row.brago);
      } else {
        items(row.rvg);
      }
      // Reached when each id was empty, unknown or tied to evidence that was not taken; a bill
      // with nothing but the lump sum would be misleading.
      if (!any) {
        risk.fault = std::string(CourtName(instance.court)) + ": die Gebühren der BRAGO bei " +
                     std::string(EndingName(instance.ending)) +
                     " in der Rechtsmittelinstanz sind nicht hinterlegt";
        return false;
      }
      b.LumpSum(out, law, instance.mandate);
      const bool deducts = own ? scenario.clientDeductsVat : scenario.opponentDeductsVat;
      std::optional<money::Money> refundable;
      if (own && i == 0 && credit) {
        // The opponent refunds the procedure fee uncredited (§ 15a RVG): the client's own bill
        // is lowered by the credit, what is refunded is not.
        if (!b.Compute(out, deducts)) return false;
        // Taken between two passes. If the lines come to 1000 net before the credit and 700 after
        // it, at 19 % VAT without deduction, 1190 is refundable while the client's own bill is
        // 833.
        refundable = out.cost;
        b.Amount(out, money::Money(risk.currency, -credit->Minor()),
                 brago ? "§ 118 Abs. 2 BRAGO" : "Vorbem. 3 Abs. 4 VV RVG",
                 "Anrechnung der Geschäftsgebühr", true,
                 brago ? Confidence::kSingleSource : Confidence::kStatute);
      }
      if (!b.Compute(out, deducts)) return false;
      // The second pass has overwritten the refundable amount with the lowered cost, so the kept
      // figure goes back in only now.
      if (refundable) out.refundable = *refundable;
      if (aid) {
        // The treasury pays the appointed lawyer; the client owes him nothing.
        out.cost = zero();
        out.refundable = zero();
      }
      risk.sections.push_back(std::move(out));
      return true;
    };
    // Within an instance the order is court, own lawyer, opponent's lawyer; the text report
    // depends on the sections of one instance standing together.
    risk.sections.push_back(std::move(court));
    if (!lawyer(Party::kOwnLawyer)) return risk;
    if (scenario.opponentLawyer && !lawyer(Party::kOpponentLawyer)) return risk;
  }

  // The sums, and what the client bears: own costs in full, less what the opponent refunds of
  // them by the share won; the court's and the opponent's by the share lost.
  std::int64_t own = 0;      // what the client's own lawyer costs the client
  std::int64_t ownBack = 0;  // what the opponent refunds of it when the client wins in full
  std::int64_t shared = 0;   // court and opponent's lawyer, borne by the share lost
  // Also contained in the shared costs, but kept apart because costs set off in a settlement halve
  // the court's part alone.
  std::int64_t courtCost = 0;
  money::MoneySum court(risk.currency), ownSum(risk.currency), opponentSum(risk.currency);
  // Two sets of figures: the gross totals feed the sums per party, while cost and refundable feed
  // the bearing. VAT deduction and legal aid therefore change only the second set.
  for (const RiskSection& section : risk.sections) {
    switch (section.party) {
      case Party::kCourt:
        court.Add(*section.totals.gross);
        shared += section.cost.Minor();
        courtCost += section.cost.Minor();
        break;
      case Party::kOwnLawyer:
        ownSum.Add(*section.totals.gross);
        own += section.cost.Minor();
        ownBack += section.refundable.Minor();
        break;
      case Party::kOpponentLawyer:
        opponentSum.Add(*section.totals.gross);
        shared += section.refundable.Minor();
        break;
    }
  }
  risk.court = court.Value().value_or(zero());
  risk.own = ownSum.Value().value_or(zero());
  risk.opponent = opponentSum.Value().value_or(zero());
  // With own costs of 1000, all refundable, and shared costs of 2000, a win of 60 % gives 1000 -
  // 600 + 800 = 1200. A loss gives 3000 and a full win 0.
  const auto bears = [&](int wonPercent) {
    return money::Money(risk.currency,
                        own - PercentOf(ownBack, wonPercent) + PercentOf(shared, 100 - wonPercent));
  };
  risk.bearing.lost = bears(0);
  risk.bearing.won = bears(100);
  risk.bearing.share = bears(scenario.winPercent);
  const Instance& last = scenario.instances.back();
  if (last.ending == Ending::kSettlement) {
    if (last.settlementClientPercent) {
      // The settlement states the share the client bears, while the function takes the share won:
      // 30 % borne is computed as 70 % won.
      risk.bearing.settlement = bears(100 - *last.settlementClientPercent);
    } else {
      // Costs set off: each side its own lawyer, the court's costs by halves.
      risk.bearing.settlement = money::Money(risk.currency, own + PercentOf(courtCost, 50));
    }
  }

  bool single = false;
  for (const RiskSection& section : risk.sections) {
    for (Confidence c : section.confidence) single = single || c == Confidence::kSingleSource;
  }
  if (single) {
    risk.notes.push_back(
        "Mit „eine Quelle“ bezeichnete Posten sind nur durch eine veröffentlichte Quelle belegt");
  }
  if (scenario.legalAid) {
    risk.notes.push_back(
        "Prozesskostenhilfe: der eigene Anwalt erhält die Gebühren des § 49 RVG aus der "
        "Staatskasse, Gerichtskosten trägt der Mandant nicht (§ 122 Abs. 1 ZPO); die Kosten des "
        "Gegners hat er bei Verlust dennoch zu erstatten (§ 123 ZPO). Raten sind nicht berechnet");
  }
  return risk;
}

// Without a date of its own the document takes the latest mandate or pending day of all instances.
// The start value lies below any real date and is the result when there are no instances.
money::Date DocumentDate(const Scenario& scenario) noexcept {
  if (scenario.date) return *scenario.date;
  money::Date latest{1, 1, 1};
  for (const Instance& instance : scenario.instances) {
    latest = std::max({latest, instance.mandate, instance.pending});
  }
  return latest;
}

// Derives the currency from the date alone, so CheckScenario can compare typed amounts before the
// result has a currency.
money::Currency DocumentCurrency(const Scenario& scenario) noexcept {
  statement::Statement context;
  context.date = DocumentDate(scenario);
  return statement::StatementCurrency(context);
}

// All or nothing: one refused point clears the curve and reports the value at which it failed.
// Fewer than one point or no instance gives an empty result without a fault.
RiskCurveResult ComputeRiskCurve(const Scenario& scenario, int points) {
  RiskCurveResult result;
  if (points < 1 || scenario.instances.empty()) return result;
  const double base = scenario.instances.front().value;
  result.points.reserve(static_cast<std::size_t>(points));
  Scenario scaled = scenario;
  for (int i = 1; i <= points; ++i) {
    // Runs in even steps up to ten times the value: with 20 points and a value of 5000, from 2500
    // to 50000. The floating constant keeps the division from being cut to whole numbers.
    const double factor = 10.0 * i / points;
    for (std::size_t k = 0; k < scaled.instances.size(); ++k) {
      // Rounded to the cent, as a value is typed.
      scaled.instances[k].value = std::round(scenario.instances[k].value * factor * 100) / 100;
    }
    const double value = std::round(base * factor * 100) / 100;
    const CostRisk risk = ComputeCostRisk(scaled);
    if (!risk.fault.empty()) {
      result.points.clear();
      result.refusedValue = value;
      result.fault = risk.fault;
      return result;
    }
    result.points.push_back({value, risk.bearing.lost, risk.bearing.share});
  }
  return result;
}

// Drops the fault, so an empty curve is all a caller sees of a refusal.
std::vector<RiskPoint> RiskCurve(const Scenario& scenario, int points) {
  return ComputeRiskCurve(scenario, points).points;
}

// The switch has no default label, which lets compilers warn about an enumerator without a name;
// the empty text is for values outside the enum.
std::string_view CourtName(Court court) noexcept {
  switch (court) {
    case Court::kFirst:
      return "Erste Instanz";
    case Court::kAppeal:
      return "Berufung";
    case Court::kRevision:
      return "Revision";
  }
  return "";
}

std::string_view EndingName(Ending ending) noexcept {
  switch (ending) {
    case Ending::kJudgment:
      return "Urteil nach mündlicher Verhandlung";
    case Ending::kSettlement:
      return "Vergleich";
    case Ending::kWithdrawalBeforeHearing:
      return "Rücknahme vor der Verhandlung";
    case Ending::kWithdrawalAfterHearing:
      return "Rücknahme nach der Verhandlung";
    case Ending::kAcknowledgment:
      return "Anerkenntnisurteil";
    case Ending::kDefault:
      return "Versäumnisurteil";
  }
  return "";
}

// These words stand in faults, in the report and in the party column of CostRiskTsv, so new
// wording changes exported data too.
std::string_view PartyName(Party party) noexcept {
  switch (party) {
    case Party::kCourt:
      return "Gericht";
    case Party::kOwnLawyer:
      return "eigener Anwalt";
    case Party::kOpponentLawyer:
      return "Anwalt des Gegners";
  }
  return "";
}

std::string_view ConfidenceName(Confidence confidence) noexcept {
  switch (confidence) {
    case Confidence::kStatute:
      return "Gesetzestext";
    case Confidence::kTwoSources:
      return "zwei Quellen";
    // LineText marks its lines with the same words, and a note of ComputeCostRisk quotes them; all
    // three must agree.
    case Confidence::kSingleSource:
      return "eine Quelle";
  }
  return "";
}

}  // namespace costrisk
