/*
 * Turns worked bills into CII invoices with MakeCii and checks the XML against the bill it came
 * from. The builders at the top make a complete seller and several bills. Made passes a bill with
 * its computed totals to MakeCii, and the tests read the XML back by XPath. Other tests take
 * fields away or spoil them and expect a refusal with its reason and no XML. Client addresses and
 * office files are tested on their own, and the last test hands the written files to an external
 * validator if it is there.
 */
#include "statement/einvoice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <string>

#include "statement/statement_file.h"
#include "statement/totals.h"
#include "statement/whole_file.h"

namespace {

using statement::AmountLine;
using statement::CiiResult;
using statement::FeeLine;
using statement::Line;
using statement::MakeCii;
using statement::PostLumpSumLine;
using statement::Seller;
using statement::Statement;
using testing::HasSubstr;

// An office with nothing missing, so that a test can clear one field and see that field alone
// refused. The IBAN is typed in groups on purpose: the invoice has to carry it without the spaces.
Seller Office() {
  Seller s;
  s.name = "Kanzlei Berger";
  s.street = "Schloßstraße 7";
  s.postcode = "01067";
  s.city = "Dresden";
  s.contact = "Tel. 0351 123456\nFax 0351 123457";
  s.email = "kanzlei@berger.example";
  s.taxNumber = "203/123/45678";
  s.vatId = "DE123456789";
  s.bank = "Ostsächsische Sparkasse";
  s.iban = "DE02 1203 0000 0000 2020 51";
  s.bic = "BYLADEM1001";
  s.paymentTerms = "Zahlbar innerhalb von 14 Tagen ohne Abzug.";
  s.signatureName = "Dr. Anna Berger";
  return s;
}

// The separator tells how the numbers typed into the lines are to be read, so it must fit them:
// "1,3" goes with ',' and "1.3" with '.'. The address repeats the client's name on its first line,
// which must not end up as a street in the invoice.
Statement Head(money::Date date, std::vector<Line> lines, char separator = ',') {
  Statement s;
  s.title = "Krause ./. Wagner";
  s.date = date;
  s.separator = separator;
  s.lines = std::move(lines);
  s.client = "Krause GmbH";
  s.clientAddress = "Krause GmbH\nLindenallee 3\n50667 Köln";
  s.fileNumber = "2025/0815";
  s.invoiceNumber = "2025-0042";
  return s;
}

// Works on its own copy, so it can wrap a line inside an initializer list.
Line NoVat(Line line) {
  line.vat = false;
  return line;
}

// RVG 2025 with a lump sum, 19 %, an advance and a court-fee advance paid for the client.
Statement Rvg2025() {
  // By hand: 1,3 and 1,2 of 652,00 and the lump sum of 20,00 make 1 650,00 taxable, with 313,50
  // tax. The untaxed 798,00 brings the gross to 2 761,50, and after the advance 2 261,50 is due.
  Statement s = Head({2025, 11, 14},
                     {FeeLine(fees::Law::kRvg, "1,3", "10000", "Verfahrensgebühr"),
                      FeeLine(fees::Law::kRvg, "1,2", "10000", "Terminsgebühr"), PostLumpSumLine(),
                      NoVat(AmountLine("Gerichtskostenvorschuss", "798,00"))});
  s.lines[0].norm = "Nr. 3100 VV RVG";
  s.lines[1].norm = "Nr. 3104 VV RVG";
  s.lines[2].norm = "Nr. 7002 VV RVG";
  s.editionDay = money::Date{2025, 6, 20};
  s.serviceFrom = money::Date{2025, 7, 1};
  s.serviceUntil = money::Date{2025, 10, 31};
  s.advances = {{"Vorschuss vom 15.07.2025", "500,00"}};
  return s;
}

// The second half of 2020, at 16 %, typed with '.'.
Statement Rvg2020() {
  Statement s =
      Head({2020, 11, 16},
           {FeeLine(fees::Law::kRvg, "1.3", "300", "Verfahrensgebühr"),
            FeeLine(fees::Law::kRvg, "0.3", "300", "Terminsgebühr, ermäßigt"), PostLumpSumLine()},
           '.');
  // The edition day lies in 2019 and the service in November 2020, so the 16 % expected of this
  // bill cannot come from the edition day. With no serviceUntil the service is a single day.
  s.editionDay = money::Date{2019, 5, 2};
  s.serviceFrom = money::Date{2020, 11, 2};
  return s;
}

// A court fee beside the lawyer's, bearing no tax, a credit, and the rest paid before.
Statement WithUntaxedLine() {
  Statement s = Head({2023, 3, 1}, {FeeLine(fees::Law::kRvg, "1,3", "5000", "Verfahrensgebühr"),
                                    FeeLine(fees::Law::kGkg, "3", "5000", "Gerichtsgebühr"),
                                    PostLumpSumLine(), AmountLine("Gutschrift", "-10,00")});
  // The name holds characters that XML has to escape and the title a control character that it
  // cannot carry. The address ends with a country and has a postcode of four digits, which a
  // German one could not have.
  s.client = "Krause & Söhne <KG>";
  s.clientAddress = "Postfach 10 20 30\n1010 Wien\nÖsterreich";
  s.title = "Krause ./. \"Wagner\"\x01";
  return s;
}

// Saved from the window: three fees, a credit typed with three decimals, two advances, a
// court-fee advance and the country on the address's last line.
Statement Saved() {
  // TARIFEX_SOURCE_DIR must be defined by the build as a string literal, since it is joined to the
  // path by the compiler.
  return *statement::ReadStatementFile(TARIFEX_SOURCE_DIR
                                       "/tests/golden/statements/rvg-2025.tarifex")
              .statement;
}

// A refusal is recorded with its message but does not end the test. The returned XML is then
// empty, and parsing it fails in the caller's own assertion.
std::string Made(const Statement& s, const Seller& seller = Office()) {
  const CiiResult result = MakeCii(s, statement::ComputeTotals(s), seller);
  EXPECT_TRUE(result.Made()) << statement::CiiRefusal(result);
  return result.xml;
}

// Gives the text of the first match. A path without a match yields empty nodes and so "", which is
// why the tests compare with "" to show that an element is absent. pugixml knows no namespaces, so
// the prefixes in the path must be spelled as in the file.
std::string Text(const pugi::xml_document& doc, const char* path) {
  return doc.select_node(path).node().text().get();
}

// An amount that is not set becomes "none", so it cannot pass as equal to the "" of a missing
// element.
std::string Cents(const std::optional<money::Money>& amount) {
  return amount ? money::FormatMinor(amount->Minor(), '.') : "none";
}

// Every amount the file names, read back, against the bill's.
void ExpectAmountsOfBill(const Statement& s) {
  const statement::Totals totals = statement::ComputeTotals(s);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(Made(s).c_str()));
  const pugi::xpath_node_set items =
      doc.select_nodes("//ram:IncludedSupplyChainTradeLineItem/ram:SpecifiedLineTradeSettlement");
  // The loop below uses one index for the XML items and the bill's lines, so a different count
  // must end the check here.
  ASSERT_EQ(items.size(), s.lines.size());
  // The totals are compared by tax group, and the untaxed sum is added up here from the single
  // lines, in cents, apart from what MakeCii did.
  std::int64_t exempt = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const pugi::xml_node line = items[i].node();
    EXPECT_EQ(line.select_node(".//ram:LineTotalAmount").node().text().get(),
              Cents(totals.lines[i].amount))
        << "line " << i + 1;
    // One side has to be a std::string: both are otherwise character pointers, and their addresses
    // would be compared instead of the text. Above, Cents already returns a string.
    EXPECT_EQ(std::string(line.select_node(".//ram:CategoryCode").node().text().get()),
              s.lines[i].vat ? "S" : "E");
    if (!s.lines[i].vat) exempt += totals.lines[i].amount->Minor();
  }
  // The header has one tax group for each category, so the category picks the group: S for taxed
  // lines, E for untaxed ones.
  const auto group = [&](const char* category, const char* field) {
    const std::string path =
        "//ram:ApplicableHeaderTradeSettlement/ram:ApplicableTradeTax[ram:"
        "CategoryCode='" +
        std::string(category) + "']/ram:" + field;
    return Text(doc, path.c_str());
  };
  EXPECT_EQ(group("S", "BasisAmount"), Cents(totals.taxable));
  EXPECT_EQ(group("S", "CalculatedAmount"), Cents(totals.vat));
  EXPECT_EQ(group("S", "RateApplicablePercent"), std::to_string(*totals.vatPercent));
  // A bill without untaxed amounts must have no E group at all, which reads as "".
  EXPECT_EQ(group("E", "BasisAmount"), exempt != 0 ? money::FormatMinor(exempt, '.') : "");
  const auto sum = [&](const char* field) {
    return Text(doc,
                ("//ram:SpecifiedTradeSettlementHeaderMonetarySummation/ram:" + std::string(field))
                    .c_str());
  };
  EXPECT_EQ(sum("LineTotalAmount"), Cents(totals.net));
  // The bill has no discounts or charges on the whole, so the sum of the lines and the basis
  // before tax are the same net amount, untaxed lines included.
  EXPECT_EQ(sum("TaxBasisTotalAmount"), Cents(totals.net));
  EXPECT_EQ(sum("TaxTotalAmount"), Cents(totals.vat));
  EXPECT_EQ(sum("GrandTotalAmount"), Cents(totals.gross));
  // Without advances the element is left out, not written as 0.00.
  EXPECT_EQ(sum("TotalPrepaidAmount"), s.advances.empty() ? "" : Cents(totals.advancesSum));
  EXPECT_EQ(sum("DuePayableAmount"), Cents(totals.due));
}

