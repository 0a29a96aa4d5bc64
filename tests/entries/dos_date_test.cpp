#include "entries/dos_date.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkor {
namespace {

std::uint16_t Packed(unsigned year, unsigned month, unsigned day) {
  return static_cast<std::uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}

TEST(CalendarDateOf, RealDaysOnly) {
  struct Case {
    std::uint16_t packed;
    bool real;
  };
  const std::vector<Case> cases = {
      {Packed(1995, 3, 14), true},
      {Packed(1980, 1, 1), true},
      {Packed(2107, 12, 31), true},
      {Packed(1996, 2, 29), true},   // a leap year
      {Packed(2000, 2, 29), true},   // divisible by 400
      {Packed(2100, 2, 29), false},  // divisible by 100 only
      {Packed(1995, 2, 29), false},
      {Packed(1995, 4, 31), false},
      {Packed(1995, 0, 10), false},
      {Packed(1995, 13, 10), false},
      {Packed(1995, 15, 31), false},
      {Packed(1995, 3, 0), false},
      {0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CalendarDateOf(c.packed).has_value(), c.real) << "0x" << std::hex << c.packed;
  }
  const std::optional<CalendarDate> date = CalendarDateOf(Packed(1995, 3, 14));
  ASSERT_TRUE(date.has_value());
  EXPECT_EQ(date->year, 1995);
  EXPECT_EQ(date->month, 3);
  EXPECT_EQ(date->day, 14);
  EXPECT_EQ(PackedDate(0x1E6E1234u), 0x1E6E);
}

}  // namespace
}  // namespace velkor
