/*
 * Holds the hand-written decimal output against snprintf, over numbers chosen around the points
 * where the digit count changes.
 */
#include "text/decimal_digits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace velkor {
namespace {

// Every length from 1 to 20 digits, both sides of each power of ten, against printf.
TEST(DecimalDigits, MatchPrintf) {
  std::vector<std::uint64_t> values = {0, std::numeric_limits<std::uint64_t>::max()};
  for (std::uint64_t power = 1; power <= 10'000'000'000'000'000'000ull; power *= 10) {
    values.push_back(power - 1);
    values.push_back(power);
    values.push_back(power + 7);
    // 10^19 is the last power that fits in 64 bits; the next multiplication would wrap to a value
    // still below the loop's bound, and the loop would go on.
    if (power > std::numeric_limits<std::uint64_t>::max() / 10) break;
  }
  for (const std::uint64_t value : values) {
    for (const int width : {0, 1, 2, 8, 10, 20}) {
      char expected[64];
      // The width is a minimum filled with spaces on the left: 100 in width 8 gets five spaces, in
      // width 2 it is still "100".
      std::snprintf(expected, sizeof expected, "%*llu", width,
                    static_cast<unsigned long long>(value));
      char out[64];
      char* end = PutDecimalRight(out, value, width);
      EXPECT_EQ(std::string(out, end), expected) << value << " in " << width;
    }
    char expected[32];
    std::snprintf(expected, sizeof expected, "%llu", static_cast<unsigned long long>(value));
    EXPECT_EQ(DecimalLength(value), static_cast<int>(std::string(expected).size()));
  }
}

TEST(DecimalDigits, TwoDigits) {
  for (unsigned value = 0; value < 100; ++value) {
    char expected[8];
    std::snprintf(expected, sizeof expected, "%02u", value);
    // There is room for the two digits only and no terminating zero, so the length is given below.
    char out[2];
    PutTwoDigits(out, value);
    EXPECT_EQ(std::string(out, 2), expected);
  }
}

}  // namespace
}  // namespace velkor