TEST(CiiAmountsTest, EveryAmountIsTheBills) {
  // The four bills differ in what they exercise: a period of service and an advance, another tax
  // rate and separator, a credit, and a statement read from disk.
  for (const Statement& s : {Rvg2025(), Rvg2020(), WithUntaxedLine(), Saved()}) {
    SCOPED_TRACE(s.title + " " + std::to_string(s.date.year));
    ExpectAmountsOfBill(s);
  }
}

// The figures of the 2020 bill worked out by hand: the fee of 300 EUR is 45 EUR, and 0,3 of it
// is raised to the least fee of 15 EUR.
TEST(CiiAmountsTest, SecondHalfOf2020At16Percent) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(Made(Rvg2020()).c_str()));
  // 1,3 x 45,00 = 58,50. The second fee would be 13,50 and is raised to 15,00, so the lump sum is
  // 20 % of 73,50, which is 14,70.
  EXPECT_EQ(Text(doc, "//ram:IncludedSupplyChainTradeLineItem[1]//ram:LineTotalAmount"), "58.50");
  EXPECT_EQ(Text(doc, "//ram:IncludedSupplyChainTradeLineItem[3]//ram:LineTotalAmount"), "14.70");
  EXPECT_EQ(Text(doc,
                 "//ram:ApplicableHeaderTradeSettlement/ram:ApplicableTradeTax/"
                 "ram:RateApplicablePercent"),
            "16");
  // The net is 88,20, and 16 % of it is 14,112, rounded to 14,11. Nothing was paid before, so the
  // sum due equals the gross.
  EXPECT_EQ(Text(doc, "//ram:TaxTotalAmount"), "14.11");
  EXPECT_EQ(Text(doc, "//ram:GrandTotalAmount"), "102.31");
  EXPECT_EQ(Text(doc, "//ram:DuePayableAmount"), "102.31");
  EXPECT_EQ(Text(doc, "//ram:TotalPrepaidAmount"), "");
  // A single day of service is the day of delivery, not a period.
  EXPECT_EQ(Text(doc, "//ram:ActualDeliverySupplyChainEvent//udt:DateTimeString"), "20201102");
  EXPECT_EQ(Text(doc, "//ram:BillingSpecifiedPeriod"), "");
}

