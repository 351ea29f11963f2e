// The e-invoice of any statement that is read: refused with a reason, or made as XML that parses
// and names the bill's amounts; the client's address is read or refused, never a fault of the
// program.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "money/amount.h"
#include "printable.h"
#include "statement/einvoice.h"
#include "statement/statement_file.h"
#include "statement/totals.h"

namespace {

// Input and detail go through Printable, as both may hold arbitrary bytes.
[[noreturn]] void Fail(const char* what, std::string_view input, std::string_view detail) {
  std::fprintf(stderr, "\n*** einvoice: %s\n    input '%s'\n    %s\n", what,
               fuzz::Printable(input).c_str(), fuzz::Printable(detail).c_str());
  std::abort();
}

// A fixed seller, so that whether an invoice is made depends on the fuzzed statement alone.
statement::Seller Office() {
  statement::Seller s;
  s.name = "Kanzlei Berger";
  s.street = "Schloßstraße 7";
  s.postcode = "01067";
  s.city = "Dresden";
  s.email = "kanzlei@berger.example";
  s.taxNumber = "203/123/45678";
  s.iban = "DE02120300000000202051";
  s.paymentTerms = "Zahlbar binnen 14 Tagen.";
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const statement::ReadResult read = statement::StatementFromJson(input);
  // Input that gives no statement ends here; the checks below concern only statements that were
  // read.
  if (!read.statement) return 0;
  const statement::Statement& s = *read.statement;
  const statement::AddressRead address = statement::ReadClientAddress(s.clientAddress, s.client);
  // The address is tested on its own and not passed on: either it is there or a fault says why
  // not.
  if (!address.address && address.fault.empty()) Fail("address refused silently", input, {});
  // The same totals go into the invoice and into the comparison at the end.
  const statement::Totals totals = statement::ComputeTotals(s);
  const statement::CiiResult invoice = statement::MakeCii(s, totals, Office());
  if (!invoice.Made()) {
    // A refusal must leave no partial XML behind that a caller could take for an invoice.
    if (!invoice.xml.empty()) Fail("refused, yet XML made", input, invoice.xml);
    return 0;
  }
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_string(invoice.xml.c_str());
  if (!parsed) Fail("the XML does not parse", input, parsed.description());
  // pugixml matches the prefix literally, without resolving namespaces. A missing element yields
  // an empty string, which then fails the comparison.
  const std::string due = doc.select_node("//ram:DuePayableAmount").node().text().get();
  // Amounts are compared as text, so the number of decimals must agree too.
  if (due != money::FormatMinor(totals.due->Minor(), '.')) Fail("another amount due", input, due);
  return 0;
}
