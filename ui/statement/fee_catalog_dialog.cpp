#include "ui/statement/fee_catalog_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "fees/schedule_catalog.h"
#include "ui/common/controls.h"

namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Caption(const statement::CatalogFee& fee) {
  const fees::NamedSchedule* schedule = fees::ScheduleByName(fee.schedule);
  const QString rate = statement::HasRateRange(fee)
                           ? QStringLiteral("Satz ") + FromUtf8(statement::RangeText(fee))
                           : QStringLiteral("Satz ") + FromUtf8(fee.rate);
  return QStringLiteral("%1 – %2 – %3 (%4)")
      .arg(FromUtf8(fee.wording), FromUtf8(fee.norm), rate,
           schedule != nullptr ? FromUtf8(fees::DisplayName(*schedule)) : FromUtf8(fee.schedule));
}

}  // namespace

FeeCatalogDialog::FeeCatalogDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FeeCatalogDialog"));
  setWindowTitle(QStringLiteral("Gebühr aus dem Katalog"));
  Search = MakeNamed<QLineEdit>("Search");
  Search->setPlaceholderText(QStringLiteral("z. B. Prozeß, § 118 oder KostO"));
  Fees = MakeNamed<QListWidget>("Fees");
  for (const statement::CatalogFee& fee : statement::FeeCatalog()) {
    auto* item = new QListWidgetItem(Caption(fee), Fees);
    item->setData(Qt::UserRole, FromUtf8(fee.id));
  }
  Fees->setCurrentRow(0);

  QDialogButtonBox* buttons = MakeAcceptCancelButtons(this);
  connect(Fees, &QListWidget::itemActivated, this, &QDialog::accept);
  connect(Search, &QLineEdit::textChanged, this, &FeeCatalogDialog::Narrow);
  // The arrows in the search field walk the list, so that a fee is picked without leaving it.
  Search->installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LabelFor(Search, QStringLiteral("&Suchen:")));
  layout->addWidget(Search);
  layout->addWidget(LabelFor(Fees, QStringLiteral("&Gebühren:")));
  layout->addWidget(Fees, 1);
  layout->addWidget(buttons);
  setMinimumSize(560, 360);
  resize(760, 480);
}

bool FeeCatalogDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Search && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_PageDown ||
        key == Qt::Key_PageUp) {
      QApplication::sendEvent(Fees, event);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void FeeCatalogDialog::Narrow(const QString& text) {
  const QString wanted = text.trimmed();
  QListWidgetItem* first = nullptr;
  for (int row = 0; row < Fees->count(); ++row) {
    QListWidgetItem* item = Fees->item(row);
    const bool shown = wanted.isEmpty() || item->text().contains(wanted, Qt::CaseInsensitive);
    item->setHidden(!shown);
    if (shown && first == nullptr) first = item;
  }
  if (Fees->currentItem() == nullptr || Fees->currentItem()->isHidden()) {
    Fees->setCurrentItem(first);
  }
}

const statement::CatalogFee* FeeCatalogDialog::Picked() const {
  const QListWidgetItem* item = Fees->currentItem();
  if (item == nullptr || item->isHidden()) return nullptr;
  return statement::CatalogFeeById(item->data(Qt::UserRole).toString().toStdString());
}
