#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "fees/edition_catalog.h"
#include "fees/laws.h"

namespace cli {

// Exit status of a wrong command line.
inline constexpr int kUsageError = 2;

// The usage lines, in the form help2man reads the manual page's synopsis from (make-page gives it
// "Aufruf"/"oder" as the words to look for).
inline constexpr std::string_view kUsage =
    "Aufruf: tarifex-cli {kosto|brago|gkg|rvg|rvg-pkh|gnotkg-a|gnotkg-b} [OPTION...] [--] "
    "[TEXT...]\n"
    "  oder: tarifex-cli table TABELLE [BIS] [--on DATUM]\n"
    "  oder: tarifex-cli editions [--rules]\n"
    "  oder: tarifex-cli eur [--] [BETRAG...]\n"
    "  oder: tarifex-cli statement [--tsv] [--] DATEI\n"
    "  oder: tarifex-cli zinsen [OPTION...] [--] BETRAG VON BIS\n"
    "  oder: tarifex-cli zinsen --basiszins\n"
    "  oder: tarifex-cli --help | --version\n";

// The most rows `table` prints; a longer table is a usage error.
inline constexpr std::uint64_t kMaxTableRows = 100'000;

// What a command works on: its arguments after the command word, the regional decimal
// separator and the standard streams.
struct Invocation {
  std::span<const char* const> args;
  char separator;
  int in;
  int out;
  int err;
};

// Each command returns its exit status: 0, 1 when a text was rejected, 2 for a usage error (its
// message and the pointer to --help on `err`), 3 when a stream failed. Every command takes "--"
// as the end of its options.

// SCHEDULE [--on DATE] [--rate RATE] [--eur] [--ost] [--] [TEXT...]: the options only directly
// after SCHEDULE, so that every text keeps the meaning it has without them; without TEXT, a
// batch from `in`. --on picks the edition in force on DATE; without it, kosto, brago and gkg
// take their 1994 tables and rules, as the window does, and the later laws take the edition in
// force today. A day without a table, --eur for a euro edition and --ost where no reduction
// applies are refused with one line on `err` (status 2).
int RunLawCommand(const fees::LawInfo& law, const Invocation& call);

// table SCHEDULE [UPTO] [--on DATE]: "BOUND<TAB>FEE" per row whose bound is at most UPTO
// (default 1000000); the bound in the general format, a DM fee too, a euro fee with two decimals.
int RunTableCommand(const Invocation& call);

// editions [--rules]: one tab-separated line per edition: SCHEDULE, EDITION, FROM, TO (empty
// while in force), CURRENCY, CITATION; with --rules also ROUNDING, MINIMUM, LUMP SUM, EAST and
// NOT CONFIRMED, each the rule's own German description.
int RunEditionsCommand(const Invocation& call);

// The German description of every edition for --help: its days, citation and rules.
std::string EditionsHelp();

// The paragraph of --help on the tables each law takes without --on, from the catalog:
// kosto, brago and gkg their tables of the default day with the act and its days, the later
// laws the edition in force today.
std::string DefaultTablesHelp();

// eur [AMOUNT...]: each DM amount in euro; without AMOUNT, a batch from `in`.
int RunEuroCommand(const Invocation& call);

// A usage error for `arg`, an argument that the command has no place for.
int ExtraArgument(int err, std::string_view arg);

}  // namespace cli
