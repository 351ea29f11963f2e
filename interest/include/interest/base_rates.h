#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "money/date.h"

namespace interest {

// How well a base rate is attested: by its official notice, by two sources that agree, by one,
// worked out from the rule of the statute, or not found at all.
enum class Evidence { kOfficial, kTwoSources, kSingleSource, kByRule, kDerived, kMissing };

// The German word for the evidence, as the rate table shows it.
std::string_view EvidenceText(Evidence evidence);

// The two base rates civil-law interest is tied to: the one of the Diskontsatz-Überleitungs-Gesetz
// (1.1.1999 to 31.12.2001) and the one of § 247 BGB (from 1.1.2002).
enum class BaseRateLaw { kDueg, kBgb247 };

// The law's name as results cite it: "DÜG" or "§ 247 BGB".
std::string_view BaseRateLawName(BaseRateLaw law);

// One published rate: in force from `from` until the next row's day, in hundredths of a percent
// (-88 is -0,88 %); no value where none was found.
struct BaseRateRow {
  money::Date from;
  std::optional<int> hundredths;
  std::string_view source;
  Evidence evidence;
};

// clang-format off
inline constexpr BaseRateRow kDuegRates[] = {
  //  from           %      publication / sources                                          evidence
  {{1999, 1, 1},   250, "Diskontsatz am 31.12.1998 (§ 1 Abs. 1 DÜG), seit April 1996 2,5 %",  Evidence::kByRule},
  {{1999, 5, 1},   std::nullopt, "nicht gefunden",                                            Evidence::kMissing},
  {{1999, 9, 1},   std::nullopt, "nicht gefunden",                                            Evidence::kMissing},
  {{2000, 1, 1},   268, "brauwirtschaft.de",                                                  Evidence::kSingleSource},
  {{2000, 5, 1},   342, "brauwirtschaft.de; terminsvertretung.de",                            Evidence::kTwoSources},
  {{2000, 9, 1},   426, "brauwirtschaft.de; terminsvertretung.de; deubner-recht.de",          Evidence::kTwoSources},
  {{2001, 9, 1},   362, "Bekanntmachung der Deutschen Bundesbank (nwb 3626)",                 Evidence::kOfficial},
};

inline constexpr BaseRateRow kBgbRates[] = {
  {{2002, 1, 1},   257, "BAnz 2002 Nr. 3 S. 98",                                              Evidence::kOfficial},
  {{2002, 7, 1},   247, "BAnz 2002 Nr. 118 S. 14537",                                         Evidence::kOfficial},
  {{2003, 1, 1},   197, "BAnz 2003 Nr. 2 S. 76",                                              Evidence::kOfficial},
  {{2003, 7, 1},   122, "BAnz 2003 Nr. 117 S. 13744",                                         Evidence::kOfficial},
  {{2004, 1, 1},   114, "BAnz 2004 Nr. 2 S. 69",                                              Evidence::kOfficial},
  {{2004, 7, 1},   113, "BAnz 2004 Nr. 122 S. 14246",                                         Evidence::kOfficial},
  {{2005, 1, 1},   121, "BAnz 2005 Nr. 1 S. 6",                                               Evidence::kOfficial},
  {{2005, 7, 1},   117, "BAnz 2005 Nr. 122 S. 10042",                                         Evidence::kOfficial},
  {{2006, 1, 1},   137, "BAnz 2006 Nr. 1 S. 2",                                               Evidence::kOfficial},
  {{2006, 7, 1},   195, "BAnz 2006 Nr. 119 S. 4754",                                          Evidence::kOfficial},
  {{2007, 1, 1},   270, "BAnz 2006 Nr. 245 S. 7463",                                          Evidence::kOfficial},
  {{2007, 7, 1},   319, "Prütting/Wegen/Weinreich § 247 Rn 3; brauwirtschaft.de",             Evidence::kTwoSources},
  {{2008, 1, 1},   332, "BAnz 29.12.2007 Nr. 242",                                            Evidence::kOfficial},
  {{2008, 7, 1},   319, "Prütting/Wegen/Weinreich § 247 Rn 3; brauwirtschaft.de",             Evidence::kTwoSources},
  {{2009, 1, 1},   162, "Pressemitteilung der Deutschen Bundesbank",                          Evidence::kOfficial},
  {{2009, 7, 1},    12, "Prütting/Wegen/Weinreich § 247 Rn 3; brauwirtschaft.de",             Evidence::kTwoSources},
  {{2010, 1, 1},    12, "Prütting/Wegen/Weinreich § 247 Rn 3; brauwirtschaft.de",             Evidence::kTwoSources},
  {{2010, 7, 1},    12, "Prütting/Wegen/Weinreich § 247 Rn 3; brauwirtschaft.de",             Evidence::kTwoSources},
  {{2011, 1, 1},    12, "Prütting/Wegen/Weinreich § 247 Rn 3; brauwirtschaft.de",             Evidence::kTwoSources},
  {{2011, 7, 1},    37, "BAnz 30.6.2011 Nr. 96; Prütting/Wegen/Weinreich § 247 Rn 3",         Evidence::kTwoSources},
  {{2012, 1, 1},    12, "Prütting/Wegen/Weinreich § 247 Rn 3; brauwirtschaft.de",             Evidence::kTwoSources},
  {{2012, 7, 1},    12, "Prütting/Wegen/Weinreich § 247 Rn 3; brauwirtschaft.de",             Evidence::kTwoSources},
  {{2013, 1, 1},   -13, "Prütting/Wegen/Weinreich § 247 Rn 3; brauwirtschaft.de",             Evidence::kTwoSources},
  {{2013, 7, 1},   -38, "Prütting/Wegen/Weinreich § 247 Rn 3; brauwirtschaft.de",             Evidence::kTwoSources},
  {{2014, 1, 1},   -63, "Prütting/Wegen/Weinreich § 247 Rn 3; brauwirtschaft.de",             Evidence::kTwoSources},
  {{2014, 7, 1},   -73, "Prütting/Wegen/Weinreich § 247 Rn 3; brauwirtschaft.de",             Evidence::kTwoSources},
  {{2015, 1, 1},   -83, "Prütting/Wegen/Weinreich § 247 Rn 3; brauwirtschaft.de",             Evidence::kTwoSources},
  {{2015, 7, 1},   -83, "Prütting/Wegen/Weinreich § 247 Rn 3; brauwirtschaft.de",             Evidence::kTwoSources},
  {{2016, 1, 1},   -83, "Prütting/Wegen/Weinreich § 247 Rn 3; brauwirtschaft.de",             Evidence::kTwoSources},
  {{2016, 7, 1},   -88, "Erklärung der Deutschen Bundesbank (boersen-zeitung.de)",            Evidence::kOfficial},
  {{2017, 1, 1},   -88, "Prütting/Wegen/Weinreich § 247 Rn 3; brauwirtschaft.de",             Evidence::kTwoSources},
  {{2017, 7, 1},   -88, "Prütting/Wegen/Weinreich § 247 Rn 3; brauwirtschaft.de",             Evidence::kTwoSources},
  {{2018, 1, 1},   -88, "Prütting/Wegen/Weinreich § 247 Rn 3; brauwirtschaft.de",             Evidence::kTwoSources},
  {{2018, 7, 1},   -88, "Prütting/Wegen/Weinreich § 247 Rn 3; brauwirtschaft.de",             Evidence::kTwoSources},
  {{2019, 1, 1},   -88, "Prütting/Wegen/Weinreich § 247 Rn 3; brauwirtschaft.de",             Evidence::kTwoSources},
  {{2019, 7, 1},   -88, "Pressemitteilung der Deutschen Bundesbank",                          Evidence::kOfficial},
  {{2020, 1, 1},   -88, "Prütting/Wegen/Weinreich § 247 Rn 3; stb-bruns.de",                  Evidence::kTwoSources},
  {{2020, 7, 1},   -88, "Pressemitteilung der Deutschen Bundesbank",                          Evidence::kOfficial},
  {{2021, 1, 1},   -88, "Pressemitteilung der Deutschen Bundesbank",                          Evidence::kOfficial},
  {{2021, 7, 1},   -88, "Prütting/Wegen/Weinreich § 247 Rn 3; stb-bruns.de",                  Evidence::kTwoSources},
  {{2022, 1, 1},   -88, "Prütting/Wegen/Weinreich § 247 Rn 3; stb-bruns.de",                  Evidence::kTwoSources},
  {{2022, 7, 1},   -88, "Prütting/Wegen/Weinreich § 247 Rn 3; anlegerschutz.blogspot.com",    Evidence::kTwoSources},
  {{2023, 1, 1},   162, "BAnz AT 28.12.2022 B5",                                              Evidence::kOfficial},
  {{2023, 7, 1},   312, "Pressemitteilung der Deutschen Bundesbank",                          Evidence::kOfficial},
  {{2024, 1, 1},   362, "Pressemitteilung der Deutschen Bundesbank",                          Evidence::kOfficial},
  {{2024, 7, 1},   337, "3,62 - (4,50 - 4,25): Senkung des EZB-Hauptrefinanzierungssatzes im Juni 2024",
                                                                                              Evidence::kDerived},
  {{2025, 1, 1},   227, "3,37 - (4,25 - 3,15): EZB-Hauptrefinanzierungssatz Ende 2024",       Evidence::kDerived},
  {{2025, 7, 1},   127, "malerblog.net; Text der Deutschen Bundesbank (finanzmarktnachrichten.de)",
                                                                                              Evidence::kTwoSources},
  {{2026, 1, 1},   127, "BAnz 24.12.2025",                                                    Evidence::kOfficial},
};
// clang-format on

// The rows of a law, ascending by day.
std::span<const BaseRateRow> BaseRateRows(BaseRateLaw law);

// The days a base rate may change on: 1 January and 1 July under § 247 BGB, 1 January, 1 May and
// 1 September under the DÜG.
constexpr bool IsChangeDay(BaseRateLaw law, money::Date day) {
  if (day.day != 1) return false;
  if (law == BaseRateLaw::kBgb247) return day.month == 1 || day.month == 7;
  return day.month == 1 || day.month == 5 || day.month == 9;
}

// The next change day after `day` (itself a change day).
constexpr money::Date NextChangeDay(BaseRateLaw law, money::Date day) {
  const int step = law == BaseRateLaw::kBgb247 ? 6 : 4;
  const int month = day.month + step;
  return month > 12 ? money::Date{day.year + 1, month - 12, 1} : money::Date{day.year, month, 1};
}

// Whether a table has a row for every change day from its first on, ascending, each with a
// source: a row left out or out of order fails the build.
constexpr bool IsWellFormed(BaseRateLaw law, std::span<const BaseRateRow> rows) {
  if (rows.empty()) return false;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!IsChangeDay(law, rows[i].from) || rows[i].source.empty()) return false;
    if (rows[i].hundredths.has_value() == (rows[i].evidence == Evidence::kMissing)) return false;
    if (i > 0 && NextChangeDay(law, rows[i - 1].from) != rows[i].from &&
        !(law == BaseRateLaw::kDueg && rows[i - 1].hundredths.has_value())) {
      return false;
    }
    if (i > 0 && !(rows[i - 1].from < rows[i].from)) return false;
  }
  return true;
}
static_assert(IsWellFormed(BaseRateLaw::kDueg, kDuegRates));
static_assert(IsWellFormed(BaseRateLaw::kBgb247, kBgbRates));

