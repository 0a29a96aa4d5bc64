#include "entries/calendar_date.h"

#include <cstdint>
#include <ctime>

namespace velkor {

namespace {

// Days since 1970-01-01 to a proleptic Gregorian date, in whole-number steps
// so that no time_t range or time-zone rule plays a part.
CalendarDate CivilFromDays(std::int64_t days) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t mp = (5 * dayOfYear + 2) / 153;
  CalendarDate date;
  date.day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  date.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  date.year = yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0);
  return date;
}

}  // namespace

std::optional<CalendarDate> DateFromEpochText(const char* text) {
  if (text == nullptr || *text == '\0') return std::nullopt;
  // Eighteen digits are far past any calendar the lists can show.
  std::uint64_t seconds = 0;
  int digits = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9' || ++digits > 18) return std::nullopt;
    seconds = seconds * 10 + static_cast<std::uint64_t>(*p - '0');
  }
  return CivilFromDays(static_cast<std::int64_t>(seconds / 86400));
}

CalendarDate LocalDateNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return CalendarDate{};
  return CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

CalendarDate TodayForRun(const char* sourceDateEpoch) {
  if (std::optional<CalendarDate> fixed = DateFromEpochText(sourceDateEpoch)) return *fixed;
  return LocalDateNow();
}

}  // namespace velkor
