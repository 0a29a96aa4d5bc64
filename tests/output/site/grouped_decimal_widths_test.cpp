// The site's grouped figures on both sides of every digit count from 1 to
// 20: where a figure gains a digit, and where it gains a point.
#include "output/site/german_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkor {
namespace {

TEST(GroupedDecimalWidths, EveryDigitCount) {
  const std::vector<std::pair<std::uint64_t, std::string>> cases = {
      {0, "0"},
      {9, "9"},
      {10, "10"},
      {99, "99"},
      {100, "100"},
      {999, "999"},
      {1000, "1.000"},
      {9999, "9.999"},
      {10000, "10.000"},
      {99999, "99.999"},
      {100000, "100.000"},
      {999999, "999.999"},
      {1000000, "1.000.000"},
      {9999999, "9.999.999"},
      {10000000, "10.000.000"},
      {99999999, "99.999.999"},
      {100000000, "100.000.000"},
      {999999999, "999.999.999"},
      {1000000000, "1.000.000.000"},
      {4294967295u, "4.294.967.295"},
      {4294967296u, "4.294.967.296"},
      {9999999999u, "9.999.999.999"},
      {10000000000u, "10.000.000.000"},
      {999999999999999999u, "999.999.999.999.999.999"},
      {1000000000000000000u, "1.000.000.000.000.000.000"},
      {9999999999999999999u, "9.999.999.999.999.999.999"},
      {10000000000000000000u, "10.000.000.000.000.000.000"},
      {18446744073709551615u, "18.446.744.073.709.551.615"},
  };
  for (const auto& [value, expected] : cases) {
    std::string out = "davor ";
    AppendGroupedDecimal(out, value);
    EXPECT_EQ(out, "davor " + expected) << value;
  }
}

}  // namespace
}  // namespace velkor
