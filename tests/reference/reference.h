#pragma once

// The fee rule and the number conversions as they were first written: plain, slow and trusted.
// The fast code must give the same bits; tests, benchmarks and fuzzers compare against these.

#include <optional>
#include <string>
#include <string_view>

#include "fees/fee_schedule.h"

namespace reference {

double FullFee(const fees::FeeSchedule& schedule, double v) noexcept;

std::optional<long double> ParseExtended(std::string_view text, char separator);
std::optional<double> ParseAmount(std::string_view text, char separator);

std::string FloatToText(double value, char separator);

}  // namespace reference