TEST(CiiFieldsTest, HeadPartiesAndLineNames) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(Made(Rvg2025()).c_str()));
  EXPECT_EQ(Text(doc, "/rsm:CrossIndustryInvoice/rsm:ExchangedDocument/ram:ID"), "2025-0042");
  EXPECT_EQ(Text(doc, "//rsm:ExchangedDocument/ram:IssueDateTime/udt:DateTimeString"), "20251114");
  // First and last day of service are both set, so they are written as a period and not as a day
  // of delivery.
  EXPECT_EQ(Text(doc, "//ram:BillingSpecifiedPeriod/ram:StartDateTime/udt:DateTimeString"),
            "20250701");
  EXPECT_EQ(Text(doc, "//ram:BillingSpecifiedPeriod/ram:EndDateTime/udt:DateTimeString"),
            "20251031");
  // The name is put together from the line's label, norm, rate and value, the value grouped by
  // thousands. The lump sum below has neither rate nor value, so its name stops after the norm.
  EXPECT_EQ(Text(doc, "//ram:IncludedSupplyChainTradeLineItem[1]//ram:Name"),
            "Verfahrensgebühr Nr. 3100 VV RVG, 1,3 aus 10.000 EUR");
  EXPECT_THAT(
      Text(doc, "//ram:IncludedSupplyChainTradeLineItem[3]//ram:Name"),
      testing::Eq("Pauschale für Post- und Telekommunikationsdienstleistungen Nr. 7002 VV RVG"));
  // The two tax numbers share one element and are told apart by the scheme: VA for the VAT number,
  // FC for the tax number.
  EXPECT_EQ(Text(doc, "//ram:SellerTradeParty/ram:SpecifiedTaxRegistration/ram:ID[@schemeID='VA']"),
            "DE123456789");
  EXPECT_EQ(Text(doc, "//ram:SellerTradeParty/ram:SpecifiedTaxRegistration/ram:ID[@schemeID='FC']"),
            "203/123/45678");
  EXPECT_EQ(Text(doc, "//ram:SellerTradeParty/ram:URIUniversalCommunication/ram:URIID"),
            "kanzlei@berger.example");
  // The seller has no country field set in Office(), and the invoice still names Germany.
  EXPECT_EQ(Text(doc, "//ram:SellerTradeParty//ram:CountryID"), "DE");
  // The client's name on the first line of the address is not a street.
  EXPECT_EQ(Text(doc, "//ram:BuyerTradeParty//ram:LineOne"), "Lindenallee 3");
  EXPECT_EQ(Text(doc, "//ram:BuyerTradeParty//ram:PostcodeCode"), "50667");
  EXPECT_EQ(Text(doc, "//ram:BuyerTradeParty//ram:CityName"), "Köln");
  // The spaces of the typed IBAN are gone.
  EXPECT_EQ(Text(doc, "//ram:IBANID"), "DE02120300000000202051");
  EXPECT_EQ(Text(doc, "//ram:InvoiceCurrencyCode"), "EUR");
  EXPECT_EQ(Text(doc, "//ram:ExemptionReason"), statement::kPassThroughReason);
}

