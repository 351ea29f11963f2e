#pragma once

// Every law whose tables Tarifex keeps, one row each: what a law is (its name, whose fees it
// sets, how its rates are written, since when the statement file knows it) lives in its row, so
// no other code tells laws apart by name.

#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>

#include "money/date.h"

namespace fees {

// The laws whose tables Tarifex keeps. The GNotKG's two tables count as two laws: each is
// chosen on its own, as KostO, BRAGO and GKG are.
// The fees the state treasury pays a lawyer appointed under legal aid (Prozess- or
// Verfahrenskostenhilfe, § 49 RVG) count as a law of their own, chosen as the others are.
enum class Law : unsigned char { kBrago, kRvg, kGkg, kKostO, kGNotKgA, kGNotKgB, kRvgLegalAid };

// Whose fees a law sets. It decides whether turnover tax is added by default (court fees bear
// none) and whether the fees count for the lawyer's lump sum for post and telecommunication.
enum class FeeKind : unsigned char { kLawyer, kCourt, kNotary };

// How a law writes its rates: "13/10" or "1,3".
enum class RateStyle : unsigned char { kTenths, kDecimal };

struct LawInfo {
  Law law;
  std::string_view name;     // "rvg": the command line and the files, in any case on the line
  std::string_view caption;  // "&KostO": its button in the main window; empty: it has none
  std::string_view subject;  // "das RVG": a sentence's subject
  FeeKind kind;
  RateStyle rates;
  int fileVersion;             // the first version of the statement file that names it
  std::string_view datePicks;  // which day picks the edition, with its provision
  std::string_view before;     // what applies before its first edition
  std::string_view after;      // what applies after its last edition; empty while in force
  // The day whose edition the law takes without a day named: KostO, BRAGO and GKG take their
  // 1994 tables, as the main window does; nullopt: the edition in force today.
  std::optional<money::Date> defaultDay;
  // Whether its day is the mandate's or the appointment's, as for the fees the treasury pays a
  // lawyer appointed under legal aid (§ 60 RVG): the bill's head then names both.
  bool byAppointment;
};

// The KostO counts as a notary's law: its fees of notaries bear tax, and the main window's KostO
// has always added it; a court's KostO fee is a line without tax.
// clang-format off
inline constexpr LawInfo kLaws[] = {
  {Law::kBrago, "brago", "&BRAGO", "die BRAGO", FeeKind::kLawyer, RateStyle::kTenths, 1,
   "der Tag des unbedingten Auftrags (§ 134 BRAGO)",
   "vor dem 01.07.1994 ist hier keine Tabelle der BRAGO bekannt",
   "für Aufträge ab 1.7.2004 gilt das RVG (rvg)",
   money::Date{1994, 7, 1}, false},
  {Law::kRvg, "rvg", "", "das RVG", FeeKind::kLawyer, RateStyle::kDecimal, 3,
   "der Tag des unbedingten Auftrags (§§ 60, 61 RVG)",
   "für Aufträge vor dem 1.7.2004 gilt die BRAGO (brago)",
   "", std::nullopt, false},
  {Law::kRvgLegalAid, "rvg-pkh", "", "das RVG (PKH/VKH)", FeeKind::kLawyer, RateStyle::kDecimal, 5,
   "der Tag des unbedingten Auftrags oder der Beiordnung (§ 60 RVG)",
   "§ 123 BRAGO, der vorher galt, bietet Tarifex nicht, da er nur aus einer Abschrift bekannt "
   "ist, deren Zeile 16.000 DM → 450 DM unter der Zeile 14.000 DM → 455 DM liegt und so nicht "
   "stimmen kann, und seine Euro-Fassung von 2002 bis 2004 nicht gefunden wurde",
   "", std::nullopt, true},
  {Law::kGkg, "gkg", "&GKG", "das GKG", FeeKind::kCourt, RateStyle::kDecimal, 1,
   "der Tag, an dem das Verfahren anhängig wurde (§§ 71, 72 GKG; § 73 GKG in der DM-Fassung)",
   "vor dem 01.01.1987 ist hier keine Tabelle des GKG bekannt",
   "", money::Date{1994, 7, 1}, false},
  {Law::kKostO, "kosto", "&KostO", "die KostO", FeeKind::kNotary, RateStyle::kTenths, 1,
   "der Tag, an dem die Kosten fällig wurden (§ 161 KostO)",
   "vor dem 01.07.1994 ist hier keine Tabelle der KostO bekannt",
   "für Kosten ab 1.8.2013 gilt das GNotKG (gnotkg-a, gnotkg-b; § 136 GNotKG)",
   money::Date{1994, 7, 1}, false},
  {Law::kGNotKgA, "gnotkg-a", "", "das GNotKG (Tabelle A)", FeeKind::kCourt, RateStyle::kDecimal, 3,
   "bei Gerichten der Tag der Anhängigkeit, bei Notaren der Tag des Auftrags (§§ 134, 136 GNotKG)",
   "vor dem 1.8.2013 gilt die KostO (kosto; § 136 GNotKG)",
   "", std::nullopt, false},
  {Law::kGNotKgB, "gnotkg-b", "", "das GNotKG (Tabelle B)", FeeKind::kNotary, RateStyle::kDecimal,
   3,
   "bei Gerichten der Tag der Anhängigkeit, bei Notaren der Tag des Auftrags (§§ 134, 136 GNotKG)",
   "vor dem 1.8.2013 gilt die KostO (kosto; § 136 GNotKG)",
   "", std::nullopt, false},
};
// clang-format on

// Fees of lawyers and notaries bear turnover tax; court fees do not.
constexpr bool VatByDefault(const LawInfo& info) noexcept { return info.kind != FeeKind::kCourt; }

// Only a lawyer's fees carry the lump sum for post and telecommunication.
constexpr bool CountsForLumpSum(const LawInfo& info) noexcept {
  return info.kind == FeeKind::kLawyer;
}

// The rate a new fee line of the law starts at: the full fee as the laws of tenths write it
// ("10/10"); none for a law of decimal rates, whose fees have no rate most of them share (1,3,
// 1,2, 3,0, …), so the line waits for the user's rather than count at a rate its fee may not have.
constexpr std::string_view NewFeeRate(const LawInfo& info) noexcept {
  return info.rates == RateStyle::kTenths ? "10/10" : "";
}

// Whether the main window has a button for the law.
constexpr bool InMainWindow(const LawInfo& info) noexcept { return !info.caption.empty(); }

// The laws of the main window's buttons, in their order there.
inline constexpr Law kMainWindowLaws[] = {Law::kKostO, Law::kBrago, Law::kGkg};

constexpr bool MainWindowLawsHaveCaptions() {
  std::size_t captioned = 0;
  for (const LawInfo& info : kLaws) {
    if (!InMainWindow(info)) continue;
    ++captioned;
    bool listed = false;
    for (Law law : kMainWindowLaws) listed = listed || law == info.law;
    if (!listed) return false;
  }
  return captioned == std::size(kMainWindowLaws);
}
static_assert(MainWindowLawsHaveCaptions());

// Every law in the order the windows list them: the main window's first, in its order, so a
// choice moves from KostO to BRAGO by one key as offices are used to; the laws that followed after
// them, in the order of kLaws.
inline constexpr std::array<Law, std::size(kLaws)> kWindowOrder = [] {
  std::array<Law, std::size(kLaws)> laws{};
  std::size_t next = 0;
  for (Law law : kMainWindowLaws) laws[next++] = law;
  for (const LawInfo& info : kLaws) {
    if (!InMainWindow(info)) laws[next++] = info.law;
  }
  return laws;
}();

// The law a name stands for ("rvg", "KostO", in any case), or null.
const LawInfo* LawByName(std::string_view name) noexcept;

// The row of a law.
const LawInfo& InfoOf(Law law) noexcept;

// The law as a window names it: "KostO", "RVG", "GNotKG (Tabelle A)".
std::string_view DisplayName(const LawInfo& info) noexcept;

// The name of the law as the command line and the files write it: "rvg".
inline std::string_view NameOf(Law law) noexcept { return InfoOf(law).name; }

}  // namespace fees
