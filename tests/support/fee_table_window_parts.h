#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/table/fee_table_window.h"
#include "ui/table/frozen_column_table.h"

// The controls of a fee table window as a user meets them, found by their objectName; a field's
// label as the label that names it (its buddy).
class FeeTableWindowParts {
  // Before the parts, which are found through it.
  const FeeTableWindow* window_;

  // A window without the part cannot be tested as a user would use it: the run stops here.
  template <typename T>
  T* Find(const char* name) const {
    T* part = window_->findChild<T*>(QLatin1String(name));
    if (part == nullptr) {
      qFatal("The fee table window has no %s named %s", T::staticMetaObject.className(), name);
    }
    return part;
  }

  QLabel* LabelOf(const QWidget* field) const {
    for (QLabel* label : window_->findChildren<QLabel*>()) {
      if (label->buddy() == field) return label;
    }
    qFatal("The fee table window has no label for %s", qPrintable(field->objectName()));
  }

 public:
  explicit FeeTableWindowParts(const FeeTableWindow* window) : window_(window) {}

  QComboBox* const Law = Find<QComboBox>("Law");
  QComboBox* const Edition = Find<QComboBox>("Edition");
  QComboBox* const East = Find<QComboBox>("East");
  QLabel* const EastLabel = LabelOf(East);
  QLineEdit* const Upto = Find<QLineEdit>("Upto");
  QLabel* const UptoLabel = LabelOf(Upto);
  QLineEdit* const Rates = Find<QLineEdit>("Rates");
  QCheckBox* const Euro = Find<QCheckBox>("Euro");
  QPushButton* const ShowButton = Find<QPushButton>("ShowButton");
  QPushButton* const ChartButton = Find<QPushButton>("ChartButton");
  QLabel* const RowCount = Find<QLabel>("RowCount");
  FrozenColumnTable* const Table = Find<FrozenColumnTable>("Table");
  QLabel* const Empty = Find<QLabel>("Empty");
  QLabel* const Rules = Find<QLabel>("Rules");
  QPushButton* const CopyButton = Find<QPushButton>("CopyButton");
  QPushButton* const CsvButton = Find<QPushButton>("CsvButton");
  QPushButton* const PrintButton = Find<QPushButton>("PrintButton");
  QPushButton* const PdfButton = Find<QPushButton>("PdfButton");
  QPushButton* const CloseButton = Find<QPushButton>("CloseButton");
  QLabel* const Status = Find<QLabel>("Status");
};
