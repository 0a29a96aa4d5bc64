/*
 * Checks packed DOS dates against the real calendar and gives calendar days a number comparable
 * with them.
 */
#include "entries/dos_date.h"

namespace velkor {

namespace {

bool IsLeapYear(std::int64_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(std::int64_t year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<CalendarDate> CalendarDateOf(std::uint16_t packedDate) {
  CalendarDate date;
  date.day = packedDate & 0x1F;
  date.month = (packedDate >> 5) & 0x0F;
  date.year = 1980 + (packedDate >> 9);
  // Must come before the day check, because DaysInMonth indexes its table with month - 1.
  if (date.month < 1 || date.month > 12) return std::nullopt;
  if (date.day < 1 || date.day > DaysInMonth(date.year, date.month)) return std::nullopt;
  return date;
}

std::int64_t PackedOrderOf(const CalendarDate& day) {
  // Years before 1980 come out negative, below every packed date; 1 March 2024 gives 22528 + 96 +
  // 1 = 22625.
  return (day.year - 1980) * 512 + day.month * 32 + day.day;
}

}  // namespace velkor
