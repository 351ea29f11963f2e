#include "statement/whole_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <exception>
#include <optional>

namespace statement {
namespace {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Why a file may not be written, given the errno of access(W_OK): the file itself, or the file
// system it lies on.
std::string WriteRefusal(int error) {
  return error == EROFS ? SystemFault(EROFS) : "sie ist schreibgeschützt";
}

// Why no new file can be made for `path`, given the errno of the attempt.
std::string CreateFault(const std::string& path, int error) {
  struct stat info {};
  const bool exists = ::stat(path.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) return "sie ist ein Ordner, keine Datei";
  const std::string folder = FolderOf(path);
  struct stat folderInfo {};
  if (::stat(folder.c_str(), &folderInfo) != 0 || !S_ISDIR(folderInfo.st_mode)) {
    return "sie liegt in einem Ordner, den es nicht gibt";
  }
  if (exists && ::access(path.c_str(), W_OK) != 0) return WriteRefusal(errno);
  if (::access(folder.c_str(), W_OK) != 0) {
    return errno == EROFS ? SystemFault(EROFS) : "sie liegt in einem Ordner ohne Schreibrecht";
  }
  return "sie lässt sich nicht anlegen (" + SystemFault(error) + ")";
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

// The file that is written: the one a symbolic link leads to, so that the link stays.
std::string Target(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return path;  // a dangling link is replaced by the file
  std::string target(resolved);
  std::free(resolved);
  return target;
}

std::string BaseOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The hidden names of the new file beside `path`: what follows them is made of letters, digits
// and '-' only.
std::string LeftoverPrefix(const std::string& path) { return "." + BaseOf(path) + ".~"; }

// A new file that a save killed on the way left under its hidden name (where the system writes
// no unnamed file, or between naming and renaming it) is removed by the next save of the same
// file. Only one no save can still own: the writer locks its new file as soon as it is made and
// holds the lock until the file is renamed or removed, and the age covers the moment between a
// file's creation and its lock.
constexpr std::time_t kLeftoverAge = 10 * 60;  // seconds

bool IsLeftoverName(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix) || name.size() == prefix.size()) return false;
  for (const char c : name.substr(prefix.size())) {
    const bool allowed =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    if (!allowed) return false;
  }
  return true;
}

void RemoveLeftovers(const std::string& path) {
  const std::string prefix = LeftoverPrefix(path);
  DIR* folder = ::opendir(FolderOf(path).c_str());
  if (folder == nullptr) return;
  const int dir = ::dirfd(folder);
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(folder)) {
    if (!IsLeftoverName(entry->d_name, prefix)) continue;
    // Non-blocking and not through a link: whatever lies there, nothing here waits for it.
    const int fd = ::openat(dir, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    struct stat named {};
    const bool stale = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                       info.st_uid == ::geteuid() && now - info.st_mtime > kLeftoverAge &&
                       ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                       ::fstatat(dir, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                       named.st_dev == info.st_dev && named.st_ino == info.st_ino;
    if (stale) ::unlinkat(dir, entry->d_name, 0);
    ::close(fd);
  }
  ::closedir(folder);
}

// The new file: unnamed while it is written where the system allows (a killed process then
// leaves nothing behind), else under a hidden name beside the file; locked while it lives, and
// removed unless it took the file's place.
class NewFile {
 public:
  explicit NewFile(const std::string& path)
      : path_(path), folder_(FolderOf(path)), prefix_(folder_ + "/" + LeftoverPrefix(path)) {}
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  ~NewFile() {
    // Removed while it is still locked, so that no other save takes it for a leftover.
    if (!name_.empty()) ::unlink(name_.c_str());
    if (fd_ >= 0) ::close(fd_);
    if (lock_ >= 0) ::close(lock_);
  }

  // `mode`: the permissions of the file replaced, or none for a new file (which gets what the
  // process's umask leaves of rw-rw-rw-). Returns 0, or the errno of the failure.
  int Open(std::optional<mode_t> mode) {
    fd_ = ::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd_ < 0) {
      if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
      std::string pattern = prefix_ + "XXXXXX";
      fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
      if (fd_ < 0) return errno;
      name_ = pattern;
      if (!mode) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
      }
    }
    // The lock lives on a descriptor of its own, which stays open after the file is closed
    // until it is renamed.
    lock_ = ::dup(fd_);
    if (lock_ < 0 || ::flock(lock_, LOCK_EX) != 0) return errno;
    return mode && ::fchmod(fd_, *mode) != 0 ? errno : 0;
  }

  int fd() const { return fd_; }

