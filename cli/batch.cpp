#include "cli/batch.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "cli/edition_rules.h"
#include "cli/euro_rule.h"
#include "cli/messages.h"
#include "convert/visible_text.h"

namespace cli {
namespace {

constexpr std::size_t kReadBlock = std::size_t{1} << 20;
constexpr std::size_t kWriteBlock = std::size_t{1} << 20;
constexpr std::size_t kLineNumberRoom = 32;  // "Zeile 18446744073709551615: "

// What Tarifex's own CSV files begin with; a batch that starts with it reads on after it.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A file descriptor written through a large buffer. After the first failed write it writes
// nothing more and remembers the error.
class Output {
 public:
  explicit Output(int fd) : fd_(fd), buffer_(new char[kWriteBlock + kResultRoom + 1]) {}

  bool failed() const { return error_ != 0; }
  int error() const { return error_; }
  bool pending() const { return used_ != 0; }

  // Room for `size` more characters at the end of the buffer, for size <= kResultRoom + 1.
  char* Room(std::size_t size) {
    if (used_ + size > kWriteBlock + kResultRoom + 1) Flush();
    return buffer_.get() + used_;
  }
  void Commit(std::size_t size) {
    used_ += size;
    if (used_ >= kWriteBlock) Flush();
  }

  void Append(std::string_view text) {
    while (!text.empty()) {
      const std::size_t room = kWriteBlock - std::min(used_, kWriteBlock);
      if (room == 0) {
        Flush();
        if (failed()) return;
        continue;
      }
      const std::size_t part = std::min(room, text.size());
      std::memcpy(buffer_.get() + used_, text.data(), part);
      used_ += part;
      text.remove_prefix(part);
    }
    if (used_ >= kWriteBlock) Flush();
  }
  void Append(char c) { Append(std::string_view(&c, 1)); }

  void Flush() {
    const char* data = buffer_.get();
    std::size_t left = used_;
    used_ = 0;
    while (left > 0 && !failed()) {
      const ssize_t wrote = write(fd_, data, left);
      if (wrote < 0) {
        if (errno != EINTR) error_ = errno;
        continue;
      }
      data += wrote;
      left -= static_cast<std::size_t>(wrote);
    }
  }

 private:
  int fd_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
  int error_ = 0;
};

// A rejection's line on the error stream: the prefix, a lead (a batch's "Zeile N: "), the
// message around the text as echoed, then the line end. The text goes between the two halves,
// so that a NUL in it is written like any other byte.
void BeginRejection(Output& err, std::string_view lead, const QuotedMessage& message) {
  err.Append(kMessagePrefix);
  err.Append(lead);
  err.Append(message.before);
}

// The first kEchoChars characters of `text`, its controls as escapes (convert::VisibleText), and
// "…" when it has more; `cut` says it has more even where `text` is only its start.
void AppendEcho(Output& err, std::string_view text, bool cut = false) {
  const std::string_view echo = text.substr(0, EchoBytes(text));
  if (convert::VisiblePrefix(echo) == echo.size()) {
    err.Append(echo);
  } else {
    err.Append(convert::VisibleText(echo));
  }
  if (cut || echo.size() < text.size()) err.Append(kEchoCut);
}

void EndRejection(Output& err, const QuotedMessage& message) {
  err.Append(message.after);
  err.Append(kRejectionEnd);
}

// Runs the rule on one text straight into the output's buffer; an accepted result is kept there
// with its line end. The caller words a rejection, which differs between batch and arguments.
template <LineRule Rule>
LineVerdict Judge(const Rule& rule, std::string_view text, Output& out) {
  char* result = out.Room(kResultRoom + 1);
  const LineVerdict verdict = rule(text, result);
  if (verdict.status == LineStatus::kAccepted) {
    result[verdict.size] = '\n';
    out.Commit(verdict.size + 1);
  }
  return verdict;
}

std::string_view WithoutCarriageReturn(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// True when reading `fd` now would wait for more input.
bool InputPaused(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 0) == 0;
}

RunOutcome StreamFailed(Output& err, std::string_view what, int error) {
  err.Append(StreamFailureLine(what, error));
  err.Flush();
  return RunOutcome::kStreamFailed;
}

// The outcome of a run whose output failed: the outcome so far when the reader left, which is
// no fault (ReaderLeft), else a stream failure.
RunOutcome OutputFailed(Output& err, int error, bool allAccepted) {
  if (ReaderLeft(error)) {
    err.Flush();
    return allAccepted ? RunOutcome::kAllAccepted : RunOutcome::kSomeRejected;
  }
  return StreamFailed(err, kWritingOutput, error);
}

template <LineRule Rule>
class Batch {
 public:
  Batch(const Rule& rule, int in, int out, int err)
      : rule_(rule), in_(in), out_(out), err_(err), input_(new char[kReadBlock]) {}

  RunOutcome Run() {
    std::size_t start = 0;  // the unread lines are input_[start, end)
    std::size_t end = 0;
    for (;;) {
      while (const void* found = std::memchr(input_.get() + start, '\n', end - start)) {
        const std::size_t newline =
            static_cast<std::size_t>(static_cast<const char*>(found) - input_.get());
        Text(std::string_view(input_.get() + start, newline - start));
        start = newline + 1;
      }
      if (out_.failed()) break;
      std::memmove(input_.get(), input_.get() + start, end - start);
      end -= start;
      start = 0;
      if (end == kReadBlock) {
        if (!LongText(start, end)) break;
        continue;
      }
      const std::size_t got = Read(input_.get() + end, kReadBlock - end);
      if (got == 0) break;
      end += got;
    }
    // A last line without a line ending still counts; an input that ends with one has no more,
    // and neither has one that is only the byte order mark.
    const std::string_view last(input_.get() + start, end - start);
    if (!out_.failed() && readError_ == 0 && !last.empty() &&
        !(lineNumber_ == 0 && last == kByteOrderMark)) {
      Text(last);
    }
    return Finish();
  }

