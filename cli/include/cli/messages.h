#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "convert/visible_text.h"

namespace cli {

// Every message of tarifex-cli on standard error has one form: one line "tarifex-cli: <text>",
// German, without a full stop; a usage error adds a second line that points to --help.

// What starts every message line.
inline constexpr std::string_view kMessagePrefix = "tarifex-cli: ";

// The line after a usage error's message.
inline constexpr std::string_view kHelpPointer =
    "„tarifex-cli --help“ zeigt den Aufruf und die Optionen.\n";

// The most characters of a rejected text that a message repeats; a longer text is cut there and
// "…" follows.
inline constexpr std::size_t kEchoChars = 60;
inline constexpr std::string_view kEchoCut = "…";

// The bytes of `text` that the message repeats: its first kEchoChars characters (UTF-8 lead bytes
// and single bytes count one each, so a character is never split), or all of it.
inline std::size_t EchoBytes(std::string_view text) noexcept {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // a continuation byte
    if (chars == kEchoChars) return i;
    ++chars;
  }
  return text.size();
}

// `text` as a message repeats it: whole, or its first kEchoChars characters and "…".
inline std::string Echo(std::string_view text) {
  const std::size_t bytes = EchoBytes(text);
  std::string echo(text.substr(0, bytes));
  if (bytes < text.size()) echo += kEchoCut;
  return echo;
}

// "'<Echo(text)>'".
inline std::string Quoted(std::string_view text) {
  std::string quoted = "'";
  quoted += Echo(text);
  quoted += '\'';
  return quoted;
}

// "tarifex-cli: <text>\n"; a full stop at the end of `text` is left out, and the controls in it
// (what it repeats of a text, a file's name) are shown as escapes (convert::VisibleText), so the
// line stays one line and steers no terminal.
inline std::string MessageLine(std::string_view text) {
  if (text.ends_with('.')) text.remove_suffix(1);
  std::string line(kMessagePrefix);
  line += convert::VisibleText(text);
  line += '\n';
  return line;
}

// The German description of the system error `error` (errno), as a message names the cause:
// statement::SystemFault, the one table of them, with a capital first letter.
std::string SystemErrorText(int error);

// "tarifex-cli: <what>: <the error>\n", for a stream that cannot be read or written.
std::string StreamFailureLine(std::string_view what, int error);

// Writes `text` to the file descriptor `fd`, all of it unless the stream fails.
void WriteAll(int fd, std::string_view text) noexcept;

// Writes all of `text` to `fd`: 0, or the error number (errno) of the write that failed.
int WriteOrError(int fd, std::string_view text) noexcept;

// True when a write failed with `error` because the reader closed its end of the pipe (EPIPE;
// tarifex-cli ignores SIGPIPE), as `| head -1` does once it has what it wants. That is no fault:
// the run ends quietly with the status it had so far.
bool ReaderLeft(int error) noexcept;

// The end of a run whose writing to standard output failed with `error`: `statusSoFar` when the
// reader left (ReaderLeft), else the message of the stream failure on `err` and 3.
int OutputFailed(int err, int error, int statusSoFar);

// Writes MessageLine(message) and the pointer to --help to `err`; returns the exit status of a
// usage error, 2.
int UsageError(int err, std::string_view message);

// What a stream failure names the two standard streams by.
inline constexpr std::string_view kReadingInput = "Standardeingabe nicht lesbar";
inline constexpr std::string_view kWritingOutput = "Standardausgabe nicht schreibbar";

}  // namespace cli
