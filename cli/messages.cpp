#include "cli/messages.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cli {

std::string SystemErrorText(int error) {
  // The program runs in the C locale, whose strerror is English: the causes a user meets on the
  // standard streams in German, any other with its number.
  switch (error) {
    case ENOSPC:
      return "Auf dem Gerät ist kein Speicherplatz mehr verfügbar";
    case EISDIR:
      return "Ist ein Verzeichnis";
    case EPIPE:
      return "Die Gegenseite der Pipe ist geschlossen";
    case EBADF:
      return "Ungültiger Dateideskriptor";
    case EIO:
      return "Ein-/Ausgabefehler";
    case EACCES:
    case EPERM:
      return "Keine Berechtigung";
    case ENOENT:
      return "Datei oder Verzeichnis nicht gefunden";
    case EFBIG:
      return "Die Datei ist zu groß";
    case ENOMEM:
      return "Zu wenig Speicher";
    case EINVAL:
      return "Ungültiges Argument";
    case EAGAIN:
      return "Der Datenstrom ist nicht blockierend und hat gerade nichts";
    default:
      break;
  }
  return "Systemfehler " + std::to_string(error) + " (" + std::strerror(error) + ")";
}

std::string StreamFailureLine(std::string_view what, int error) {
  std::string text(what);
  text += ": ";
  text += SystemErrorText(error);
  return MessageLine(text);
}

void WriteAll(int fd, std::string_view text) noexcept {
  while (!text.empty()) {
    const ssize_t wrote = write(fd, text.data(), text.size());
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return;
    }
    text.remove_prefix(static_cast<std::size_t>(wrote));
  }
}

int WriteOrError(int fd, std::string_view text) noexcept {
  while (!text.empty()) {
    const ssize_t wrote = write(fd, text.data(), text.size());
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    text.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return 0;
}

bool ReaderLeft(int error) noexcept { return error == EPIPE; }

int OutputFailed(int err, int error, int statusSoFar) {
  if (ReaderLeft(error)) return statusSoFar;
  WriteAll(err, StreamFailureLine(kWritingOutput, error));
  return 3;
}

int UsageError(int err, std::string_view message) {
  WriteAll(err, MessageLine(message) + std::string(kHelpPointer));
  return 2;
}

}  // namespace cli
