/*
 * Compares the appenders for numbers and padded text with snprintf or with literal strings. They
 * append to the string they are given, so calls in a row build up one text.
 */
#include "text/format.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>

namespace velkor {
namespace {

TEST(Format, MatchesPrintfFields) {
  // With a field of 8, 12345678 fills it exactly and 123456789 outgrows it; the width is a minimum
  // and cuts nothing.
  const std::int64_t values[] = {0, 7, -7, 12345678, 123456789, -2147483648LL,
                                 std::numeric_limits<std::int64_t>::min(),
                                 std::numeric_limits<std::int64_t>::max()};
  for (std::int64_t v : values) {
    char expected[64];
    std::string out;
    std::snprintf(expected, sizeof expected, "%8lld", static_cast<long long>(v));
    AppendDecimalRight(out, v, 8);
    EXPECT_EQ(out, expected);
    out.clear();
    std::snprintf(expected, sizeof expected, "%lld", static_cast<long long>(v));
    AppendDecimal(out, v);
    EXPECT_EQ(out, expected);
  }
  std::string out;
  AppendDecimalRight(out, std::numeric_limits<std::uint64_t>::max(), 4);
  EXPECT_EQ(out, "18446744073709551615");
  out.clear();
  AppendTwoDigits(out, 0);
  AppendTwoDigits(out, 9);
  AppendTwoDigits(out, 31);
  // Two digits are a minimum too: 123 keeps its three, after 00, 09 and 31.
  AppendTwoDigits(out, 123);
  EXPECT_EQ(out, "000931123");
  out.clear();
  AppendLeftAligned(out, "UTILS.ZIP", 12);
  AppendLeftAligned(out, "A_VERY_LONG_NAME.ZIP", 12);
  EXPECT_EQ(out, "UTILS.ZIP   A_VERY_LONG_NAME.ZIP");
}

}  // namespace
}  // namespace velkor
