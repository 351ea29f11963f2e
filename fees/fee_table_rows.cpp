#include "fees/fee_table_rows.h"

#include "fees/fee_of.h"
#include "fees/fee_table.h"

namespace fees {
namespace {

bool EuroBeside(const FeeTableQuery& query) {
  return query.euro && query.edition->currency == money::Currency::kDm;
}

// A day of the edition on which its reduction takes the query's percent: the one day that makes
// FeeOf take it.
money::Date EastDay(const FeeTableQuery& query) {
  const Edition& edition = *query.edition;
  for (const EastPeriod& period : edition.east.PeriodsWithin(edition.first, edition.last)) {
    if (period.percent == query.eastPercent) return period.first;
  }
  return edition.first;
}

}  // namespace

std::vector<FeeTableColumn> FeeTableColumns(const FeeTableQuery& query) {
  std::vector<FeeTableColumn> columns{{FeeTableColumn::Kind::kValue, 0, query.edition->currency}};
  const bool beside = TableBeside(*query.edition) != nullptr;
  const auto amount = [&](FeeTableColumn::Kind kind, std::size_t rate) {
    if (beside) columns.push_back({kind, rate, query.edition->currency, true});
    columns.push_back({kind, rate, query.edition->currency});
    if (EuroBeside(query)) columns.push_back({kind, rate, money::Currency::kEur});
  };
  amount(FeeTableColumn::Kind::kFullFee, 0);
  for (std::size_t rate = 0; rate < query.rates.size(); ++rate) {
    amount(FeeTableColumn::Kind::kFeeAtRate, rate);
  }
  return columns;
}

std::uint64_t FeeTableLineCount(const FeeTableQuery& query) noexcept {
  return EditionTableRowCount(*query.edition, query.upto);
}

FeeTableLine FeeTableLineAt(const FeeTableQuery& query, std::uint64_t index) {
  const Edition& edition = *query.edition;
  const Edition* beside = TableBeside(edition);
  FeeTableLine line;
  line.bound = EditionTableRowAt(edition, index).bound;
  FeeQuery fee;
  fee.day = query.eastPercent != 0 ? EastDay(query) : edition.first;
  fee.value = line.bound;
  fee.east = query.eastPercent != 0;
  for (const FeeTableColumn& column : FeeTableColumns(query)) {
    if (column.kind == FeeTableColumn::Kind::kValue) continue;
    fee.rate = column.kind == FeeTableColumn::Kind::kFullFee
                   ? std::nullopt
                   : std::optional<money::Rate>(query.rates[column.rate]);
    fee.currency = column.currency;
    const Edition& of = column.beside ? *beside : edition;
    fee.law = of.law;
    line.amounts.push_back(FeeOf(of, fee).fee);
  }
  return line;
}

}  // namespace fees
