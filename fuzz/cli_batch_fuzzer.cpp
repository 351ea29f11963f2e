// Arbitrary bytes as the standard input of a batch run. There must be one output line per input
// line (LF-terminated lines, and a last unterminated line if it is not empty), each the fee of its
// text or empty for a rejected text, and one message line per rejected text.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch.h"
#include "cli/messages.h"
#include "convert/convert_error.h"
#include "convert/text_to_float.h"
#include "convert/visible_text.h"
#include "fees/full_fee_text.h"
#include "fees/schedules.h"
#include "printable.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "\n*** cli_batch: %s\n    %s\n", what, detail.c_str());
  std::abort();
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (auto newline = text.find('\n'); newline != std::string_view::npos;
       newline = text.find('\n')) {
    lines.push_back(text.substr(0, newline));
    text.remove_prefix(newline + 1);
  }
  if (!text.empty()) lines.push_back(text);
  return lines;
}

// A file in memory, for the batch's file descriptors.
class MemoryFile {
 public:
  MemoryFile() : fd_(memfd_create("cli_batch", 0)) {}
  ~MemoryFile() {
    if (fd_ >= 0) close(fd_);
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  int fd() const { return fd_; }
  bool Write(std::string_view text) {
    while (!text.empty()) {
      const ssize_t wrote = write(fd_, text.data(), text.size());
      if (wrote <= 0) return false;
      text.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return lseek(fd_, 0, SEEK_SET) == 0;
  }
  std::string Text() const {
    std::string text;
    char buffer[1 << 16];
    for (off_t at = 0;;) {
      const ssize_t got = pread(fd_, buffer, sizeof buffer, at);
      if (got <= 0) return text;
      text.append(buffer, static_cast<std::size_t>(got));
      at += got;
    }
  }

 private:
  int fd_;
};

void Check(const fees::FeeSchedule& schedule, char separator, std::string_view input) {
  MemoryFile in;
  MemoryFile out;
  MemoryFile err;
  if (in.fd() < 0 || out.fd() < 0 || err.fd() < 0 || !in.Write(input)) {
    Fail("cannot make the memory files", "");
  }
  const cli::RunOutcome outcome =
      cli::RunBatch(cli::FullFeeRule(schedule, separator), in.fd(), out.fd(), err.fd());
  if (outcome == cli::RunOutcome::kStreamFailed) Fail("the batch reports a failed stream", "");
  const bool allAccepted = outcome == cli::RunOutcome::kAllAccepted;
  const std::string output = out.Text();
  const std::string errors = err.Text();

  // A byte order mark at the start of the input is skipped.
  std::string_view lines = input;
  if (lines.starts_with("\xEF\xBB\xBF")) lines.remove_prefix(3);
  const std::vector<std::string_view> inLines = Lines(lines);
  if (!output.empty() && output.back() != '\n') Fail("the output ends inside a line", "");
  const std::vector<std::string_view> outLines = Lines(output);
  if (outLines.size() != inLines.size()) {
    Fail("output and input line counts differ",
         std::to_string(inLines.size()) + " in, " + std::to_string(outLines.size()) + " out");
  }

  struct Rejected {
    std::size_t lineNumber;
    std::string message;
  };
  std::vector<Rejected> rejected;
  for (std::size_t i = 0; i < inLines.size(); ++i) {
    std::string_view text = inLines[i];
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    std::string fee;
    try {
      fee = fees::FullFeeText(schedule, text, separator);
    } catch (const EConvertError&) {
      // The message repeats the text's first 60 characters, their controls as escapes.
      rejected.push_back(
          {i + 1, convert::ConvertErrorMessage(convert::VisibleText(cli::Echo(text)))});
    }
    if (outLines[i] != fee) {
      Fail("an output line is not the fee of its input line",
           "line " + std::to_string(i + 1) + " '" + fuzz::Printable(text) + "' gives '" +
               fuzz::Printable(outLines[i]) + "', expected '" + fee + "'");
    }
  }
  if (allAccepted != rejected.empty()) {
    Fail("the result does not tell whether all were accepted", "");
  }

  for (const char c : errors) {
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7F) {
      Fail("a message holds a control", "'" + fuzz::Printable(errors) + "'");
    }
  }
  const std::vector<std::string_view> errLines = Lines(errors);
  if (errLines.size() != rejected.size()) {
    Fail("not one message line per rejected text", "'" + fuzz::Printable(errors) + "'");
  }
  for (std::size_t j = 0; j < rejected.size(); ++j) {
    const Rejected& r = rejected[j];
    std::string rest(errLines[j]);
    const auto at = rest.find(r.message);
    if (at != std::string::npos) rest.erase(at, r.message.size());
    if (at == std::string::npos || rest.find(std::to_string(r.lineNumber)) == std::string::npos) {
      Fail("a message line lacks the message or its line number",
           "'" + fuzz::Printable(errLines[j]) + "' for line " + std::to_string(r.lineNumber) +
               ", '" + fuzz::Printable(r.message) + "'");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  Check(fees::kKostO, '.', input);
  Check(fees::kGkg, ',', input);
  return 0;
}