 private:
  // Reads up to `size` bytes, 0 at the end of the input or on an error. Before it waits for
  // input, what is written so far goes out, so a reader at the other end is not held back.
  std::size_t Read(char* into, std::size_t size) {
    if ((out_.pending() || err_.pending()) && InputPaused(in_)) FlushBoth();
    for (;;) {
      const ssize_t got = read(in_, into, size);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) {
        readError_ = errno;
        return 0;
      }
    }
  }

  void FlushBoth() {
    out_.Flush();
    err_.Flush();
  }

  void Text(std::string_view line) {
    if (lineNumber_++ == 0 && line.starts_with(kByteOrderMark)) {
      line.remove_prefix(kByteOrderMark.size());
    }
    line = WithoutCarriageReturn(line);
    const LineVerdict verdict = Judge(rule_, line, out_);
    if (verdict.status == LineStatus::kAccepted) return;
    out_.Append('\n');
    const QuotedMessage message = MessageOf(verdict);
    StartMessage(message);
    AppendEcho(err_, line);
    EndRejection(err_, message);
  }

  void StartMessage(const QuotedMessage& message) {
    allAccepted_ = false;
    char number[kLineNumberRoom];
    const int size = std::snprintf(number, sizeof number, "Zeile %llu: ", lineNumber_);
    BeginRejection(err_, std::string_view(number, static_cast<std::size_t>(size)), message);
  }

  // input_ holds the first kReadBlock bytes of a line with no line end among them. Judges the
  // line on them, then reads on to its end; a rejection's message repeats only its start, which
  // lies within these bytes. Leaves the input after that line in input_[start, end); false at
  // the end of the input.
  bool LongText(std::size_t& start, std::size_t& end) {
    std::string_view first(input_.get(), end);
    if (lineNumber_++ == 0 && first.starts_with(kByteOrderMark)) {
      first.remove_prefix(kByteOrderMark.size());
    }
    char* result = out_.Room(kResultRoom + 1);
    const LineVerdict verdict = rule_(first, result);
    const bool accepted = verdict.status == LineStatus::kAccepted;
    out_.Commit(accepted ? verdict.size : 0);
    out_.Append('\n');
    if (!accepted) {
      const QuotedMessage message = MessageOf(verdict);
      StartMessage(message);
      AppendEcho(err_, first, true);
      EndRejection(err_, message);
    }
    for (;;) {
      const std::size_t got = out_.failed() ? 0 : Read(input_.get(), kReadBlock);
      start = 0;
      end = got;
      if (got == 0) break;
      if (const void* found = std::memchr(input_.get(), '\n', got)) {
        start = static_cast<std::size_t>(static_cast<const char*>(found) + 1 - input_.get());
        break;
      }
    }
    return end != 0;
  }

  RunOutcome Finish() {
    FlushBoth();
    if (readError_ != 0) return StreamFailed(err_, kReadingInput, readError_);
    if (out_.failed()) return OutputFailed(err_, out_.error(), allAccepted_);
    return allAccepted_ ? RunOutcome::kAllAccepted : RunOutcome::kSomeRejected;
  }

  const Rule& rule_;
  int in_;
  Output out_;
  Output err_;
  std::unique_ptr<char[]> input_;
  unsigned long long lineNumber_ = 0;
  int readError_ = 0;
  bool allAccepted_ = true;
};

}  // namespace

int ExitStatus(RunOutcome outcome) noexcept {
  switch (outcome) {
    case RunOutcome::kAllAccepted:
      return 0;
    case RunOutcome::kSomeRejected:
      return 1;
    case RunOutcome::kStreamFailed:
      break;
  }
  return 3;
}

template <LineRule Rule>
RunOutcome RunBatch(const Rule& rule, int in, int out, int err) {
  return Batch<Rule>(rule, in, out, err).Run();
}

template RunOutcome RunBatch(const FullFeeRule&, int, int, int);
template RunOutcome RunBatch(const EuroRule&, int, int, int);
template RunOutcome RunBatch(const EditionFeeRule&, int, int, int);
template RunOutcome RunBatch(const AnyLineRule&, int, int, int);

RunOutcome RunTexts(AnyLineRule rule, std::span<const char* const> texts, int out, int err) {
  Output output(out);
  Output errors(err);
  bool allAccepted = true;
  for (const std::string_view text : texts) {
    const LineVerdict verdict = Judge(rule, text, output);
    if (verdict.status == LineStatus::kAccepted) continue;
    allAccepted = false;
    // The fees before a rejected text go out first, so a terminal shows both in order.
    output.Flush();
    const QuotedMessage message = MessageOf(verdict);
    BeginRejection(errors, {}, message);
    AppendEcho(errors, text);
    EndRejection(errors, message);
    errors.Flush();
  }
  output.Flush();
  if (output.failed()) return OutputFailed(errors, output.error(), allAccepted);
  return allAccepted ? RunOutcome::kAllAccepted : RunOutcome::kSomeRejected;
}

}  // namespace cli
