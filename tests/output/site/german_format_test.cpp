/*
 * Checks the grouped numbers and the dates against written-out results. The append functions add
 * to a string, which the number test starts with "x" to see that earlier text survives.
 */
#include "output/site/german_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkor {
namespace {

TEST(GermanFormat, GroupedDecimal) {
  // The points count from the right: 1000 is the first value to get one, and the largest 64-bit
  // value, with 20 digits, gets six.
  const std::vector<std::pair<std::uint64_t, std::string>> cases = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1.000"},
      {100000, "100.000"},
      {1234567, "1.234.567"},
      {4294967295u, "4.294.967.295"},
      {18446744073709551615u, "18.446.744.073.709.551.615"},
  };
  for (const auto& [value, expected] : cases) {
    std::string out = "x";
    AppendGroupedDecimal(out, value);
    EXPECT_EQ(out, "x" + expected);
  }
}

TEST(GermanFormat, Dates) {
  struct Case {
    CalendarDate date;
    std::string german;
    std::string iso;
  };
  // Day and month are padded to two digits, while a five-digit year is kept whole.
  const std::vector<Case> cases = {
      {{1995, 3, 14}, "14.03.1995", "1995-03-14"},
      {{2026, 12, 1}, "01.12.2026", "2026-12-01"},
      {{10000, 1, 2}, "02.01.10000", "10000-01-02"},
  };
  for (const Case& c : cases) {
    std::string german;
    std::string iso;
    AppendGermanDate(german, c.date);
    AppendIsoDate(iso, c.date);
    EXPECT_EQ(german, c.german);
    EXPECT_EQ(iso, c.iso);
  }
}

}  // namespace
}  // namespace velkor
