#include "statement/bill.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "money/amount.h"
#include "statement/totals.h"
#include "test_statement.h"

namespace {

using statement::AmountLine;
using statement::FeeLine;
using statement::MakeBill;
using statement::PostLumpSumLine;
using statement::SumKind;
using statement_test::Dated;

// A sum as the printed bill shows it: its label, its amount in minor units (none: nothing), and
// whether it is on paper and in the text.
struct SumRow {
  SumKind kind;
  std::string label;
  std::string textLabel;
  std::optional<std::int64_t> minor;
  bool onSheet;
  bool inText;
};

void ExpectSums(const statement::Bill& bill, const std::vector<SumRow>& rows) {
  ASSERT_EQ(bill.sums.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].label);
    const statement::Sum& sum = bill.sums[i];
    EXPECT_EQ(sum.kind, rows[i].kind);
    EXPECT_EQ(sum.label, rows[i].label);
    EXPECT_EQ(sum.textLabel, rows[i].textLabel);
    EXPECT_EQ(sum.amount ? std::optional(sum.amount->Minor()) : std::nullopt, rows[i].minor);
    EXPECT_EQ(sum.onSheet, rows[i].onSheet);
    EXPECT_EQ(sum.inText, rows[i].inText);
  }
}

// A DM bill of 14 May 1996: 7,5/10 of 8000 DM is 363,75, rounded up to 363,80 DM; the lump sum
// 15 % = 54,57, capped at 40 DM; court fees of 210 DM bear no tax. Net 613,80 DM, 15 % on the
// taxable 403,80 DM = 60,57 DM; gross 674,37 DM; less 500 DM, 174,37 DM due. No euro line
// before the rate was fixed.
TEST(BillTest, DmBillWithAdvance) {
  statement::Statement s =
      Dated({1996, 5, 14}, {FeeLine(fees::Law::kBrago, "7,5/10", "8000", "Geschäftsgebühr"),
                            PostLumpSumLine(), AmountLine("Gerichtskosten", "210")});
  s.lines[2].vat = false;
  s.advances = {{"Vorschuss vom 02.03.1996", "500"}};
  const statement::Bill bill = MakeBill(s);
  ExpectSums(
      bill,
      {{SumKind::kFees, "Gebühren", "Gebühren", 36380, true, true},
       {SumKind::kExpenses, "Auslagen", "Auslagen", 25000, true, true},
       {SumKind::kNet, "Netto", "Netto", 61380, true, true},
       {SumKind::kVat, "zzgl. 15 % Umsatzsteuer", "Umsatzsteuer 15 %", 6057, true, true},
       {SumKind::kGross, "Gesamt", "Gesamt", 67437, true, true},
       {SumKind::kAdvance, "abzüglich Vorschuss vom 02.03.1996",
        "abzüglich Vorschuss vom 02.03.1996", 50000, true, true},
       {SumKind::kAdvances, "Abzüglich Vorschüsse", "Abzüglich Vorschüsse", 50000, false, false},
       {SumKind::kDue, "Noch zu zahlen", "Noch zu zahlen", 17437, true, true}});
  const statement::Sum& vat = bill.sums[3];
  EXPECT_EQ(vat.base ? vat.base->Minor() : -1, 40380);
  EXPECT_FALSE(vat.baseIsNet);
  EXPECT_EQ(vat.csvLabel, "Umsatzsteuer 15 %");
  EXPECT_EQ(bill.sums[5].csvLabel, "Vorschuss: Vorschuss vom 02.03.1996");
  EXPECT_TRUE(bill.sums[5].typedLabel);
  EXPECT_TRUE(bill.sums[4].strong);
  EXPECT_TRUE(bill.notes.empty());
  for (const statement::Sum& sum : bill.sums) {
    EXPECT_TRUE(sum.complete) << sum.label;
    EXPECT_EQ(sum.provisional, "") << sum.label;
  }
  ASSERT_EQ(bill.rows.size(), 3u);
  EXPECT_EQ(bill.rows[0].editionText, "BRAGO 1994");
  EXPECT_EQ(bill.rows[1].kindText, "Postpauschale");
  EXPECT_EQ(bill.rows[1].text, "Pauschale für Post- und Telekommunikationsdienstleistungen");
  EXPECT_EQ(bill.rows[1].norm, "§ 26 BRAGO");
  EXPECT_EQ(bill.rows[2].kindText, "Betrag");
  EXPECT_EQ(bill.rows[0].law, "BRAGO");
  EXPECT_EQ(bill.rows[0].lawName, "brago");
}

