#include "ui/statement/statement_windows.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>
#include <string>

#include "statement/statement_file.h"
#include "ui/common/accessibility.h"
#include "ui/common/file_dialog.h"
#include "ui/common/file_names.h"
#include "ui/documents/document_kinds.h"
#include "ui/statement/file_stamp.h"
#include "ui/statement/last_folder.h"
#include "ui/statement/recent_files.h"
#include "ui/statement/statement_document.h"
#include "ui/statement/statement_window.h"

namespace {

// The owner's statement windows and what they share: the recent files, and the question on
// closing the owner.
class StatementWindows : public QObject {
 public:
  StatementWindows(QWidget* owner, char separator, OpenDocumentFile openOther)
      : QObject(owner),
        owner_(owner),
        separator_(separator),
        openOther_(openOther),
        recent_(new RecentFiles({}, {}, this)) {
    setObjectName(QStringLiteral("StatementWindows"));
    owner_->installEventFilter(this);
  }

  static StatementWindows* Of(QWidget* owner, char separator, OpenDocumentFile openOther) {
    auto* windows = owner->findChild<StatementWindows*>(QStringLiteral("StatementWindows"),
                                                        Qt::FindDirectChildrenOnly);
    return windows != nullptr ? windows : new StatementWindows(owner, separator, openOther);
  }

  // The window is placed but still hidden, so callers pass it to Show(). Its open requests carry
  // the window along, which lets Open() reuse it and put messages over it.
  StatementWindow* New() {
    auto* window = new StatementWindow(separator_, recent_, owner_);
    connect(window, &StatementWindow::NewRequested, this, [this] { Show(New()); });
    connect(window, &StatementWindow::OpenRequested, this, [this, window] { AskOpen(window); });
    connect(window, &StatementWindow::OpenFileRequested, this,
            [this, window](const QString& path) { Open(path, window); });
    Place(window);
    return window;
  }

  StatementWindow* Open(const QString& path, StatementWindow* from = nullptr) {
    const QString absolute = AbsoluteName(path);
    for (StatementWindow* window : Windows()) {
      if (window->CurrentFile() == absolute) return Show(window);
    }
    if (KindOfFile(path).format != kStatementKind.format) {
      openOther_(owner_, separator_, path);
      return nullptr;
    }
    // Taken before reading: a change while the file is read is then seen when saving.
    const FileStamp opened = StampOf(NativeName(path));
    statement::ReadResult read = statement::ReadStatementFile(NativeName(path).toStdString());
    if (!read.statement) {
      QMessageBox::warning(from != nullptr ? static_cast<QWidget*>(from) : owner_,
                           QStringLiteral("Kostenrechnung"), ShownText(read.fault));
      if (!StampOf(NativeName(path)).exists) {
        if (const QString error = recent_->Remove(path); !error.isEmpty()) {
          QMessageBox::warning(from != nullptr ? static_cast<QWidget*>(from) : owner_,
                               QStringLiteral("Kostenrechnung"), error);
        }
      }
      return nullptr;
    }
    // An empty window asked for the file: the file takes its place.
    StatementWindow* window = from != nullptr && from->IsUntouched() ? from : New();
    window->ShowStatement(std::move(*read.statement), path, opened);
    return Show(window);
  }

  StatementWindow* AskOpen(QWidget* from) {
    const QString path =
        AskOpenFileName(from != nullptr ? from : owner_,
                        QString::fromUtf8(kStatementKind.openTitle), LastFolder(), OpenFilter());
    if (path.isEmpty()) return nullptr;
    return Open(path, qobject_cast<StatementWindow*>(from));
  }

  StatementWindow* Show(StatementWindow* window) {
    window->show();
    window->raise();
    window->activateWindow();
    return window;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != owner_ || event->type() != QEvent::Close) return false;
    // The statements go with the main window: each changed one is asked about first, and a
    // cancel keeps the program open.
    for (StatementWindow* window : Windows()) {
      if (!window->isVisible()) continue;
      Show(window);
      if (!window->MaybeSave()) {
        event->ignore();
        return true;
      }
    }
    for (StatementWindow* window : Windows()) {
      window->Document()->UndoStack()->setClean();  // asked already
      window->close();
    }
    return false;
  }

 private:
  // Asked afresh on each call, so deleted windows drop out by themselves.
  QList<StatementWindow*> Windows() const {
    return owner_->findChildren<StatementWindow*>(QString(), Qt::FindDirectChildrenOnly);
  }

  // Beside the main window, each further one a little lower, as far as the screen allows.
  void Place(StatementWindow* window) {
    const QRect frame = owner_->frameGeometry();
    const int offset = 24 * static_cast<int>(Windows().size() - 1);
    QPoint at(frame.right() + 8, frame.top() + offset);
    if (QScreen* screen = owner_->screen()) {
      const QRect room = screen->availableGeometry();
      // The new window's frame, not shown yet, is taken to be as wide as the main window's; at
      // the start, before the main window's frame is known, as wide as FitIntoScreen leaves.
      QSize border = frame.size() - owner_->size();
      if (border.isEmpty()) border = room.size() - RoomOnScreen(window);
      const QSize outer = window->size() + border;
      if (at.x() + outer.width() > room.right()) {
        at.setX(std::max(room.left(), room.right() + 1 - outer.width()));
      }
      if (at.y() + outer.height() > room.bottom()) {
        at.setY(std::max(room.top(), room.bottom() + 1 - outer.height()));
      }
    }
    window->move(at);
  }

  QWidget* owner_;
  char separator_;
  OpenDocumentFile openOther_;
  // Handed to every window made here; as a child of this object it is deleted with it.
  RecentFiles* recent_;
};

}  // namespace

StatementWindow* NewStatementWindow(QWidget* owner, char separator, OpenDocumentFile openOther) {
  StatementWindows* windows = StatementWindows::Of(owner, separator, openOther);
  return windows->Show(windows->New());
}

StatementWindow* OpenStatementWindow(QWidget* owner, char separator, const QString& path,
                                     OpenDocumentFile openOther) {
  return StatementWindows::Of(owner, separator, openOther)->Open(path);
}
