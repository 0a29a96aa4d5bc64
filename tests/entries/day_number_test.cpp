#include "entries/day_number.h"

#include <gtest/gtest.h>

#include <vector>

namespace velkor {
namespace {

std::uint32_t StampOf(unsigned year, unsigned month, unsigned day) {
  return ((year - 1980) << 25 | month << 21 | day << 16) | 0x1234;
}

TEST(DayNumber, TodayAndLimits) {
  const AgeThresholds t = ComputeAgeThresholds(30, CalendarDate{1995, 1, 2});
  EXPECT_EQ(t.today, 34707u);
  EXPECT_EQ(t.plusLimit, 34677u);
  EXPECT_EQ(t.starLimit, 34700u);
  EXPECT_EQ(t.newLimit, 34677u);
  EXPECT_EQ(ComputeAgeThresholds(-5, CalendarDate{1995, 1, 2}).newLimit, 34712u);
  // A limit larger than today wraps to near 2^32.
  EXPECT_EQ(ComputeAgeThresholds(40000, CalendarDate{1995, 1, 2}).newLimit,
            static_cast<DayNumber>(34707u - 40000u));
}

TEST(ClassifyFile, DecodesThePackedDate) {
  const AgeThresholds t = ComputeAgeThresholds(30, CalendarDate{2026, 12, 16});
  FileAge age = ClassifyFile(0x1E6E0000u, t);
  EXPECT_EQ(age.day, 14u);
  EXPECT_EQ(age.month, 3u);
  EXPECT_EQ(age.year2, 95u);
  EXPECT_EQ(age.dayNumber, 34779u);
  age = ClassifyFile(0x2821FFFFu, t);
  EXPECT_EQ(age.day, 1u);
  EXPECT_EQ(age.month, 1u);
  EXPECT_EQ(age.year2, 0u);
  EXPECT_EQ(age.dayNumber, 36531u);
  // Day 0 and month 15 are shown and counted as they stand.
  age = ClassifyFile(StampOf(2000, 15, 0), t);
  EXPECT_EQ(age.day, 0u);
  EXPECT_EQ(age.month, 15u);
  EXPECT_EQ(age.dayNumber, 0u + 30u * 15u + 365u * 100u);
}

TEST(ClassifyFile, MarkersAndNewFlagAtTheirBoundaries) {
  // Every month counts 30 days in a day number, so these stamps sit at exact offsets.
  const CalendarDate today{2026, 6, 20};
  const AgeThresholds t = ComputeAgeThresholds(30, today);
  struct Case {
    std::uint32_t stamp;
    char marker;
    bool isNew;
  };
  const std::vector<Case> cases = {
      {StampOf(2026, 5, 20), ' ', false},  // T - 30
      {StampOf(2026, 5, 21), '+', true},   // T - 29
      {StampOf(2026, 6, 13), '+', true},   // T - 7
      {StampOf(2026, 6, 14), '*', true},   // T - 6
      {StampOf(2026, 6, 20), '*', true},   // T
      {StampOf(2027, 1, 1), '*', true},    // after today
      {StampOf(1990, 1, 1), ' ', false},
  };
  for (const Case& c : cases) {
    const FileAge age = ClassifyFile(c.stamp, t);
    EXPECT_EQ(age.marker, c.marker) << std::hex << c.stamp;
    EXPECT_EQ(age.isNew, c.isNew) << std::hex << c.stamp;
  }
}

TEST(ClassifyFile, NewDaysMovesOnlyTheNewFlag) {
  const CalendarDate today{2026, 6, 20};
  EXPECT_FALSE(ClassifyFile(StampOf(2026, 6, 20), ComputeAgeThresholds(0, today)).isNew);
  EXPECT_TRUE(ClassifyFile(StampOf(2026, 6, 21), ComputeAgeThresholds(0, today)).isNew);
  EXPECT_FALSE(ClassifyFile(StampOf(2026, 6, 25), ComputeAgeThresholds(-5, today)).isNew);
  EXPECT_TRUE(ClassifyFile(StampOf(2026, 6, 26), ComputeAgeThresholds(-5, today)).isNew);
  EXPECT_EQ(ClassifyFile(StampOf(2026, 6, 26), ComputeAgeThresholds(-5, today)).marker, '*');
  EXPECT_FALSE(ClassifyFile(StampOf(2026, 6, 19), ComputeAgeThresholds(1000000, today)).isNew);
  EXPECT_TRUE(ClassifyFile(StampOf(2025, 6, 20), ComputeAgeThresholds(400, today)).isNew);
}

TEST(ClassifyFile, ThreeDaysOldAcrossTheYearGetsPlus) {
  // 2 January 1995: 30 December 1994 is three days old but its day number is 7 lower.
  const AgeThresholds t = ComputeAgeThresholds(30, CalendarDate{1995, 1, 2});
  const FileAge age = ClassifyFile(StampOf(1994, 12, 30), t);
  EXPECT_EQ(age.dayNumber, 34700u);
  EXPECT_EQ(age.marker, '+');
}

TEST(CalendarDate, SourceDateEpoch) {
  struct Case {
    const char* text;
    bool valid;
    CalendarDate date;
  };
  const std::vector<Case> cases = {
      {"0", true, {1970, 1, 1}},
      {"86399", true, {1970, 1, 1}},
      {"86400", true, {1970, 1, 2}},
      {"951782400", true, {2000, 2, 29}},
      {"1797465600", true, {2026, 12, 17}},
      {"4102444800", true, {2100, 1, 1}},
      {"", false, {}},
      {"-5", false, {}},
      {"12abc", false, {}},
      {" 12", false, {}},
      {"1234567890123456789012", false, {}},
  };
  for (const Case& c : cases) {
    const std::optional<CalendarDate> date = DateFromEpochText(c.text);
    ASSERT_EQ(date.has_value(), c.valid) << c.text;
    if (!date) continue;
    EXPECT_EQ(date->year, c.date.year) << c.text;
    EXPECT_EQ(date->month, c.date.month) << c.text;
    EXPECT_EQ(date->day, c.date.day) << c.text;
  }
  EXPECT_FALSE(DateFromEpochText(nullptr).has_value());
  // A date far in the future still gives a day number, wrapped like any other:
  // 23 October 31688740476 counts 23 + 300 + 365 x 31688738576, which is
  // 42652435 modulo 2^32.
  const std::optional<CalendarDate> far = DateFromEpochText("999999999999999999");
  ASSERT_TRUE(far.has_value());
  EXPECT_EQ(far->year, 31688740476LL);
  EXPECT_EQ(far->month, 10);
  EXPECT_EQ(far->day, 23);
  const AgeThresholds t = ComputeAgeThresholds(30, *far);
  EXPECT_EQ(t.today, 42652435u);
  EXPECT_EQ(t.plusLimit, 42652405u);
  EXPECT_EQ(t.starLimit, 42652428u);
  EXPECT_EQ(t.newLimit, 42652405u);
}

}  // namespace
}  // namespace velkor
