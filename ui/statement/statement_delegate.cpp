#include "ui/statement/statement_delegate.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>

#include "ui/statement/line_kinds.h"
#include "ui/statement/statement_model.h"

namespace {

// The choice of a line's kind, a box as narrow as its column. Its list opens as wide as its
// longest entry: the Windows style opens it no wider than the box and cuts the entries in the
// middle ("GNotKG…lle A)").
class KindChoice : public QComboBox {
 public:
  using QComboBox::QComboBox;

  void showPopup() override {
    QAbstractItemView* list = view();
    int needed = list->sizeHintForColumn(0) + 2 * list->frameWidth();
    if (count() > maxVisibleItems()) needed += list->verticalScrollBar()->sizeHint().width();
    list->setMinimumWidth(needed);
    QComboBox::showPopup();
  }
};

}  // namespace

QWidget* StatementDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex& index) const {
  auto* model = const_cast<StatementModel*>(qobject_cast<const StatementModel*>(index.model()));
  if (model != nullptr) model->StartCellEdit();
  const QString name = index.model()->headerData(index.column(), Qt::Horizontal).toString();
  auto* self = const_cast<StatementDelegate*>(this);

  if (index.column() == StatementModel::kKind) {
    auto* choice = new KindChoice(parent);
    choice->setObjectName(QStringLiteral("KindEditor"));
    choice->setAccessibleName(name);
    choice->addItems(LineKindCaptions());
    connect(choice, &QComboBox::currentIndexChanged, self,
            [self, choice] { emit self->commitData(choice); });
    return choice;
  }
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QStringLiteral("CellEditor"));
  edit->setAccessibleName(name);
  edit->setFrame(false);
  connect(edit, &QLineEdit::textChanged, self, [self, edit] { emit self->commitData(edit); });
  return edit;
}

void StatementDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* choice = qobject_cast<QComboBox*>(editor)) {
    const QSignalBlocker quiet(choice);
    choice->setCurrentIndex(index.data(Qt::EditRole).toInt());
  } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    // The model hands back what the editor gave it, without thousands marks: setting it again
    // would move the caret.
    const QString text = index.data(Qt::EditRole).toString();
    const auto* model = qobject_cast<const StatementModel*>(index.model());
    const bool same =
        edit->text() == text ||
        (model != nullptr && model->Ungrouped(edit->text().toStdString()) == text.toStdString());
    if (!same) {
      const QSignalBlocker quiet(edit);
      edit->setText(text);
    }
  }
}

void StatementDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const {
  if (auto* choice = qobject_cast<QComboBox*>(editor)) {
    model->setData(index, choice->currentIndex());
  } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    model->setData(index, edit->text());
  }
}
