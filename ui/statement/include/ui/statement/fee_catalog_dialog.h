#pragma once

#include <QDialog>

#include "statement/fee_catalog.h"

class QLineEdit;
class QListWidget;

// The fee catalogue to pick a fee line from: each fee with its wording, provision and rate,
// narrowed by what is typed into the search field. Enter or a double click takes the fee.
class FeeCatalogDialog : public QDialog {
  Q_OBJECT

 public:
  explicit FeeCatalogDialog(QWidget* parent = nullptr);

  // The fee picked, or null.
  const statement::CatalogFee* Picked() const;

  QLineEdit* Search;
  QListWidget* Fees;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Narrow(const QString& text);
};