// A euro bill of 2003 with a mandate of 2001: the DM fee 10/10 of 8000 DM (485 DM) becomes
// 247,98 EUR, its value is named in DM; no second euro sum, without advances no sum due, and the
// note says the bill is in euro.
TEST(BillTest, EuroBillWithDmMandate) {
  statement::Statement s =
      Dated({2003, 3, 1}, {FeeLine(fees::Law::kBrago, "10/10", "8000", "Prozeßgebühr")});
  s.editionDay = money::Date{2001, 6, 1};
  const statement::Bill bill = MakeBill(s);
  EXPECT_EQ(bill.head.currency, money::Currency::kEur);
  ASSERT_TRUE(bill.head.editionDay);
  EXPECT_EQ(bill.rows[0].valueUnit, "DM");
  EXPECT_EQ(bill.rows[0].amount ? bill.rows[0].amount->Minor() : -1, 24798);
  EXPECT_EQ(statement::FindSum(bill, SumKind::kEuro), nullptr);
  const statement::Sum* due = statement::FindSum(bill, SumKind::kDue);
  ASSERT_NE(due, nullptr);
  EXPECT_FALSE(due->inText);
  EXPECT_FALSE(due->onSheet);
  ASSERT_EQ(bill.notes.size(), 1u);
  EXPECT_EQ(bill.notes[0].kind, statement::NoteKind::kPeriod);
  EXPECT_EQ(bill.notes[0].text, "Die Kostenrechnung ist in Euro (datiert nach dem 31.12.2001)");
  EXPECT_EQ(bill.notes[0].plain,
            "Hinweis: Die Kostenrechnung ist in Euro (datiert nach dem 31.12.2001).");
}

// A euro line only on a DM bill from the day the rate was fixed: 100 DM and 16 % tax are
// 116 DM = 59,31 EUR. The choice decides whether the text and the sheet show it, and the rules
// cite the rate only then.
TEST(BillTest, EuroLineOnlyOnDmBillsFrom1999) {
  const struct {
    money::Date date;
    bool euroLine;
    bool offered;
    std::string note;
  } cases[] = {
      {{1996, 5, 14},
       true,
       false,
       "Keine Euro-Zeile: der Umrechnungskurs des Euro gilt erst ab dem 01.01.1999 (Verordnung "
       "(EG) Nr. 2866/98), die Rechnung ist vom 14.05.1996."},
      {{1998, 12, 31},
       true,
       false,
       "Keine Euro-Zeile: der Umrechnungskurs des Euro gilt erst ab dem 01.01.1999 (Verordnung "
       "(EG) Nr. 2866/98), die Rechnung ist vom 31.12.1998."},
      {{1999, 1, 1}, true, true, ""},
      {{2001, 12, 31}, true, true, ""},
      {{2001, 12, 31}, false, true, ""},
      {{2002, 1, 1},
       true,
       false,
       "Keine Euro-Zeile: die Rechnung vom 01.01.2002 ist schon in Euro."},
      {{2025, 11, 14},
       true,
       false,
       "Keine Euro-Zeile: die Rechnung vom 14.11.2025 ist schon in Euro."},
  };
  for (const auto& c : cases) {
    statement::Statement s = Dated(c.date, {AmountLine("Auslage", "100")});
    s.euroLine = c.euroLine;
    SCOPED_TRACE(money::FormatGermanDate(c.date));
    const statement::EuroLineOffer offer = statement::EuroLineOfferOf(s);
    EXPECT_EQ(offer.offered, c.offered);
    EXPECT_EQ(offer.note, c.note);
    const statement::Bill bill = MakeBill(s);
    const statement::Sum* euro = statement::FindSum(bill, SumKind::kEuro);
    ASSERT_EQ(euro != nullptr, c.offered);
    bool cited = false;
    for (const std::string& rule : bill.rules) {
      cited = cited || rule.find("2866/98") != std::string::npos;
    }
    EXPECT_EQ(cited, c.offered && c.euroLine);
    if (euro == nullptr) continue;
    EXPECT_EQ(euro->amount ? euro->amount->Minor() : -1, 5931);
    EXPECT_EQ(euro->textLabel, "Gesamt in Euro (1 EUR = 1,95583 DM)");
    EXPECT_EQ(euro->csvLabel, "Gesamt EUR");
    EXPECT_EQ(euro->inText, c.euroLine);
    EXPECT_EQ(euro->onSheet, c.euroLine);
  }
}