// EN 16931 allows no negative price, so the sign moves to the quantity: -1 x 10.00 = -10.00. XPath
// counts from 1, so the fourth item is the credit.
TEST(CiiFieldsTest, CreditIsOneUnitLessAtAPositivePrice) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(Made(WithUntaxedLine()).c_str()));
  const char* credit = "//ram:IncludedSupplyChainTradeLineItem[4]";
  EXPECT_EQ(Text(doc, (std::string(credit) + "//ram:ChargeAmount").c_str()), "10.00");
  EXPECT_EQ(Text(doc, (std::string(credit) + "//ram:BilledQuantity").c_str()), "-1");
  EXPECT_EQ(Text(doc, (std::string(credit) + "//ram:LineTotalAmount").c_str()), "-10.00");
  // Markup in a name stays text, and a control character XML cannot carry becomes a space.
  EXPECT_EQ(Text(doc, "//ram:BuyerTradeParty/ram:Name"), "Krause & Söhne <KG>");
  // The control character stood after the closing quote, which leaves the space before the
  // semicolon.
  EXPECT_EQ(Text(doc, "//ram:IncludedNote/ram:Content"),
            "Angelegenheit: Krause ./. \"Wagner\" ; Aktenzeichen: 2025/0815");
  EXPECT_EQ(Text(doc, "//ram:BuyerTradeParty//ram:CountryID"), "AT");
  EXPECT_EQ(Text(doc, "//ram:BuyerTradeParty//ram:PostcodeCode"), "1010");
}

