#include "cli/commands.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "cli/batch.h"
#include "cli/money_rules.h"
#include "convert/float_to_text.h"
#include "convert/text_to_float.h"
#include "fees/fee_table.h"
#include "fees/full_fee_text.h"
#include "money/rate.h"

namespace cli {
namespace {

constexpr std::size_t kWriteBlock = std::size_t{1} << 16;

// Writes all of `text`; false with errno set when the stream fails.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t wrote = write(fd, text.data(), text.size());
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return true;
}

int WriteFailed(int err, int error) {
  std::string message = "tarifex-cli: cannot write standard output: ";
  message += std::strerror(error);
  message += '\n';
  WriteAll(err, message);
  return 3;
}

// The texts of the arguments, or without any a batch from standard input.
template <LineRule Rule>
int RunRule(const Rule& rule, const Invocation& call, std::size_t firstText) {
  const std::span<const char* const> texts = call.args.subspan(firstText);
  return ExitStatus(texts.empty() ? RunBatch(rule, call.in, call.out, call.err)
                                  : RunTexts(rule, texts, call.out, call.err));
}

std::string Quoted(std::string_view text) {
  std::string quoted = "'";
  quoted += text;
  quoted += '\'';
  return quoted;
}

}  // namespace

int UsageError(int err, std::string_view message) {
  std::string text = "tarifex-cli: ";
  text += message;
  text += '\n';
  text += kUsage;
  WriteAll(err, text);
  return kUsageError;
}

int RunScheduleCommand(const fees::NamedSchedule& named, const Invocation& call) {
  std::optional<money::Rate> rate;
  bool euro = false;
  std::size_t i = 0;
  for (; i < call.args.size(); ++i) {
    const std::string_view arg = call.args[i];
    if (arg == "--eur") {
      if (euro) return UsageError(call.err, "--eur is given twice");
      euro = true;
      continue;
    }
    std::string_view rateText;
    if (arg == "--rate") {
      if (i + 1 == call.args.size()) return UsageError(call.err, "--rate needs a RATE");
      rateText = call.args[++i];
    } else if (arg.starts_with("--rate=")) {
      rateText = arg.substr(7);
    } else {
      break;
    }
    if (rate) return UsageError(call.err, "--rate is given twice");
    rate = money::ParseRate(rateText, call.separator);
    if (!rate) return UsageError(call.err, money::RateErrorMessage(rateText));
  }
  if (!rate && !euro) {
    const FullFeeRule rule(named.schedule, call.separator);
    return RunRule(rule, call, i);
  }
  const FeeAmountRule rule(named, rate, euro, call.separator);
  return RunRule(rule, call, i);
}

int RunEuroCommand(const Invocation& call) {
  const EuroRule rule(call.separator);
  return RunRule(rule, call, 0);
}

int RunTableCommand(const Invocation& call) {
  if (call.args.empty() || call.args.size() > 2) {
    return UsageError(call.err, "table needs a SCHEDULE and at most an UPTO");
  }
  const fees::NamedSchedule* named = fees::ScheduleByName(call.args[0]);
  if (named == nullptr) return UsageError(call.err, "unknown schedule " + Quoted(call.args[0]));
  double upto = 1'000'000;
  if (call.args.size() == 2) {
    const std::optional<double> value = convert::ParseAmount(call.args[1], call.separator);
    if (!value) return UsageError(call.err, convert::ConvertErrorMessage(call.args[1]));
    upto = *value;
  }
  const fees::FeeSchedule& schedule = named->schedule;
  const std::uint64_t rows = fees::FeeTableRowCount(schedule, upto);
  if (rows > kMaxTableRows) {
    std::string message = "the table up to ";
    message += convert::FloatToText(upto, call.separator);
    message += " has more than ";
    message += std::to_string(kMaxTableRows);
    message += " rows; choose a smaller UPTO";
    return UsageError(call.err, message);
  }
  std::string buffer;
  buffer.reserve(kWriteBlock + 2 * fees::kFeeTextRoom + 2);
  for (std::uint64_t index = 0; index < rows; ++index) {
    const fees::FeeTableRow row = fees::FeeTableRowAt(schedule, index);
    buffer += convert::FloatToText(row.bound, call.separator);
    buffer += '\t';
    buffer += convert::FloatToText(row.fee, call.separator);
    buffer += '\n';
    if (buffer.size() >= kWriteBlock || index + 1 == rows) {
      if (!WriteAll(call.out, buffer)) return WriteFailed(call.err, errno);
      buffer.clear();
    }
  }
  return 0;
}

}  // namespace cli
