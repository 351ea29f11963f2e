#include "ui/statement/fee_catalog_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include "fees/laws.h"
#include "ui/common/controls.h"

namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Caption(const statement::CatalogFee& fee) {
  // A lump sum shows its rule, an expense its amounts, a fee its rate.
  const QString rate = fee.kind != statement::LineKind::kFee
                           ? FromUtf8(fee.rate)
                           : QStringLiteral("Satz ") + FromUtf8(statement::RangeText(fee));
  return QStringLiteral("%1 – %2 – %3 (%4)")
      .arg(FromUtf8(fee.wording), FromUtf8(fee.norm), rate,
           FromUtf8(fees::DisplayName(fees::InfoOf(fee.law))));
}

// Where a search finds nothing on the day, the days on which the catalogue has the fees it would
// find: "Nr. 3100 VV RVG: 01.07.2004 bis 31.07.2013, 01.08.2013 bis 31.12.2020, ab 01.06.2025".
QString OtherDays(const QString& wanted) {
  QStringList found;
  QString norm;
  QStringList spans;
  const auto flush = [&] {
    if (!norm.isEmpty()) found << norm + QStringLiteral(": ") + spans.join(QStringLiteral(", "));
    spans.clear();
  };
  std::string_view id;
  for (const statement::CatalogFee& fee : statement::FeeCatalog()) {
    if (!Caption(fee).contains(wanted, Qt::CaseInsensitive)) continue;
    if (fee.id != id) {
      flush();
      id = fee.id;
      norm = FromUtf8(fee.norm);
    }
    spans << FromUtf8(statement::SpanText(fee));
  }
  flush();
  constexpr qsizetype kShown = 3;  // enough to explain; the rules list the rest
  if (found.size() > kShown) {
    found.resize(kShown);
    found << QStringLiteral("…");
  }
  return found.join(QStringLiteral("; "));
}

}  // namespace

FeeCatalogDialog::FeeCatalogDialog(money::Date day, QWidget* parent) : QDialog(parent), day_(day) {
  setObjectName(QStringLiteral("FeeCatalogDialog"));
  setWindowTitle(QStringLiteral("Gebühr aus dem Katalog"));
  const std::vector<const statement::CatalogFee*> held = statement::CatalogOn(day);
  // Wordings of other days are left out: a fee the law did not have on the day must not reach the
  // bill, and a list of the day's fees stays short enough to walk with the arrows.
  date_ = FromUtf8(money::FormatGermanDate(day));
  dayText_ = held.empty()
                 ? QStringLiteral("Für den %1 enthält der Katalog keine Gebühr.").arg(date_)
                 : QStringLiteral(
                       "Gebühren in der Fassung vom %1 (Auftrag, Anhängigkeit oder "
                       "Fälligkeit):")
                       .arg(date_);
  DayNote = MakeNamed<QLabel>("DayNote", dayText_);
  DayNote->setWordWrap(true);
  Search = MakeNamed<QLineEdit>("Search");
  Search->setAccessibleDescription(dayText_);
  Search->setPlaceholderText(QStringLiteral("z. B. Prozeß, 3100 oder KostO"));
  Fees = MakeNamed<QListWidget>("Fees");
  for (const statement::CatalogFee* fee : held) {
    auto* item = new QListWidgetItem(Caption(*fee), Fees);
    item->setData(Qt::UserRole, FromUtf8(fee->id));
  }
  Fees->setCurrentRow(0);

  QDialogButtonBox* buttons = MakeAcceptCancelButtons(this);
  connect(Fees, &QListWidget::itemActivated, this, &QDialog::accept);
  connect(Search, &QLineEdit::textChanged, this, &FeeCatalogDialog::Narrow);
  // The arrows in the search field walk the list, so that a fee is picked without leaving it.
  Search->installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(DayNote);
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
  // A fee of another day is not offered; the note says on which days the catalogue has it.
  QString note = dayText_;
  if (first == nullptr && !wanted.isEmpty()) {
    const QString other = OtherDays(wanted);
    note = other.isEmpty() ? QStringLiteral("Keine Gebühr des Katalogs passt zu „%1“.").arg(wanted)
                           : QStringLiteral(
                                 "Am %1 gilt keine passende Gebühr des Katalogs; sie gilt an "
                                 "anderen Tagen: %2")
                                 .arg(date_, other);
  }
  DayNote->setText(note);
  Search->setAccessibleDescription(note);
}

const statement::CatalogFee* FeeCatalogDialog::Picked() const {
  const QListWidgetItem* item = Fees->currentItem();
  if (item == nullptr || item->isHidden()) return nullptr;
  return statement::CatalogFeeOn(item->data(Qt::UserRole).toString().toStdString(), day_);
}