TEST(CiiRefusalTest, NamesEveryMissingField) {
  // The text in missing serves both as the name expected in the result and as the trace. The
  // lambdas become plain function pointers, so they cannot capture anything.
  struct Case {
    const char* missing;
    void (*clear)(Statement&, Seller&);
  };
  const Case cases[] = {
      {"Rechnungsnummer", [](Statement& s, Seller&) { s.invoiceNumber = "  "; }},
      {"Steuernummer oder USt-IdNr. des Büros",
       [](Statement&, Seller& o) { o.taxNumber = o.vatId = ""; }},
      {"Anschrift des Mandanten", [](Statement& s, Seller&) { s.clientAddress = "\n "; }},
      {"Name des Mandanten", [](Statement& s, Seller&) { s.client = ""; }},
      {"Name des Büros", [](Statement&, Seller& o) { o.name = ""; }},
      {"Straße des Büros", [](Statement&, Seller& o) { o.street = ""; }},
      {"Postleitzahl des Büros", [](Statement&, Seller& o) { o.postcode = ""; }},
      {"E-Mail-Adresse des Büros", [](Statement&, Seller& o) { o.email = ""; }},
      {"Zahlungsbedingungen des Büros", [](Statement&, Seller& o) { o.paymentTerms = ""; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    // Bill and office are built anew for each case, so a cleared field does not reach the next
    // one.
    Statement s = Rvg2025();
    Seller office = Office();
    c.clear(s, office);
    const CiiResult result = MakeCii(s, statement::ComputeTotals(s), office);
    EXPECT_FALSE(result.Made());
    EXPECT_TRUE(result.xml.empty());
    // The list must hold this one entry and no other: a missing field may not bring further
    // complaints with it.
    EXPECT_THAT(result.missing, testing::ElementsAre(c.missing));
    EXPECT_THAT(statement::CiiRefusal(result), HasSubstr(c.missing));
  }
  // Either tax number will do.
  Seller office = Office();
  // The tax number remains, and that is enough; the case above had to clear both to be refused.
  office.vatId = "";
  EXPECT_FALSE(Made(Rvg2025(), office).empty());
}

TEST(CiiRefusalTest, SeveralMissingAtOnceInOneMessage) {
  Statement s = Rvg2025();
  s.invoiceNumber = "";
  s.clientAddress = "";
  Seller office = Office();
  office.taxNumber = office.vatId = "";
  const CiiResult result = MakeCii(s, statement::ComputeTotals(s), office);
  // The message has its own fixed order. The tax number comes before the address here although the
  // address was cleared first.
  EXPECT_EQ(statement::CiiRefusal(result),
            "Die E-Rechnung wurde nicht erstellt. Es fehlt: Rechnungsnummer, Steuernummer oder "
            "USt-IdNr. des Büros, Anschrift des Mandanten.");
}

TEST(CiiRefusalTest, DmBillsFaultyLinesAndUnreadableAddresses) {
  Statement dm = Head({1996, 5, 2}, {FeeLine(fees::Law::kBrago, "10/10", "8000", "Prozeßgebühr")});
  Statement faulty = Rvg2025();
  faulty.lines[1].value = "zehn";
  faulty.lines.push_back(FeeLine(fees::Law::kRvg, "", "10000", "Einigungsgebühr"));
  Statement abroad = Rvg2025();
  // The last line must give postcode and city, and the refusal quotes the line that does not.
  abroad.clientAddress = "Lindenallee 3\nKöln";
  const struct {
    Statement statement;
    const char* message;
  } cases[] = {
      {dm, "in DM"},
      {faulty, "(Zeile 2, 3, 5)"},
      {abroad, "in der Zeile „Köln“ stehen nicht Postleitzahl und Ort"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const CiiResult result = MakeCii(c.statement, statement::ComputeTotals(c.statement), Office());
    EXPECT_FALSE(result.Made());
    EXPECT_TRUE(result.xml.empty());
    EXPECT_THAT(statement::CiiRefusal(result), HasSubstr(c.message));
  }
}

TEST(ClientAddressTest, ReadsOnlyWhatItCanBeSureOf) {
  // A null country marks an address that must be refused, and the fields before it are then not
  // looked at.
  struct Case {
    const char* text;
    std::vector<std::string> lines;
    const char* postcode;
    const char* city;
    const char* country;  // null: refused
  };
  const Case cases[] = {
      {"Lindenallee 3\n50667 Köln", {"Lindenallee 3"}, "50667", "Köln", "DE"},
      {"  Kunde AG \n c/o Meier\nHof 2\n\n80331 München\nDeutschland\n",
       {"c/o Meier", "Hof 2"},
       "80331",
       "München",
       "DE"},
      {"Bahnhofstr. 1\n8001 Zürich\nSchweiz", {"Bahnhofstr. 1"}, "8001", "Zürich", "CH"},
      {"Rue 5\n1234 Bruxelles\nBE", {"Rue 5"}, "1234", "Bruxelles", "BE"},
      {"Dam 1\n1012 JS Amsterdam\nNiederlande", {"Dam 1"}, "1012 JS", "Amsterdam", "NL"},
      {"Dam 1\n1012 Amsterdam\nNiederlande", {}, "", "", nullptr},
      // Four digits are no German postcode; a city alone, a street missing, too many lines.
      {"Weg 1\n1234 Köln", {}, "", "", nullptr},
      {"Lindenallee 3\nKöln", {}, "", "", nullptr},
      {"50667 Köln", {}, "", "", nullptr},
      {"a\nb\nc\nd\n50667 Köln", {}, "", "", nullptr},
      {"Weg 1\n50667 Köln\nAtlantis", {}, "", "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const statement::AddressRead read = statement::ReadClientAddress(c.text, "Kunde AG");
    // A refused address is empty and must not be read further, so the case ends after its fault is
    // checked.
    if (c.country == nullptr) {
      EXPECT_FALSE(read.address);
      EXPECT_THAT(read.fault, HasSubstr("Anschrift des Mandanten"));
      continue;
    }
    ASSERT_TRUE(read.address) << read.fault;
    EXPECT_EQ(read.address->lines, c.lines);
    EXPECT_EQ(read.address->postcode, c.postcode);
    EXPECT_EQ(read.address->city, c.city);
    EXPECT_EQ(read.address->countryCode, c.country);
  }
}

TEST(OfficeFileTest, ReadsItsFieldsAndRefusesOtherFiles) {
  const std::filesystem::path dir = testing::TempDir();
  const std::string good = (dir / "office-good.json").string();
  // WriteWholeFile returns "" on success and a message otherwise. In the raw string \n is JSON's
  // own escape, so the street read back has a real line break.
  ASSERT_EQ(statement::WriteWholeFile(good, R"({"format": "tarifex-office", "version": 1,
      "name": "Kanzlei Berger", "street": "Schloßstraße 7\nHinterhaus", "vatId": "DE123456789",
      "iban": "DE02120300000000202051"})"),
            "");
  const statement::OfficeRead read = statement::ReadOfficeFile(good);
  ASSERT_TRUE(read.seller) << read.fault;
  EXPECT_EQ(read.seller->name, "Kanzlei Berger");
  EXPECT_EQ(read.seller->street, "Schloßstraße 7\nHinterhaus");
  EXPECT_EQ(read.seller->vatId, "DE123456789");
  EXPECT_EQ(read.seller->iban, "DE02120300000000202051");
  // A field that the file does not name is left empty and is no fault.
  EXPECT_EQ(read.seller->taxNumber, "");

  // Each file breaks at a later step than the one before it: the JSON itself, the format, the
  // version, and the type of a field.
  const struct {
    const char* bytes;
    const char* fault;
  } bad[] = {
      {"{", "ist kein JSON-Objekt"},
      {R"({"format": "tarifex-statement", "version": 1})", "keine Bürodatei"},
      {R"({"format": "tarifex-office", "version": 2})", "unbekannte Version"},
      {R"({"format": "tarifex-office", "version": 1, "iban": 12})", "\"iban\" ist kein Text"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.bytes);
    const std::string path = (dir / "office-bad.json").string();
    ASSERT_EQ(statement::WriteWholeFile(path, c.bytes), "");
    const statement::OfficeRead refused = statement::ReadOfficeFile(path);
    EXPECT_FALSE(refused.seller);
    EXPECT_THAT(refused.fault, HasSubstr(c.fault));
    // The fault has to name the file, not just what is wrong in it.
    EXPECT_THAT(refused.fault, HasSubstr(path));
  }
  EXPECT_THAT(statement::ReadOfficeFile((dir / "none.json").string()).fault,
              HasSubstr("gibt es nicht"));
}

// The official schema and business rules, run on the export of each worked bill.
std::string Validator() {
  // The environment variable goes before the path beside the source tree.
  if (const char* set = std::getenv("TARIFEX_EINVOICE_VALIDATE")) return set;
  return TARIFEX_SOURCE_DIR "/../shared/einvoice/validate";
}

TEST(CiiValidationTest, EveryWorkedBillValidates) {
  const std::string validate = Validator();
  // Without the validator the test is skipped and not failed, so the other tests can still be run
  // on a machine that lacks it.
  if (!std::filesystem::exists(validate)) {
    GTEST_SKIP() << "the EN 16931 validator " << validate
                 << " is not there (set TARIFEX_EINVOICE_VALIDATE to its path)";
  }
  const struct {
    const char* name;
    Statement statement;
  } bills[] = {{"rvg-2025", Rvg2025()},
               {"rvg-2020", Rvg2020()},
               {"untaxed", WithUntaxedLine()},
               {"saved", Saved()}};
  for (const auto& bill : bills) {
    SCOPED_TRACE(bill.name);
    const std::string path =
        (std::filesystem::path(testing::TempDir()) / (std::string(bill.name) + ".xml")).string();
    ASSERT_EQ(statement::WriteWholeFile(path, Made(bill.statement)), "");
    // The quotes keep paths with spaces in one piece for the shell. The error stream is joined to
    // the output, so the validator's complaints appear in the test's message.
    const std::string command = "'" + validate + "' '" + path + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    // The output is read to its end before pclose, so the validator can finish writing and its
    // exit status is its own.
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    // pclose returns a wait status, not an exit code. The code may be taken from it only after
    // WIFEXITED has shown that the process ended by itself.
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    // Exit code 2 is the validator's word that one of its tools is missing. The skip ends the
    // whole test, the remaining bills included.
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "the validator lacks a tool: " << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    // The closing message is required besides exit code 0, so a run that ended quietly without
    // checking anything does not count as valid.
    EXPECT_THAT(output, HasSubstr("valid: CII D16B schema and EN 16931 rules"));
  }
}

}  // namespace
