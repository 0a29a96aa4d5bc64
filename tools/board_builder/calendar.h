#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velkor::board {

struct CalendarDay {
  int year;
  int month;  // 1 to 12
  int day;    // 1 to 31

  bool operator==(const CalendarDay&) const = default;
};

// A real day of the Gregorian calendar with a year from 1 to 9999.
bool IsValidCalendarDay(CalendarDay day);

// Days since 1970-01-01 and back; negative counts lie before it.
std::int64_t DaysSinceEpoch(CalendarDay day);
CalendarDay DayFromDaysSinceEpoch(std::int64_t days);

// Calendar arithmetic: months and years roll over, leap days count.
CalendarDay AddDays(CalendarDay day, std::int64_t days);

// The DOS packed date: day in bits 0-4, month in bits 5-8, year - 1980 in bits
// 9-15. Each field is cut to its width and nothing is checked, so odd dates
// (day 0, month 13) can be packed on purpose; see IsPackableDay.
std::uint16_t PackDosDate(int year, int month, int day);

// A valid day from 1980-01-01 to 2107-12-31, the range a packed date can hold.
bool IsPackableDay(CalendarDay day);

// The UTC day of a count of seconds since 1970 written in decimal digits.
// Nothing when the text holds anything but digits or the day lies past 9999.
std::optional<CalendarDay> UtcDayOfEpochSeconds(std::string_view digits);

}  // namespace velkor::board
