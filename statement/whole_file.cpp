#include "statement/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <exception>

namespace statement {
namespace {

// Why a file cannot be created at `path`.
std::string CreateFault(const QString& path, const QSaveFile& file) {
  const QFileInfo info(path);
  if (info.isDir()) return "sie ist ein Ordner, keine Datei";
  const QFileInfo folder(info.absolutePath());
  if (!folder.isDir()) return "sie liegt in einem Ordner, den es nicht gibt";
  if (info.exists() && !info.isWritable()) return "sie ist schreibgeschützt";
  if (!folder.isWritable()) return "sie liegt in einem Ordner ohne Schreibrecht";
  return "sie lässt sich nicht anlegen (" + file.errorString().toStdString() + ")";
}

bool WriteAll(int fd, std::string_view bytes, int& error) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A regular file that takes no byte and names no reason has no room left.
      error = written < 0 ? errno : ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The folder's entry of the renamed file reaches the disk too; the file is in its place
// already, so a failure here leaves nothing to undo and is not reported.
void SyncFolder(const QString& path) {
  const QByteArray folder = QFileInfo(path).absolutePath().toLocal8Bit();
  const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string SystemFault(int error) {
  switch (error) {
    case ENOSPC:
      return "der Datenträger ist voll";
    case EDQUOT:
      return "der zugeteilte Platz auf dem Datenträger ist aufgebraucht";
    case EFBIG:
      return "die Datei wird zu groß für den Datenträger";
    case EROFS:
      return "der Datenträger ist schreibgeschützt";
    case EACCES:
    case EPERM:
      return "keine Berechtigung";
    case EIO:
      return "der Datenträger meldet einen Lese- oder Schreibfehler";
    case ENAMETOOLONG:
      return "der Name ist zu lang";
    default:
      return std::string("Systemfehler ") + std::to_string(error) + " (" + std::strerror(error) +
             ")";
  }
}

std::string WriteWholeFile(const QString& path, std::string_view bytes) noexcept {
  try {
    const std::string kept =
        QFileInfo(path).isFile() ? "; die alte Fassung bleibt unverändert" : std::string();
    // The bytes go past Qt's buffer straight to the file: QSaveFile::commit() does not see a
    // buffered write that fails when it closes the file, and would put a short file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return CreateFault(path, file);
    const int fd = file.handle();
    int error = 0;
    if (!WriteAll(fd, bytes, error)) {
      file.cancelWriting();  // and the destructor removes the new file
      return SystemFault(error) + " (beim Schreiben)" + kept;
    }
    // commit() forces the data out too but ignores a failure there; a disk may report its lack
    // of room only now.
    if (::fsync(fd) != 0) {
      error = errno;
      file.cancelWriting();
      return SystemFault(error) + " (beim Sichern auf den Datenträger)" + kept;
    }
    errno = 0;
    if (!file.commit()) {
      error = errno;
      const std::string reason = error != 0 ? SystemFault(error) : file.errorString().toStdString();
      return reason +
             (kept.empty() ? " (beim Umbenennen der neuen Datei)"
                           : " (beim Ersetzen der alten Datei)") +
             kept;
    }
    SyncFolder(path);
    return {};
  } catch (const std::exception&) {
    return "zu wenig Speicher zum Speichern";
  }
}

}  // namespace statement