// A sum that leaves out a faulty or unfilled line it counts is provisional and names the lines:
// a value "1000o" (line 2) is missing in the fees, an amount not typed yet (line 3, without
// tax) in the expenses, both in the net, the gross and the amount due, only line 2 in the tax.
TEST(BillTest, SumsWithoutFaultyLinesAreProvisional) {
  statement::Statement s =
      Dated({2025, 11, 14}, {FeeLine(fees::Law::kRvg, "1,3", "5000", "Verfahrensgebühr"),
                             FeeLine(fees::Law::kRvg, "1,2", "1000o", "Terminsgebühr"),
                             AmountLine("Gerichtskosten", ""), AmountLine("Ablichtungen", "10")});
  s.lines[2].vat = false;
  s.advances = {{"Vorschuss", "100"}};
  const statement::Bill bill = MakeBill(s);
  const struct {
    SumKind kind;
    std::string provisional;
  } cases[] = {{SumKind::kFees, "vorläufig, ohne Zeile 2"},
               {SumKind::kExpenses, "vorläufig, ohne Zeile 3"},
               {SumKind::kNet, "vorläufig, ohne Zeile 2 und 3"},
               {SumKind::kVat, "vorläufig, ohne Zeile 2"},
               {SumKind::kGross, "vorläufig, ohne Zeile 2 und 3"},
               {SumKind::kAdvance, ""},
               {SumKind::kAdvances, ""},
               {SumKind::kDue, "vorläufig, ohne Zeile 2 und 3"}};
  for (const auto& c : cases) {
    const statement::Sum* sum = statement::FindSum(bill, c.kind);
    ASSERT_NE(sum, nullptr);
    SCOPED_TRACE(sum->label);
    EXPECT_EQ(sum->complete, c.provisional.empty());
    EXPECT_EQ(sum->provisional, c.provisional);
  }
}

