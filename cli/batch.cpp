#include "cli/batch.h"

#include <cstring>
#include <string>
#include <string_view>

#include "convert/convert_error.h"
#include "fees/full_fee_text.h"

namespace cli {
namespace {

constexpr std::size_t kChunk = 1 << 16;

class Batch {
 public:
  Batch(const fees::FeeSchedule& schedule, char separator, std::FILE* out, std::FILE* err)
      : schedule_(schedule), separator_(separator), out_(out), err_(err) {
    output_.reserve(kChunk + 64);
  }
  ~Batch() { Flush(); }

  void Line(std::string_view line) {
    ++lineNumber_;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    try {
      output_ += fees::FullFeeText(schedule_, line, separator_);
    } catch (const EConvertError& e) {
      allAccepted_ = false;
      // The whole message: the quoted text may hold a NUL byte, where what() would end.
      const std::string message =
          "line " + std::to_string(lineNumber_) + ": " + e.Message() + ".\n";
      std::fwrite(message.data(), 1, message.size(), err_);
    }
    output_ += '\n';
    if (output_.size() >= kChunk) Flush();
  }

  void Flush() {
    std::fwrite(output_.data(), 1, output_.size(), out_);
    output_.clear();
  }

  bool allAccepted() const { return allAccepted_; }

 private:
  const fees::FeeSchedule& schedule_;
  char separator_;
  std::FILE* out_;
  std::FILE* err_;
  std::string output_;
  unsigned long long lineNumber_ = 0;
  bool allAccepted_ = true;
};

}  // namespace

bool RunBatch(const fees::FeeSchedule& schedule, char separator, std::FILE* in, std::FILE* out,
              std::FILE* err) {
  Batch batch(schedule, separator, out, err);
  std::string chunk(kChunk, '\0');
  std::string partial;  // the start of a line that runs past the end of a chunk
  for (;;) {
    const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), in);
    if (got == 0) break;
    std::string_view rest(chunk.data(), got);
    for (auto newline = rest.find('\n'); newline != std::string_view::npos;
         newline = rest.find('\n')) {
      if (partial.empty()) {
        batch.Line(rest.substr(0, newline));
      } else {
        partial.append(rest.substr(0, newline));
        batch.Line(partial);
        partial.clear();
      }
      rest.remove_prefix(newline + 1);
    }
    partial.append(rest);
  }
  // A last line without a line ending still counts; an input that ends with one has no more.
  if (!partial.empty()) batch.Line(partial);
  batch.Flush();
  std::fflush(out);
  return batch.allAccepted();
}

}  // namespace cli
