#pragma once

#include <cstdint>

#include "entries/calendar_date.h"

namespace velkor {

// Day of month + 30 x month + 365 x (year - 1900): every month 30 days, every
// year 365, so differences are only roughly days. Wraps modulo 2^32.
using DayNumber = std::uint32_t;

struct AgeThresholds {
  DayNumber today = 0;
  DayNumber plusLimit = 0;
  DayNumber starLimit = 0;
  DayNumber newLimit = 0;
};

struct FileAge {
  unsigned day = 0;    // 0 to 31
  unsigned month = 0;  // 0 to 15
  unsigned year2 = 0;  // 0 to 99
  DayNumber dayNumber = 0;
  char marker = ' ';
  bool isNew = false;
};

AgeThresholds ComputeAgeThresholds(std::int32_t newDays, CalendarDate today);

// Classifies a file by the packed date in the upper half of its stamp.
FileAge ClassifyFile(std::uint32_t stamp, const AgeThresholds& thresholds);

}  // namespace velkor