// The head names the edition day for what it is to the bill's fees: the lawyer's mandate (or
// appointment under legal aid), the day the court's matter is pending, or either.
TEST(BillTest, EditionDayLabelSaysWhatTheDayIs) {
  const auto lawyer = FeeLine(fees::Law::kBrago, "10/10", "8000", "Prozeßgebühr");
  const auto court = FeeLine(fees::Law::kGkg, "1/1", "8000", "Verfahren im Allgemeinen");
  const auto notary = FeeLine(fees::Law::kKostO, "10/10", "8000", "Beurkundung");
  const auto appointed = FeeLine(fees::Law::kRvgLegalAid, "1,3", "8000", "Verfahrensgebühr");
  struct Row {
    std::vector<statement::Line> lines;
    std::string label;
  };
  const Row rows[] = {
      {{lawyer, PostLumpSumLine(), AmountLine("Auslagen", "12,50")}, "Auftrag vom"},
      {{court, court}, "anhängig seit"},
      {{lawyer, court}, "Auftrag/anhängig seit"},
      {{appointed, PostLumpSumLine()}, "Auftrag/Beiordnung vom"},
      {{lawyer, appointed}, "Auftrag/Beiordnung vom"},
      {{notary}, "Auftrag/anhängig seit"},
      {{court, notary}, "Auftrag/anhängig seit"},
      {{AmountLine("Auslagen", "12,50")}, "Auftrag/anhängig seit"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    statement::Statement s = Dated({1996, 9, 10}, row.lines);
    s.editionDay = money::Date{1996, 5, 14};
    EXPECT_EQ(MakeBill(s).head.editionDayLabel, row.label);
  }
}

// The eastern reduction of 10 September 1996, mandated on 14 May: 90 DM less 20 % is 72 DM, the
// second line with its own day of 2 July less 10 % 81 DM; the lump sum 15 % of 153 DM, rounded up
// to 23 DM. A faulty amount counts as nothing and is named in the notes.
TEST(BillTest, EasternBillWithFault) {
  statement::Statement s = Dated(
      {1996, 9, 10}, {FeeLine(fees::Law::kBrago, "10/10", "1200", "Prozeßgebühr"),
                      statement_test::WithDay(
                          FeeLine(fees::Law::kBrago, "10/10", "1200", "Verhandlung"), {1996, 7, 2}),
                      PostLumpSumLine(), AmountLine("Porto", "abc")});
  s.editionDay = money::Date{1996, 5, 14};
  s.east = true;
  const statement::Bill bill = MakeBill(s);
  EXPECT_TRUE(bill.anyEast);
  ASSERT_EQ(bill.rows.size(), 4u);
  EXPECT_EQ(bill.rows[0].eastPercent, 20);
  EXPECT_EQ(bill.rows[1].eastPercent, 10);
  EXPECT_EQ(bill.rows[1].editionText, "BRAGO 1994 (02.07.1996, Ost 10 %)");
  EXPECT_EQ(bill.rows[2].amount ? bill.rows[2].amount->Minor() : -1, 2300);
  EXPECT_FALSE(bill.rows[3].amount);
  EXPECT_FALSE(bill.rows[3].fault.empty());
  // 176 DM net, 15 % = 26,40 DM.
  const statement::Sum* gross = statement::FindSum(bill, SumKind::kGross);
  ASSERT_NE(gross, nullptr);
  EXPECT_EQ(gross->amount ? gross->amount->Minor() : -1, 20240);
  ASSERT_EQ(bill.notes.size(), 2u);
  EXPECT_EQ(bill.notes[0].kind, statement::NoteKind::kFaultyLines);
  EXPECT_EQ(bill.notes[0].text, "Eine Zeile ist fehlerhaft und fehlt in den Summen.");
  EXPECT_EQ(bill.notes[0].plain, "Hinweis: 1 fehlerhafte Zeile ist in den Summen nicht enthalten.");
  EXPECT_EQ(bill.notes[1].kind, statement::NoteKind::kEast);
  EXPECT_EQ(bill.notes[1].text,
            "Ermäßigung für die neuen Länder in Zeilen 1 und 2 (BRAGO): Einigungsvertrag Anlage I "
            "Kap. III Sachgebiet A Abschnitt III Nr. 26 a; Satz 1: Kanzlei im Beitrittsgebiet, "
            "Satz 2: Gericht oder Behörde dort für einen Auftraggeber, der dort wohnt.");
}

// A day without a tax rate leaves tax and gross open and says why in the tax's sum and a note.
// A lump sum without a provision of its own is named by the one of the fees' edition.
TEST(BillTest, LumpSumNamesTheProvisionOfItsEdition) {
  const auto norm = [](money::Date date, fees::Law law) {
    return MakeBill(Dated(date, {FeeLine(law, "1", "8000", "Gebühr"), PostLumpSumLine()}))
        .rows[1]
        .norm;
  };
  EXPECT_EQ(norm({1996, 5, 14}, fees::Law::kBrago), "§ 26 BRAGO");
  EXPECT_EQ(norm({2025, 11, 14}, fees::Law::kRvg), "Nr. 7002 VV RVG");
  statement::Line own = PostLumpSumLine();
  own.norm = "Nr. 7002 VV RVG";
  EXPECT_EQ(MakeBill(Dated({1996, 5, 14}, {own})).rows[0].norm, "Nr. 7002 VV RVG");
}

// An invoice must name its number and the issuer's tax number from 2004 on, where a line bears
// tax; court fees alone bear none.
TEST(BillTest, AnInvoiceFrom2004) {
  struct Row {
    money::Date date;
    fees::Law law;
    bool vat;
    bool invoice;
  };
  const Row rows[] = {
      {{2003, 12, 31}, fees::Law::kBrago, true, false},
      {{2004, 1, 1}, fees::Law::kBrago, true, true},
      {{2025, 11, 14}, fees::Law::kRvg, true, true},
      {{2025, 11, 14}, fees::Law::kRvg, false, false},
      {{2025, 11, 14}, fees::Law::kGkg, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(money::FormatGermanDate(row.date));
    statement::Line line = FeeLine(row.law, "1", "8000", "Gebühr");
    line.vat = row.vat;
    EXPECT_EQ(MakeBill(Dated(row.date, {line})).invoice, row.invoice);
  }
}

TEST(BillTest, NoTaxRateIsAFaultOfTheSums) {
  const statement::Bill bill = MakeBill(Dated({1960, 1, 1}, {AmountLine("Auslage", "100")}));
  const statement::Sum* vat = statement::FindSum(bill, SumKind::kVat);
  ASSERT_NE(vat, nullptr);
  EXPECT_EQ(vat->label, "zzgl. Umsatzsteuer");
  EXPECT_EQ(vat->textLabel, "Umsatzsteuer");
  EXPECT_FALSE(vat->amount);
  EXPECT_FALSE(vat->base);
  EXPECT_FALSE(vat->fault.empty());
  ASSERT_FALSE(bill.notes.empty());
  EXPECT_EQ(bill.notes[0].kind, statement::NoteKind::kFault);
  EXPECT_EQ(bill.notes[0].text, vat->fault);
  EXPECT_EQ(bill.notes[0].plain, "Fehler: " + vat->fault + ".");
}

}  // namespace
