// The reader of interest files. Arbitrary bytes are refused with a message or read; a claim that
// is read saves to bytes that read back to the same claim and save to the same bytes again, and
// its interest is worked out without a fault of the program: refused with a message, or periods
// that cover its days one after the other.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "interest/interest.h"
#include "interest/interest_file.h"
#include "printable.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view input, std::string_view detail) {
  std::fprintf(stderr, "\n*** interest_file: %s\n    input '%s'\n    %s\n", what,
               fuzz::Printable(input).c_str(), fuzz::Printable(detail).c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const interest::ClaimRead read = interest::ClaimFromJson(input);
  if (!read.claim) {
    if (read.fault.empty()) Fail("refused without a message", input, {});
    return 0;
  }
  if (!read.fault.empty()) Fail("read, yet with a message", input, read.fault);
  const std::string saved = interest::ClaimToJson(*read.claim);
  const interest::ClaimRead again = interest::ClaimFromJson(saved);
  if (!again.claim) Fail("its saved bytes are refused", input, again.fault);
  if (interest::ClaimToJson(*again.claim) != saved) {
    Fail("its saved bytes read as another claim", input, saved);
  }

  const interest::Result result = interest::Compute(*read.claim);
  if (result.fault) {
    if (result.fault->message.empty()) Fail("a claim refused without a message", input, saved);
    return 0;
  }
  if (result.periods.empty()) Fail("a claim worked out without a period", input, saved);
  if (result.periods.front().from != read.claim->from ||
      result.periods.back().to != read.claim->to) {
    Fail("the periods do not span the days of interest", input, saved);
  }
  for (std::size_t i = 1; i < result.periods.size(); ++i) {
    if (money::DayBefore(result.periods[i].from) != result.periods[i - 1].to) {
      Fail("two periods do not join", input, saved);
    }
  }
  return 0;
}
