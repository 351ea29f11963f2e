#include "fees/full_fee_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "convert/convert_error.h"
#include "fees/schedules.h"

namespace {

using fees::FullFeeText;
using testing::StrEq;
using testing::ThrowsMessage;

TEST(FullFeeTextTest, TextInFeeTextOut) {
  EXPECT_EQ(FullFeeText(fees::kKostO, "5000.00", '.'), "50");
  EXPECT_EQ(FullFeeText(fees::kKostO, "5000", '.'), "50");
  EXPECT_EQ(FullFeeText(fees::kKostO, "2000,01", ','), "35");
  EXPECT_EQ(FullFeeText(fees::kBrago, "5000,50", ','), "375");
  EXPECT_EQ(FullFeeText(fees::kGkg, "-5000", '.'), "50");
  EXPECT_EQ(FullFeeText(fees::kKostO, "1E300", '.'), "1.5E295");
  EXPECT_EQ(FullFeeText(fees::kKostO, "1E300", ','), "1,5E295");
  EXPECT_EQ(FullFeeText(fees::kKostO, "1E-400", '.'), "20");
}

TEST(FullFeeTextTest, RejectedTextRaisesTheConversionError) {
  for (const std::string text : {"(5000.00)", "", "1E400", "-1E400", "5000-"}) {
    EXPECT_THAT(
        [&] { FullFeeText(fees::kKostO, text, '.'); },
        ThrowsMessage<EConvertError>(StrEq("'" + text + "' ist kein gültiger Gleitkommawert")));
  }
}

}  // namespace
