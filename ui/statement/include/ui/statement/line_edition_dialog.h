#pragma once

#include <QDialog>
#include <optional>

#include "money/date.h"
#include "statement/statement.h"

class DateField;
class QComboBox;
class QLabel;

// What a line takes of its own beside the statement: the day that picks its fee's edition (an
// appeal filed after a change of the law) and whether the eastern reduction applies to it;
// none: the statement's.
struct LineEdition {
  std::optional<money::Date> editionDay;
  std::optional<bool> east;
  friend bool operator==(const LineEdition&, const LineEdition&) = default;
};

// The small editor of one fee line's edition day and eastern choice. An edition day that is no
// day keeps the dialog open with its message.
class LineEditionDialog : public QDialog {
  Q_OBJECT

 public:
  // `statementDay` and `statementEast`: what the line takes without a choice of its own, for the
  // captions; `edition`: the name of the edition it uses now.
  LineEditionDialog(const statement::Line& line, money::Date statementDay, bool statementEast,
                    const QString& edition, QWidget* parent = nullptr);

  LineEdition Value() const;
  void accept() override;

  DateField* EditionDay;
  QComboBox* East;
  QLabel* DayFault;
};
