/*
 * Runs the program's `statement` command with --cii and --office and checks the XML invoice it
 * writes. The fixture gives each test its own directory for the office file, the altered statement
 * and the invoice. Amounts in the XML are compared with the --tsv output of the same statement, so
 * the two forms cannot drift apart. The other tests check that a refused call names its reason and
 * neither creates an invoice nor overwrites an old one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "support/read_file.h"

namespace {

using test_support::ProgramResult;
using test_support::ReadFile;
using testing::HasSubstr;

// The fixed amounts and the invoice number used below come from this statement, so a change to it
// must be carried over here.
const std::string kBill = TARIFEX_SOURCE_DIR "/tests/golden/statements/rvg-2025.tarifex";

constexpr const char* kOffice = R"({"format": "tarifex-office", "version": 1,
  "name": "Kanzlei Berger", "street": "Schloßstraße 7", "postcode": "01067", "city": "Dresden",
  "email": "kanzlei@berger.example", "taxNumber": "203/123/45678",
  "iban": "DE02120300000000202051", "paymentTerms": "Zahlbar binnen 14 Tagen."})";

class EInvoiceCliTest : public ::testing::Test {
 protected:
  // mkdtemp writes the generated name over the X's in place, which is why `dir` is a writable
  // array and not a pointer to a literal.
  void SetUp() override {
    char dir[] = "/tmp/tarifex-einvoice-cli-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
  }
  void TearDown() override {
    // rmdir removes only an empty directory, so a test that writes another file must add its name
    // here. Removing a name that was never written just fails, and the result is ignored.
    for (const char* name : {"office.json", "bill.xml", "bill.tarifex"}) {
      std::remove((dir_ + "/" + name).c_str());
    }
    rmdir(dir_.c_str());
  }
  std::string File(const std::string& name, const std::string& bytes) {
    const std::string path = dir_ + "/" + name;
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // program is started.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  static ProgramResult Run(std::vector<std::string> args) {
    args.insert(args.begin(), "statement");
    return RunCli(args, "", "C");
  }
  std::string dir_;
};

// The text of the first element `name` of the XML.
std::string Element(const std::string& xml, const std::string& name) {
  // The tag is matched without its closing bracket so that attributes are allowed; a longer name
  // with the same beginning would match too. "none" keeps a missing element apart from an empty
  // one.
  const std::size_t open = xml.find("<ram:" + name);
  if (open == std::string::npos) return "none";
  const std::size_t from = xml.find('>', open) + 1;
  return xml.substr(from, xml.find('<', from) - from);
}

TEST_F(EInvoiceCliTest, WritesTheInvoiceWithTheAmountsOfTheStatement) {
  const std::string office = File("office.json", kOffice);
  const std::string xml = dir_ + "/bill.xml";
  const ProgramResult written = Run({"--cii", xml, "--office", office, kBill});
  ASSERT_EQ(written.status, 0) << written.err;
  EXPECT_EQ(written.out, "");
  const std::string invoice = ReadFile(xml);

  // The amounts of the --tsv rows of the same statement.
  std::map<std::string, std::string> rows;
  std::istringstream tsv(Run({"--tsv", kBill}).out);
  for (std::string line; std::getline(tsv, line);) {
    // The key is the first field of a row and the amount the last, whatever lies between. A
    // missing row reads as an empty string below and so fails the comparison.
    const std::size_t tab = line.rfind('\t');
    rows[line.substr(0, line.find('\t'))] = line.substr(tab + 1);
  }
  EXPECT_EQ(Element(invoice, "LineTotalAmount"), "692.90");
  EXPECT_EQ(Element(invoice, "TaxBasisTotalAmount"), rows["net"]);
  EXPECT_EQ(Element(invoice, "TaxTotalAmount"), rows["vat"]);
  EXPECT_EQ(Element(invoice, "GrandTotalAmount"), rows["gross"]);
  // Two advances of 250,00 and 100 EUR were paid.
  EXPECT_EQ(Element(invoice, "TotalPrepaidAmount"), "350.00");
  // The due amount is what the advances leave of the gross: 2416.05 + 350.00 = 2766.05.
  EXPECT_EQ(Element(invoice, "DuePayableAmount"), "2416.05");
  EXPECT_THAT(invoice, HasSubstr("<ram:ID schemeID=\"FC\">203/123/45678</ram:ID>"));
}

// Two gaps are made at once, an empty invoice number and an office without a tax number, to show
// that one message lists both. The office also lacks an IBAN, which is not reported.
TEST_F(EInvoiceCliTest, RefusesNamingEachMissingFieldAndKeepsTheOldFile) {
  const std::string office = File("office.json", R"({"format": "tarifex-office", "version": 1,
    "name": "Kanzlei Berger", "street": "Schloßstraße 7", "postcode": "01067",
    "city": "Dresden", "email": "k@b.example", "paymentTerms": "sofort"})");
  std::string bill = ReadFile(kBill);
  // 28 is the length of the text searched for, quotes included. If the statement no longer
  // contained it, replace would throw instead of leaving the number in place.
  bill.replace(bill.find("\"invoiceNumber\": \"2025-0042\""), 28, "\"invoiceNumber\": \"\"");
  const std::string statement = File("bill.tarifex", bill);
  const std::string xml = File("bill.xml", "alt");
  const ProgramResult r = Run({"--cii", xml, "--office", office, statement});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "tarifex-cli: Die E-Rechnung wurde nicht erstellt. Es fehlt: Rechnungsnummer, "
            "Steuernummer oder USt-IdNr. des Büros\n");
  EXPECT_EQ(ReadFile(xml), "alt");
}

TEST_F(EInvoiceCliTest, UsageErrors) {
  const std::string office = File("office.json", kOffice);
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--cii", "x.xml", kBill}, "--cii braucht --office"},
      {{"--office", office, kBill}, "--office gilt nur mit --cii"},
      {{"--cii", "x.xml", "--office", office, "--tsv", kBill}, "schließen sich aus"},
      {{"--cii"}, "--cii braucht den Namen einer Datei"},
      {{"--cii", "a.xml", "--cii", "b.xml", kBill}, "--cii ist doppelt angegeben"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const ProgramResult r = Run(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, HasSubstr(c.message));
  }
  // The call itself is well formed, so an office file that cannot be read gives status 1, not the
  // 2 of the usage errors above.
  const ProgramResult unread = Run({"--cii", dir_ + "/bill.xml", "--office", dir_ + "/no", kBill});
  EXPECT_EQ(unread.status, 1);
  EXPECT_THAT(unread.err, HasSubstr("Die Bürodatei"));
  struct stat info;
  // A nonzero result means that no invoice file was left behind.
  EXPECT_NE(stat((dir_ + "/bill.xml").c_str(), &info), 0);
}

}  // namespace
