/*
 * Puts today and a file's packed date on one rough day scale, where limits counted back from today
 * decide marker and newness.
 */
#include "entries/day_number.h"

namespace velkor {

AgeThresholds ComputeAgeThresholds(std::int32_t newDays, CalendarDate today) {
  AgeThresholds thresholds;
  thresholds.today = static_cast<DayNumber>(today.day) + 30u * static_cast<DayNumber>(today.month) +
                     365u * static_cast<DayNumber>(today.year - 1900);
  thresholds.plusLimit = thresholds.today - 30u;
  thresholds.starLimit = thresholds.today - 7u;
  thresholds.newLimit = thresholds.today - static_cast<DayNumber>(newDays);
  return thresholds;
}

FileAge ClassifyFile(std::uint32_t stamp, const AgeThresholds& thresholds) {
  FileAge age;
  age.day = (stamp >> 16) & 0x1F;
  age.month = (stamp >> 21) & 0x0F;
  const unsigned yearField = stamp >> 25;
  // The packed year counts from 1980, so 80 brings it to today's 1900 base: 15 March 2024 gives 15
  // + 90 + 45260 = 45365.
  age.dayNumber = age.day + 30u * age.month + 365u * (yearField + 80u);
  if (age.dayNumber > thresholds.plusLimit) age.marker = '+';
  // Tested second, since a date this recent has passed the 30-day test too and '*' must replace
  // '+'.
  if (age.dayNumber > thresholds.starLimit) age.marker = '*';
  age.isNew = age.dayNumber > thresholds.newLimit;
  age.year2 = (yearField + 80u) % 100u;
  return age;
}

}  // namespace velkor
