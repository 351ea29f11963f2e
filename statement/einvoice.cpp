/*
 * Writes a statement as an electronic invoice in the XML syntax Cross Industry Invoice (CII). The
 * seller's details come from a JSON office file through ReadOfficeFile, the buyer's address from
 * free text through ReadClientAddress. MakeCii first gathers what is missing or wrong, then checks
 * that the sums add up, and only then builds the XML tree, so a refused invoice has reasons but no
 * XML. CiiRefusal turns those reasons into one German message. Amounts are added and compared as
 * whole minor units, so no rounding enters here.
 */
#include "statement/einvoice.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>

#include "convert/grouped_number.h"
#include "money/amount.h"
#include "regular_file.h"
#include "statement/whole_file.h"

namespace statement {
namespace {

// Strips the four ASCII blanks only; a non-breaking space, which is several bytes in UTF-8, stays.
std::string Trimmed(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// Trimming also removes the return left by Windows line ends, and blank lines vanish: "A\r\n\r\n B
// " gives "A" and "B". Callers can therefore rely on every line holding text.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    line = Trimmed(line);
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// XML 1.0 cannot carry control characters but tab, newline and return; a text typed with one
// keeps its words.
std::string XmlText(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // The bytes of umlauts are above 0x7F and negative where char is signed. Compared as plain
    // char they would count as below 0x20 and turn into spaces.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 && c != '\t' && c != '\n' && c != '\r') c = ' ';
  }
  return out;
}

// A country has up to three names; the unused places are null and must be skipped when searching.
struct Country {
  const char* code;
  const char* names[3];
};
// The neighbours and the countries a German office mostly writes to, by their German and English
// names.
const Country kCountries[] = {
    {"DE", {"Deutschland", "Germany", "Bundesrepublik Deutschland"}},
    {"AT", {"Österreich", "Austria", nullptr}},
    {"CH", {"Schweiz", "Switzerland", nullptr}},
    {"LI", {"Liechtenstein", nullptr, nullptr}},
    {"FR", {"Frankreich", "France", nullptr}},
    {"NL", {"Niederlande", "Netherlands", nullptr}},
    {"BE", {"Belgien", "Belgium", nullptr}},
    {"LU", {"Luxemburg", "Luxembourg", nullptr}},
    {"DK", {"Dänemark", "Denmark", nullptr}},
    {"PL", {"Polen", "Poland", nullptr}},
    {"CZ", {"Tschechien", "Czechia", "Tschechische Republik"}},
    {"IT", {"Italien", "Italy", nullptr}},
    {"ES", {"Spanien", "Spain", nullptr}},
    {"GB", {"Vereinigtes Königreich", "United Kingdom", "Großbritannien"}},
};

// An empty text is not a number here, though all_of alone would accept it.
bool Digits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "50667 Köln": the postcode and the city, where the postcode fits the country.
std::optional<std::pair<std::string, std::string>> PostcodeAndCity(const std::string& line,
                                                                   const std::string& country) {
  // Splits at the first space, so a line without one cannot be a place. The country decides what
  // may stand before it.
  const std::size_t space = line.find(' ');
  if (space == std::string::npos) return std::nullopt;
  std::string postcode = line.substr(0, space);
  std::string city = Trimmed(line.substr(space + 1));
  // A Dutch postcode ends in two letters after its digits, "1012 AB Amsterdam".
  if (country == "NL") {
    // The length is tested first because the other tests read up to city[2]. "1012 AB Amsterdam"
    // arrives as "1012" and "AB Amsterdam" and leaves as "1012 AB" and "Amsterdam".
    const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
    if (city.size() < 4 || !upper(city[0]) || !upper(city[1]) || city[2] != ' ') {
      return std::nullopt;
    }
    postcode += " " + city.substr(0, 2);
    city = Trimmed(city.substr(3));
  }
  // A German postcode has exactly five digits. Elsewhere the first space must come after at least
  // four characters and the digits may number at most five, so "8001 Zürich" fits for CH and is
  // refused for DE.
  const bool fits = country == "DE" ? postcode.size() == 5 : space >= 4;
  const std::string digits = postcode.substr(0, postcode.find(' '));
  if (!Digits(digits) || !fits || digits.size() > 5 || city.empty()) return std::nullopt;
  return std::pair(postcode, city);
}

// The XML takes a decimal point, whatever separator the statement itself is typed with.
std::string Cii(money::Money amount) { return money::FormatMinor(amount.Minor(), '.'); }
std::string Cii(std::int64_t minor) { return money::FormatMinor(minor, '.'); }

// Year, month and day without dividers, padded with zeros: 5 March 2024 gives "20240305". This is
// the form that the format code in AddDate announces.
std::string DayText(money::Date day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", day.year, day.month, day.day);
  return text;
}

// Element names of the syntax's three namespaces.
pugi::xml_node Add(pugi::xml_node parent, const char* name) { return parent.append_child(name); }
// Element texts pass through XmlText here, so callers need not clean them. pugixml escapes
// characters such as & and < on saving; text escaped beforehand would come out escaped twice.
pugi::xml_node Add(pugi::xml_node parent, const char* name, const std::string& text) {
  pugi::xml_node node = parent.append_child(name);
  node.text().set(XmlText(text).c_str());
  return node;
}

void AddDate(pugi::xml_node parent, const char* name, money::Date day) {
  pugi::xml_node date = Add(Add(parent, name), "udt:DateTimeString", DayText(day));
  // Code 102 stands for a date written as year, month, day in eight digits. It has to change
  // together with DayText.
  date.append_attribute("format") = "102";
}

// The syntax prescribes the order of child elements, here postcode, street lines, city, country.
// The same holds for the whole tree: moving an Add call elsewhere in this file can make the
// invoice invalid.
void AddAddress(pugi::xml_node party, const PostalAddress& address) {
  pugi::xml_node node = Add(party, "ram:PostalTradeAddress");
  Add(node, "ram:PostcodeCode", address.postcode);
  // The syntax has three elements for street lines, and a fourth line would be dropped silently.
  // Both callers' addresses are therefore checked for more than three lines beforehand.
  const char* names[] = {"ram:LineOne", "ram:LineTwo", "ram:LineThree"};
  for (std::size_t i = 0; i < address.lines.size() && i < 3; ++i) {
    Add(node, names[i], address.lines[i]);
  }
  Add(node, "ram:CityName", address.city);
  Add(node, "ram:CountryID", address.countryCode);
}

// The name of an invoice line: its text, its provision where the text does not hold it, and for
// a fee its rate and value, "Verfahrensgebühr Nr. 3100 VV RVG, 1,3 aus 8.000 EUR".
std::string LineName(const Line& line, const Line& german, const LineTotal& total,
                     money::Currency currency) {
  // `line` supplies the wording and `german` the rate and value of the same line written with a
  // decimal comma. Both must come from the same index of the statement.
  std::string name = ShownText(line);
  if (name.empty()) name = line.kind == LineKind::kFee ? "Gebühr" : "Betrag";
  const std::string norm = ShownNorm(line);
  // The standard wording of the lump sum names the BRAGO's provision; a lump sum of another law
  // takes its own.
  const std::string_view standard = kPostLumpSumText;
  if (line.kind == LineKind::kPostLumpSum && name == standard && !norm.empty() &&
      standard.find(norm) == std::string_view::npos) {
    // Cuts the wording before its own " §" so that the foreign provision goes; the next step then
    // appends the line's provision.
    name = std::string(standard.substr(0, standard.find(" §")));
  }
  // Added only where the name does not hold it yet, so a text that already cites its provision
  // does not cite it twice.
  if (!norm.empty() && name.find(norm) == std::string::npos) name += " " + norm;
  if (line.kind == LineKind::kFee) {
    // The value is in the currency of the table it was looked up in, which may differ from the
    // invoice's. Without an edition the invoice's currency has to do.
    const money::Currency of = total.edition != nullptr ? total.edition->currency : currency;
    name += ", " + german.rate + " aus " + convert::GroupThousands(german.value, ',') + " " +
            std::string(money::CurrencyCode(of));
  }
  return name;
}

// What the XML needs of a line once its amount is known to exist. `vat` chooses between the taxed
// and the exempt category.
struct InvoiceLine {
  std::string name;
  money::Money amount;
  bool vat;
};

}  // namespace

std::optional<std::string> CountryCode(const std::string& typed) {
  const std::string text = Trimmed(typed);
  // No country given means Germany, so an office file may leave it out.
  if (text.empty()) return "DE";
  for (const Country& country : kCountries) {
    if (text == country.code) return country.code;
    for (const char* name : country.names) {
      if (name != nullptr && text == name) return country.code;
    }
  }
  // Any other pair of capital letters is taken for a country code as typed: "SE" is returned
  // unchanged though it is not in the table, while "se" and "Schweden" give nullopt.
  if (text.size() == 2 && std::isupper(static_cast<unsigned char>(text[0])) &&
      std::isupper(static_cast<unsigned char>(text[1]))) {
    return text;
  }
  return std::nullopt;
}

// Reads the address from its end: an optional country, the postcode and city, and what remains is
// the street. Either the address is set or the fault says in German why not, without a full stop,
// as callers build it into a sentence.
AddressRead ReadClientAddress(const std::string& text, const std::string& client) {
  std::vector<std::string> lines = Lines(text);
  // People often repeat the client's name as the first line of the address. It is written as the
  // buyer's name anyway and would take up one of the three street lines.
  if (!lines.empty() && lines.front() == Trimmed(client)) lines.erase(lines.begin());
  if (lines.empty()) return {std::nullopt, "die Anschrift des Mandanten fehlt"};
  PostalAddress address;
  address.countryCode = "DE";
  // A last line that is no German place may be a country. It is removed only if another line is
  // left, since the next step reads the last line again. "Hauptstr. 1", "8001 Zürich", "Schweiz"
  // gives CH and leaves "8001 Zürich" as the place.
  if (!PostcodeAndCity(lines.back(), "DE")) {
    if (const auto code = CountryCode(lines.back()); code && lines.size() > 1) {
      address.countryCode = *code;
      lines.pop_back();
    }
  }
  const auto place = PostcodeAndCity(lines.back(), address.countryCode);
  if (!place) {
    return {std::nullopt,
            "die Anschrift des Mandanten lässt sich nicht lesen: in der Zeile „" + lines.back() +
                "“ stehen nicht Postleitzahl und Ort (" +
                (address.countryCode == "DE" ? "fünf Ziffern" : "vier bis fünf Ziffern") +
                ", dann der Ort)"};
  }
  address.postcode = place->first;
  address.city = place->second;
  lines.pop_back();
  // With the place removed, something must be left to deliver to; an address of postcode and city
  // alone is refused.
  if (lines.empty()) {
    return {std::nullopt,
            "die Anschrift des Mandanten lässt sich nicht lesen: Straße oder "
            "Postfach fehlt vor Postleitzahl und Ort"};
  }
  if (lines.size() > 3) {
    return {std::nullopt,
            "die Anschrift des Mandanten lässt sich nicht lesen: vor Postleitzahl "
            "und Ort stehen mehr als drei Zeilen"};
  }
  address.lines = lines;
  return {address, {}};
}

// Returns either the seller or a full German sentence naming the file. It checks the form only;
// which details an invoice needs is decided in MakeCii.
OfficeRead ReadOfficeFile(const std::string& path) {
  const std::string name = "Die Bürodatei „" + path + "“ ";
  std::string fault;
  const ReadDescriptor file = OpenRegularFile(path, fault);
  if (file.fd() < 0) return {std::nullopt, name + fault + "."};
  // An office file is a few hundred bytes; a larger one is no office file.
  constexpr std::size_t kMaxBytes = 64 * 1024;
  std::string bytes;
  char buffer[4096];
  for (;;) {
    // A read may deliver less than asked for without being at the end, so only 0 ends the loop.
    // One interrupted by a signal is repeated.
    const ssize_t n = ::read(file.fd(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {std::nullopt, name + "wurde nicht gelesen: " + SystemFault(errno) + "."};
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
    // Checked after every piece, so reading stops at most one buffer past the limit, however long
    // the file is. Exactly 64 KiB is still accepted.
    if (bytes.size() > kMaxBytes) return {std::nullopt, name + "ist zu groß für eine Bürodatei."};
  }
  // The last argument turns exceptions off: bad JSON comes back as a discarded value, which the
  // next test catches.
  const nlohmann::json json = nlohmann::json::parse(bytes, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    return {std::nullopt, name + "ist kein JSON-Objekt."};
  }
  // A missing key yields JSON null, which differs from the expected text, so a missing and a wrong
  // format are refused alike and without an exception. The version below works the same way; there
  // "1" as a text is refused too.
  if (json.value("format", nlohmann::json()) != "tarifex-office") {
    return {std::nullopt,
            name + "ist keine Bürodatei von Tarifex (\"format\": \"tarifex-office\")."};
  }
  if (json.value("version", nlohmann::json()) != 1) {
    return {std::nullopt, name + "hat eine unbekannte Version; gelesen wird Version 1."};
  }
  Seller seller;
  // Ties each JSON key to its member of Seller, so a new text field needs just one more entry.
  // Keys that are not listed here are ignored.
  const std::pair<const char*, std::string Seller::*> fields[] = {
      {"name", &Seller::name},
      {"street", &Seller::street},
      {"postcode", &Seller::postcode},
      {"city", &Seller::city},
      {"country", &Seller::country},
      {"contact", &Seller::contact},
      {"email", &Seller::email},
      {"taxNumber", &Seller::taxNumber},
      {"vatId", &Seller::vatId},
      {"bank", &Seller::bank},
      {"iban", &Seller::iban},
      {"bic", &Seller::bic},
      {"paymentTerms", &Seller::paymentTerms},
      {"signatureName", &Seller::signatureName},
  };
  for (const auto& [key, field] : fields) {
    const auto at = json.find(key);
    // An absent key leaves the member as it was. A key that is present must hold a text; null or a
    // number refuses the whole file.
    if (at == json.end()) continue;
    if (!at->is_string()) {
      return {std::nullopt, name + "ist fehlerhaft: \"" + key + "\" ist kein Text."};
    }
    seller.*field = at->get<std::string>();
  }
  return {seller, {}};
}

// Works in three stages: collect every missing detail and fault, check the sums, build the XML.
// Each check before the first return adds to the lists instead of stopping, so the user learns
// everything in one go.
CiiResult MakeCii(const Statement& statement, const Totals& totals, const Seller& seller) {
  CiiResult result;
  auto& missing = result.missing;
  auto& faults = result.faults;

  // What the invoice must name of the seller and the buyer.
  if (Trimmed(statement.invoiceNumber).empty()) missing.push_back("Rechnungsnummer");
  if (Trimmed(seller.name).empty()) missing.push_back("Name des Büros");
  PostalAddress from;
  from.lines = Lines(seller.street);
  from.postcode = Trimmed(seller.postcode);
  from.city = Trimmed(seller.city);
  if (from.lines.empty()) missing.push_back("Straße des Büros");
  if (from.lines.size() > 3) faults.push_back("Die Straße des Büros hat mehr als drei Zeilen.");
  if (from.postcode.empty()) missing.push_back("Postleitzahl des Büros");
  if (from.city.empty()) missing.push_back("Ort des Büros");
  // An empty country counts as Germany, so this fails only for a name or code that CountryCode
  // does not know.
  if (const auto code = CountryCode(seller.country)) {
    from.countryCode = *code;
  } else {
    faults.push_back("Das Land des Büros „" + seller.country +
                     "“ ist unbekannt; angeben als Name oder Ländercode wie „DE“.");
  }
  // Either number will do; the XML below writes whichever are there, or both.
  if (Trimmed(seller.taxNumber).empty() && Trimmed(seller.vatId).empty()) {
    missing.push_back("Steuernummer oder USt-IdNr. des Büros");
  }
  if (Trimmed(seller.email).empty()) missing.push_back("E-Mail-Adresse des Büros");
  if (Trimmed(statement.client).empty()) missing.push_back("Name des Mandanten");
  const AddressRead to = ReadClientAddress(statement.clientAddress, statement.client);
  if (!to.address) {
    // An empty address is a missing detail; one that is there but cannot be read is a fault,
    // reported with the reason from ReadClientAddress.
    if (Lines(statement.clientAddress).empty()) {
      missing.push_back("Anschrift des Mandanten");
    } else {
      faults.push_back("Die E-Rechnung braucht eine lesbare Anschrift: " + to.fault + ".");
    }
  }

  // What the amounts must be.
  if (totals.currency != money::Currency::kEur) {
    // The XML below states EUR as its currency throughout, so an amount in DM must not get that
    // far.
    faults.push_back(
        "Eine Rechnung in DM wird nicht als E-Rechnung geschrieben; E-Rechnungen "
        "lauten auf Euro.");
  }
  if (totals.faultyLines > 0 || totals.unfilledLines > 0) {
    std::string lines;
    // Names the lines without an amount, counted from 1. They must stop the invoice, because the
    // steps below read every line's amount without asking again.
    for (std::size_t i = 0; i < totals.lines.size(); ++i) {
      if (totals.lines[i].amount) continue;
      lines += (lines.empty() ? "" : ", ") + std::to_string(i + 1);
    }
    faults.push_back("Die Rechnung hat fehlerhafte oder nicht ausgefüllte Zeilen (Zeile " + lines +
                     ").");
  }
  if (!totals.fault.empty()) faults.push_back("Die Summen fehlen: " + totals.fault + ".");
  if (!totals.dueFault.empty())
    faults.push_back("Der offene Betrag fehlt: " + totals.dueFault + ".");
  if (statement.lines.empty()) faults.push_back("Die Rechnung hat keine Zeile.");
  // Everything found so far is reported together. Beyond this point the buyer's address is known
  // to be there and is used without another test.
  if (!result.Made()) return result;
  // These totals are optional and are dereferenced from here on. The tax rate is required even
  // when no line is taxed.
  if (!totals.vatPercent || !totals.net || !totals.vat || !totals.gross || !totals.taxable ||
      !totals.due) {
    result.faults.push_back("Für den Tag der Rechnung ist kein Steuersatz bekannt.");
    return result;
  }

  const Statement german = WithSeparator(statement, ',');
  std::vector<InvoiceLine> lines;
  std::int64_t exempt = 0;
  for (std::size_t i = 0; i < statement.lines.size(); ++i) {
    const Line& line = statement.lines[i];
    lines.push_back({LineName(line, german.lines[i], totals.lines[i], totals.currency),
                     *totals.lines[i].amount, line.vat});
    // Sums the untaxed lines, which the totals do not supply in this function; it becomes the
    // basis of the exempt tax group.
    if (!line.vat) exempt += totals.lines[i].amount->Minor();
  }
  const std::int64_t taxable = totals.taxable->Minor();
  // The taxed and exempt lines must make up the net sum, and net plus tax the gross. In cents:
  // 10000 taxed and 2000 exempt give 12000 net, and with 1900 tax 13900 gross. A difference of a
  // single cent refuses the invoice.
  if (taxable + exempt != totals.net->Minor() ||
      totals.net->Minor() + totals.vat->Minor() != totals.gross->Minor()) {
    result.faults.push_back("Die Summen der Rechnung gehen nicht auf.");
    return result;
  }
  const std::int64_t paid = totals.advancesSum ? totals.advancesSum->Minor() : 0;
  const std::int64_t due = totals.due->Minor();
  // Payment terms are demanded only while something is left to pay, so this cannot be tested
  // before the amount due is known.
  if (due > 0 && Trimmed(seller.paymentTerms).empty()) {
    result.missing.push_back("Zahlungsbedingungen des Büros");
    return result;
  }
  // Each kind of line present gets its own tax group below; a group without any line is left out.
  const bool anyTaxed = std::any_of(lines.begin(), lines.end(), [](auto& l) { return l.vat; });
  const bool anyExempt = std::any_of(lines.begin(), lines.end(), [](auto& l) { return !l.vat; });
  const std::string percent = std::to_string(*totals.vatPercent);

  pugi::xml_document doc;
  // The declaration has to be the first node of the document. Its encoding must agree with the one
  // passed to save at the end.
  pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  pugi::xml_node root = doc.append_child("rsm:CrossIndustryInvoice");
  // To pugixml the prefixes in the element names are mere text. These attributes bind them to the
  // namespaces, without which a reader would not recognise any element.
  root.append_attribute("xmlns:rsm") =
      "urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100";
  root.append_attribute("xmlns:ram") =
      "urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100";
  root.append_attribute("xmlns:qdt") = "urn:un:unece:uncefact:data:standard:QualifiedDataType:100";
  root.append_attribute("xmlns:udt") =
      "urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100";

  // Names the rules the invoice follows, the European standard EN 16931. Receivers choose their
  // checks by this identifier.
  Add(Add(Add(root, "rsm:ExchangedDocumentContext"),
          "ram:GuidelineSpecifiedDocumentContextParameter"),
      "ram:ID", "urn:cen.eu:en16931:2017");

  pugi::xml_node document = Add(root, "rsm:ExchangedDocument");
  Add(document, "ram:ID", Trimmed(statement.invoiceNumber));
  Add(document, "ram:TypeCode", "380");  // a commercial invoice
  AddDate(document, "ram:IssueDateTime", statement.date);
  std::string matter = "Angelegenheit: " + statement.title;
  if (!statement.fileNumber.empty()) matter += "; Aktenzeichen: " + statement.fileNumber;
  // Without a title and a file number the note would hold nothing but its caption, so it is left
  // out.
  if (!Trimmed(statement.title).empty() || !statement.fileNumber.empty()) {
    Add(Add(document, "ram:IncludedNote"), "ram:Content", matter);
  }

  pugi::xml_node transaction = Add(root, "rsm:SupplyChainTradeTransaction");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const InvoiceLine& line = lines[i];
    pugi::xml_node item = Add(transaction, "ram:IncludedSupplyChainTradeLineItem");
    Add(Add(item, "ram:AssociatedDocumentLineDocument"), "ram:LineID", std::to_string(i + 1));
    Add(Add(item, "ram:SpecifiedTradeProduct"), "ram:Name", line.name);
    // A price is never negative: a credit is one unit less at its positive price.
    const std::int64_t minor = line.amount.Minor();
    Add(Add(Add(item, "ram:SpecifiedLineTradeAgreement"), "ram:NetPriceProductTradePrice"),
        "ram:ChargeAmount", Cii(minor < 0 ? -minor : minor));
    // An amount of -50.00 gives price 50.00, quantity -1 and line total -50.00, so price times
    // quantity still equals the total. C62 is the code for a plain unit.
    Add(Add(item, "ram:SpecifiedLineTradeDelivery"), "ram:BilledQuantity", minor < 0 ? "-1" : "1")
        .append_attribute("unitCode") = "C62";
    pugi::xml_node settlement = Add(item, "ram:SpecifiedLineTradeSettlement");
    pugi::xml_node tax = Add(settlement, "ram:ApplicableTradeTax");
    Add(tax, "ram:TypeCode", "VAT");
    // S is the standard rate, E exempt from tax. The category and rate of a line must match one of
    // the tax groups written further down.
    Add(tax, "ram:CategoryCode", line.vat ? "S" : "E");
    Add(tax, "ram:RateApplicablePercent", line.vat ? percent : "0");
    Add(Add(settlement, "ram:SpecifiedTradeSettlementLineMonetarySummation"), "ram:LineTotalAmount",
        Cii(line.amount));
  }

  pugi::xml_node agreement = Add(transaction, "ram:ApplicableHeaderTradeAgreement");
  pugi::xml_node sellerParty = Add(agreement, "ram:SellerTradeParty");
  Add(sellerParty, "ram:Name", Trimmed(seller.name));
  const std::vector<std::string> contact = Lines(seller.contact);
  pugi::xml_node person = Add(sellerParty, "ram:DefinedTradeContact");
  // The person who signs is the contact; where none is named, the office stands in.
  Add(person, "ram:PersonName",
      Trimmed(seller.signatureName).empty() ? Trimmed(seller.name) : Trimmed(seller.signatureName));
  // Only the first line of the contact details is written, as the telephone number.
  if (!contact.empty()) {
    Add(Add(person, "ram:TelephoneUniversalCommunication"), "ram:CompleteNumber", contact.front());
  }
  Add(Add(person, "ram:EmailURIUniversalCommunication"), "ram:URIID", Trimmed(seller.email));
  AddAddress(sellerParty, from);
  // The same e-mail address appears twice in different roles: above for the contact person, here
  // as the seller's electronic address, marked as e-mail by EM.
  Add(Add(sellerParty, "ram:URIUniversalCommunication"), "ram:URIID", Trimmed(seller.email))
      .append_attribute("schemeID") = "EM";
  // VA marks a VAT identification number, FC the tax number given by the local tax office.
  if (!Trimmed(seller.vatId).empty()) {
    Add(Add(sellerParty, "ram:SpecifiedTaxRegistration"), "ram:ID", Trimmed(seller.vatId))
        .append_attribute("schemeID") = "VA";
  }
  if (!Trimmed(seller.taxNumber).empty()) {
    Add(Add(sellerParty, "ram:SpecifiedTaxRegistration"), "ram:ID", Trimmed(seller.taxNumber))
        .append_attribute("schemeID") = "FC";
  }
  pugi::xml_node buyer = Add(agreement, "ram:BuyerTradeParty");
  Add(buyer, "ram:Name", Trimmed(statement.client));
  AddAddress(buyer, *to.address);

  pugi::xml_node delivery = Add(transaction, "ram:ApplicableHeaderTradeDelivery");
  // A single day of service is written here as the delivery date; a period goes into the
  // settlement part as a billing period. No statement gets both.
  if (statement.serviceFrom && !statement.serviceUntil) {
    AddDate(Add(delivery, "ram:ActualDeliverySupplyChainEvent"), "ram:OccurrenceDateTime",
            *statement.serviceFrom);
  }

  pugi::xml_node settlement = Add(transaction, "ram:ApplicableHeaderTradeSettlement");
  Add(settlement, "ram:PaymentReference", Trimmed(statement.invoiceNumber));
  Add(settlement, "ram:InvoiceCurrencyCode", "EUR");
  // Without an IBAN the payment means are left out altogether, and the BIC with them, since it
  // only accompanies an account.
  if (!Trimmed(seller.iban).empty()) {
    pugi::xml_node means = Add(settlement, "ram:SpecifiedTradeSettlementPaymentMeans");
    Add(means, "ram:TypeCode", "58");  // a SEPA credit transfer
    std::string iban;
    // An IBAN is usually typed in groups of four, but the XML takes it without spaces.
    for (char c : seller.iban) {
      if (c != ' ') iban += c;
    }
    pugi::xml_node account = Add(means, "ram:PayeePartyCreditorFinancialAccount");
    Add(account, "ram:IBANID", iban);
    Add(account, "ram:AccountName", Trimmed(seller.name));
    if (!Trimmed(seller.bic).empty()) {
      Add(Add(means, "ram:PayeeSpecifiedCreditorFinancialInstitution"), "ram:BICID",
          Trimmed(seller.bic));
    }
  }
  if (anyTaxed) {
    pugi::xml_node tax = Add(settlement, "ram:ApplicableTradeTax");
    Add(tax, "ram:CalculatedAmount", Cii(*totals.vat));
    Add(tax, "ram:TypeCode", "VAT");
    // The basis is the taxed lines alone, not the net sum, which may include exempt ones.
    Add(tax, "ram:BasisAmount", Cii(taxable));
    Add(tax, "ram:CategoryCode", "S");
    Add(tax, "ram:RateApplicablePercent", percent);
  }
  if (anyExempt) {
    pugi::xml_node tax = Add(settlement, "ram:ApplicableTradeTax");
    Add(tax, "ram:CalculatedAmount", Cii(std::int64_t{0}));
    Add(tax, "ram:TypeCode", "VAT");
    // The exempt category must say why no tax is charged.
    Add(tax, "ram:ExemptionReason", kPassThroughReason);
    Add(tax, "ram:BasisAmount", Cii(exempt));
    Add(tax, "ram:CategoryCode", "E");
    Add(tax, "ram:RateApplicablePercent", "0");
  }
  if (statement.serviceFrom && statement.serviceUntil) {
    pugi::xml_node period = Add(settlement, "ram:BillingSpecifiedPeriod");
    AddDate(period, "ram:StartDateTime", *statement.serviceFrom);
    AddDate(period, "ram:EndDateTime", *statement.serviceUntil);
  }
  if (!Trimmed(seller.paymentTerms).empty()) {
    Add(Add(settlement, "ram:SpecifiedTradePaymentTerms"), "ram:Description",
        Trimmed(seller.paymentTerms));
  }
  pugi::xml_node sums = Add(settlement, "ram:SpecifiedTradeSettlementHeaderMonetarySummation");
  Add(sums, "ram:LineTotalAmount", Cii(*totals.net));
  // The net sum stands in both places because no allowance or charge for the whole invoice lies
  // between them. It covers taxed and exempt lines together.
  Add(sums, "ram:TaxBasisTotalAmount", Cii(*totals.net));
  Add(sums, "ram:TaxTotalAmount", Cii(*totals.vat)).append_attribute("currencyID") = "EUR";
  Add(sums, "ram:GrandTotalAmount", Cii(*totals.gross));
  // Written whenever the statement lists an advance, even if the advances come to zero.
  if (!statement.advances.empty()) Add(sums, "ram:TotalPrepaidAmount", Cii(paid));
  // Taken from the totals and not worked out again here, so it is the same amount due as on the
  // bill.
  Add(sums, "ram:DuePayableAmount", Cii(due));

  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  // The XML is set only here, after the last check. Every earlier return leaves it untouched and
  // gives reasons in its place.
  result.xml = out.str();
  return result;
}

// The missing details are short names and are joined into one sentence, "Es fehlt:
// Rechnungsnummer, Name des Büros." The faults are complete sentences already and are merely
// appended.
std::string CiiRefusal(const CiiResult& result) {
  std::string text = "Die E-Rechnung wurde nicht erstellt.";
  if (!result.missing.empty()) {
    text += " Es fehlt: ";
    for (std::size_t i = 0; i < result.missing.size(); ++i) {
      text += (i > 0 ? ", " : "") + result.missing[i];
    }
    text += ".";
  }
  for (const std::string& fault : result.faults) text += " " + fault;
  return text;
}

}  // namespace statement