// The first day of the DÜG rate, the first of the § 247 rate (Art. 229 § 7 EGBGB) and the day
// after which no DÜG rate applies to civil-law interest.
inline constexpr money::Date kDuegFirstDay{1999, 1, 1};
inline constexpr money::Date kBgbFirstDay{2002, 1, 1};

// A base rate the user entered for a change day the tables have no value for.
struct EnteredRate {
  money::Date from;
  int hundredths;
};

// The base rate in force on a day.
struct BaseRateOnDay {
  BaseRateLaw law;
  money::Date from;      // the change day the rate holds from
  int hundredths = 0;    // valid when known
  bool known = false;    // false: no value in the table and none entered; `from` names the gap
  bool entered = false;  // the value is the user's
  const BaseRateRow* row = nullptr;  // the table's row, nullptr for a day past the table
};

// The base rate on `day` (1.1.1999 or later): the table's row in force, else the rate entered for
// the change day that begins the gap; `known` false when neither has a value.
BaseRateOnDay BaseRateOn(money::Date day, std::span<const EnteredRate> entered);

// Whether a rate may be entered for `from`: a change day of its law that the table holds no value
// for (the gaps of the DÜG table and every change day after the last row of § 247).
bool MayEnterRateFor(money::Date from);

}  // namespace interest
