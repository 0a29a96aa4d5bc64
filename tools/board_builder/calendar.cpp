/*
 * Converts between calendar days and day counts, and packs days into DOS dates. DaysSinceEpoch and
 * DayFromDaysSinceEpoch are inverses, and AddDays goes through both, so month ends and leap days
 * need no handling of their own. The conversions check nothing; callers test a day with
 * IsValidCalendarDay or IsPackableDay first.
 */
#include "board_builder/calendar.h"

#include <charconv>

namespace velkor::board {

namespace {

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month indexes the table, so it must be 1 to 12; IsValidCalendarDay checks that before it
  // calls.
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

bool IsValidCalendarDay(CalendarDay day) {
  if (day.year < 1 || day.year > 9999) return false;
  if (day.month < 1 || day.month > 12) return false;
  return day.day >= 1 && day.day <= DaysInMonth(day.year, day.month);
}

// Counts in 400-year eras that begin on 1 March, so the leap day is the
// last day of its year and the month lengths repeat from March on.
std::int64_t DaysSinceEpoch(CalendarDay day) {
  const std::int64_t year = day.year - (day.month <= 2 ? 1 : 0);
  // Division truncates toward zero, so a negative year is shifted by 399 to round down: year -1
  // belongs to era -1.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t monthFromMarch = (day.month + 9) % 12;
  // The fraction gives the days before a month counted from March: 0 for March, 31 for April, 61
  // for May.
  const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day.day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era has 146097 days, and 719468 days lie between 1 March of year 0 and 1970-01-01.
  return era * 146097 + dayOfEra - 719468;
}

CalendarDay DayFromDaysSinceEpoch(std::int64_t days) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  // Takes the leap days out before dividing by 365; otherwise the era's last day, 146096, would
  // land in year 400 instead of 399.
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  const int month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return {static_cast<int>(year), month, day};
}

CalendarDay AddDays(CalendarDay day, std::int64_t days) {
  return DayFromDaysSinceEpoch(DaysSinceEpoch(day) + days);
}

std::uint16_t PackDosDate(int year, int month, int day) {
  const unsigned yearField = static_cast<unsigned>(year - 1980) & 0x7Fu;
  const unsigned monthField = static_cast<unsigned>(month) & 0x0Fu;
  const unsigned dayField = static_cast<unsigned>(day) & 0x1Fu;
  // 14 March 1995 gives 15 << 9 | 3 << 5 | 14 = 7790, or 0x1E6E.
  return static_cast<std::uint16_t>(yearField << 9 | monthField << 5 | dayField);
}

bool IsPackableDay(CalendarDay day) {
  return IsValidCalendarDay(day) && day.year >= 1980 && day.year <= 2107;
}

std::optional<CalendarDay> UtcDayOfEpochSeconds(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  std::uint64_t seconds = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), seconds);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  const std::uint64_t days = seconds / 86400;
  // Checked before the conversion, so the year always fits an int. 795139200 seconds are 9203
  // days, which is 1995-03-14.
  if (days > static_cast<std::uint64_t>(DaysSinceEpoch({9999, 12, 31}))) return std::nullopt;
  return DayFromDaysSinceEpoch(static_cast<std::int64_t>(days));
}

}  // namespace velkor::board
