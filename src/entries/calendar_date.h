#pragma once

#include <cstdint>
#include <optional>

namespace velkor {

struct CalendarDate {
  std::int64_t year = 1970;  // wide enough for any SOURCE_DATE_EPOCH we accept
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
};

// The date a run takes as today: the UTC date of SOURCE_DATE_EPOCH when that
// holds a decimal number of seconds since 1970, else the local calendar date.
CalendarDate TodayForRun(const char* sourceDateEpoch);

// The UTC calendar date of SOURCE_DATE_EPOCH's value; nothing when the text
// is not a plain decimal number of seconds.
std::optional<CalendarDate> DateFromEpochText(const char* text);

CalendarDate LocalDateNow();

}  // namespace velkor
