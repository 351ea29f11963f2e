#pragma once

#include <optional>
#include <string>
#include <vector>

#include "statement/statement.h"
#include "statement/totals.h"

namespace statement {

// The office that issues a bill, as an electronic invoice names its seller. The window fills it
// from the office kept in the user's settings, tarifex-cli from an office file (ReadOfficeFile).
struct Seller {
  std::string name;
  std::string street;  // one to three lines divided by '\n'
  std::string postcode;
  std::string city;
  std::string country;  // a name ("Deutschland") or a two-letter code; empty: Germany
  std::string contact;  // telephone and the like, a line each; the first is the invoice's
  std::string email;    // the seller's electronic address
  std::string taxNumber;
  std::string vatId;
  std::string bank;
  std::string iban;
  std::string bic;
  std::string paymentTerms;
  std::string signatureName;  // the person to contact
};

// The office file tarifex-cli reads: a JSON object {"format": "tarifex-office", "version": 1}
// with the fields of Seller under their names above, each a text and each optional.
struct OfficeRead {
  std::optional<Seller> seller;
  std::string fault;  // in German, naming the file, when there is no seller
};
OfficeRead ReadOfficeFile(const std::string& path);

// The client's address as an invoice names it, read from its free text by these rules: lines
// trimmed and empty ones dropped; a first line that repeats the client's name is dropped; a last
// line that is a country's name or a two-letter code gives the country, else it is Germany; the
// line before must be "postcode city" with a postcode of digits (five in Germany, four to five
// elsewhere); one to three lines before it are the street. Anything else is not read.
struct PostalAddress {
  std::vector<std::string> lines;
  std::string postcode;
  std::string city;
  std::string countryCode;  // ISO 3166-1 alpha-2
};
struct AddressRead {
  std::optional<PostalAddress> address;
  std::string fault;  // why not, in German
};
AddressRead ReadClientAddress(const std::string& text, const std::string& client);

// The ISO 3166-1 code of a country as typed: a German or English name of one of the countries a
// German office mostly bills, or a two-letter code; empty (Germany) gives "DE"; nullopt when not
// known.
std::optional<std::string> CountryCode(const std::string& typed);

// The bill of a euro statement as an electronic invoice in the UN/CEFACT Cross Industry Invoice
// syntax (D16B) by the rules of EN 16931, or why not: `missing` names each required field that
// is empty or unreadable, `faults` each other reason (a DM bill, faulty or unfilled lines, no
// tax rate); the XML is made only when both are empty.
struct CiiResult {
  std::string xml;
  std::vector<std::string> missing;
  std::vector<std::string> faults;
  bool Made() const noexcept { return missing.empty() && faults.empty(); }
};
CiiResult MakeCii(const Statement& statement, const Totals& totals, const Seller& seller);

// The German message of a refused invoice, one sentence for the missing fields and one for each
// fault: "Die E-Rechnung wurde nicht erstellt. Es fehlt: Rechnungsnummer, Steuernummer oder
// USt-IdNr. des Büros."
std::string CiiRefusal(const CiiResult& result);

// The reason a line without tax stands in the invoice: an amount the office paid on the client's
// behalf, no part of its own consideration.
inline constexpr const char* kPassThroughReason =
    "Durchlaufender Posten, verauslagt im Namen und für Rechnung des Mandanten "
    "(§ 10 Abs. 1 UStG)";

}  // namespace statement
