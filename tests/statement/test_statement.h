#pragma once

#include <string>
#include <utility>
#include <vector>

#include "statement/statement.h"

namespace statement_test {

// A statement of `lines` on `date`, its numbers typed with `separator`, with the title of the
// matter most cases use.
inline statement::Statement Dated(money::Date date, std::vector<statement::Line> lines,
                                  char separator = ',', std::string title = "Müller ./. Schmidt") {
  statement::Statement s;
  s.title = std::move(title);
  s.date = date;
  s.separator = separator;
  s.lines = std::move(lines);
  return s;
}

// The line with a day of its own that picks its fee's edition (an appeal filed after a change).
inline statement::Line WithDay(statement::Line line, money::Date day) {
  line.editionDay = day;
  return line;
}

}  // namespace statement_test