  // Gives the written file the place of `path`. Returns 0, or the errno of the failure.
  int Replace() {
    if (name_.empty()) {
      // An unnamed file is named first: a link cannot take the place of an existing file.
      const std::string self = "/proc/self/fd/" + std::to_string(fd_);
      for (int attempt = 0; name_.empty(); ++attempt) {
        std::string name = prefix_ + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
          name_ = std::move(name);
        } else if (errno != EEXIST || attempt == 100) {
          return errno;
        }
      }
    }
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) return errno;
    if (::rename(name_.c_str(), path_.c_str()) != 0) return errno;
    name_.clear();
    return 0;
  }

 private:
  std::string path_;
  std::string folder_;
  std::string prefix_;
  std::string name_;
  int fd_ = -1;
  int lock_ = -1;
};

// The folder's entry of the renamed file reaches the disk too; the file is in its place
// already, so a failure here leaves nothing to undo and is not reported.
void SyncFolder(const std::string& path) {
  const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string SystemFault(int error) {
  // The one German text of each cause a user meets, for the writer and tarifex-cli alike: the
  // program runs in the C locale, whose strerror is English. Each begins as it stands inside a
  // sentence; a message that starts with one capitalises it.
  switch (error) {
    case ENOSPC:
      return "auf dem Gerät ist kein Speicherplatz mehr verfügbar";
    case EDQUOT:
      return "der zugeteilte Platz auf dem Datenträger ist aufgebraucht";
    case EFBIG:
      return "die Datei ist zu groß";
    case EROFS:
      return "das Dateisystem ist schreibgeschützt";
    case EACCES:
    case EPERM:
      return "keine Berechtigung";
    case EXDEV:
      return "Umbenennen über die Grenze eines Dateisystems hinweg ist nicht möglich";
    case EIO:
      return "Ein-/Ausgabefehler";
    case ENOENT:
      return "Datei oder Verzeichnis nicht gefunden";
    case ENOTDIR:
      return "ein Teil des Pfads ist kein Verzeichnis";
    case EISDIR:
      return "ist ein Verzeichnis";
    case ENAMETOOLONG:
      return "der Name ist zu lang";
    case ELOOP:
      return "zu viele symbolische Verknüpfungen hintereinander";
    case EMFILE:
      return "das Programm hat zu viele Dateien geöffnet";
    case ENFILE:
      return "im System sind zu viele Dateien geöffnet";
    case ETXTBSY:
      return "die Datei wird gerade als Programm ausgeführt";
    case EBUSY:
      return "das Gerät oder die Datei ist belegt";
    case EEXIST:
      return "die Datei gibt es schon";
    case ENXIO:
      return "kein solches Gerät oder keine solche Adresse";
    case EOPNOTSUPP:
      return "der Vorgang wird hier nicht unterstützt";
    case EPIPE:
      return "die Gegenseite der Pipe ist geschlossen";
    case EBADF:
      return "ungültiger Dateideskriptor";
    case ENOMEM:
      return "zu wenig Speicher";
    case EINVAL:
      return "ungültiges Argument";
    case EAGAIN:
      return "der Datenstrom ist nicht blockierend und hat gerade nichts";
    default:
      break;
  }
  // Any other by its number and its symbolic name, never by the English text.
  std::string text = "Systemfehler " + std::to_string(error);
  if (const char* name = ::strerrorname_np(error)) text += std::string(" (") + name + ")";
  return text;
}

std::string WriteWholeFile(const std::string& path, std::string_view bytes) noexcept {
  try {
    const std::string target = Target(path);
    struct stat info {};
    const bool exists = ::stat(target.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode)) return "sie ist ein Ordner, keine Datei";
    const bool replaces = exists && S_ISREG(info.st_mode);
    const std::string kept = replaces ? "; die alte Fassung bleibt unverändert" : std::string();
    // A file that may not be written is not replaced either, though its folder would allow it.
    if (exists && ::access(target.c_str(), W_OK) != 0) return WriteRefusal(errno);
    RemoveLeftovers(target);
    NewFile file(target);
    std::optional<mode_t> mode;
    if (replaces) mode = info.st_mode & 07777;
    if (const int error = file.Open(mode); error != 0) return CreateFault(target, error);
    int error = 0;
    if (!WriteAll(file.fd(), bytes, error)) return SystemFault(error) + " (beim Schreiben)" + kept;
    // A disk may report its lack of room only when the data is forced out.
    if (::fsync(file.fd()) != 0) {
      return SystemFault(errno) + " (beim Sichern auf den Datenträger)" + kept;
    }
    if (const int failed = file.Replace(); failed != 0) {
      return SystemFault(failed) +
             (replaces ? " (beim Ersetzen der alten Datei)"
                       : " (beim Umbenennen der neuen Datei)") +
             kept;
    }
    SyncFolder(target);
    return {};
  } catch (const std::exception&) {
    return "zu wenig Speicher zum Speichern";
  }
}

}  // namespace statement
