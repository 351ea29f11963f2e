#include "cli/messages.h"

#include <unistd.h>

#include <cerrno>

#include "statement/whole_file.h"

namespace cli {

std::string SystemErrorText(int error) {
  // The writer's table, begun as a message begins.
  std::string text = statement::SystemFault(error);
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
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
