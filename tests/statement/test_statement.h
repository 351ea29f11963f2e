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

}  // namespace statement_test
