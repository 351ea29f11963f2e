#include "ui/common/file_checks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>

#include "ui/common/file_names.h"

namespace {

// What stands at a path that is neither a regular file nor a folder, in the words the statement
// file's reader uses: " (eine Pipe)".
QString KindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return QStringLiteral(" (eine Pipe)");
  if (S_ISSOCK(mode)) return QStringLiteral(" (ein Socket)");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral(" (ein Gerät)");
  return {};
}

QString SizeText(qint64 bytes) {
  if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0) {
    return QStringLiteral("%1 MB").arg(bytes / (1024 * 1024));
  }
  return QStringLiteral("%1 Bytes").arg(bytes);
}

}  // namespace

QString FolderFault(const QString& path) {
  // The nearest folder above that is there tells; the ones below it are made when writing.
  QString folder = QFileInfo(path).absolutePath();
  for (;;) {
    struct stat info {};
    if (::stat(NativeName(folder).constData(), &info) == 0) {
      if (S_ISDIR(info.st_mode)) return {};
      const QString what = S_ISREG(info.st_mode)
                               ? QStringLiteral("eine Datei, kein Ordner")
                               : QStringLiteral("kein Ordner") + KindOf(info.st_mode);
      return QStringLiteral("ihr Ordner „%1“ ist %2").arg(ShownName(folder), what);
    }
    const QString above = QFileInfo(folder).absolutePath();
    if (above == folder) return {};
    folder = above;
  }
}

QString UnreadableFileFault(const QString& path, qint64 maxBytes) {
  struct stat info {};
  if (::stat(NativeName(path).constData(), &info) != 0) return FolderFault(path);
  if (S_ISDIR(info.st_mode)) return QStringLiteral("sie ist ein Ordner, keine Datei");
  if (!S_ISREG(info.st_mode)) {
    return QStringLiteral("sie ist keine gewöhnliche Datei") + KindOf(info.st_mode);
  }
  if (info.st_size > maxBytes) return QStringLiteral("sie ist größer als ") + SizeText(maxBytes);
  return {};
}

QString UnwritableFileFault(const QString& path) {
  if (QString fault = FolderFault(path); !fault.isEmpty()) return fault;
  const QByteArray name = NativeName(path);
  struct stat info {};
  if (::stat(name.constData(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return QStringLiteral("sie ist ein Ordner, keine Datei");
    if (!S_ISREG(info.st_mode)) {
      return QStringLiteral("sie ist keine gewöhnliche Datei") + KindOf(info.st_mode);
    }
    if (::access(name.constData(), W_OK) != 0) return QStringLiteral("sie ist schreibgeschützt");
  }
  const QByteArray folder = NativeName(QFileInfo(path).absolutePath());
  if (::access(folder.constData(), F_OK) == 0 && ::access(folder.constData(), W_OK) != 0) {
    return QStringLiteral("sie liegt in einem Ordner ohne Schreibrecht");
  }
  return QStringLiteral("der Datenträger nahm sie nicht an (etwa weil er voll ist)");
}
