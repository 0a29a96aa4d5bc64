#pragma once

#include <cstdint>
#include <optional>

#include "entries/calendar_date.h"

namespace velkor {

// The packed DOS date in the upper half of a FILES.DAT stamp: day in bits
// 0-4, month in bits 5-8, year - 1980 in bits 9-15.
inline std::uint16_t PackedDate(std::uint32_t stamp) {
  return static_cast<std::uint16_t>(stamp >> 16);
}

// The calendar date a packed date names; nothing for a day that does not
// exist (month 0 or 13, 30 February, day 0).
std::optional<CalendarDate> CalendarDateOf(std::uint16_t packedDate);

// A calendar day in the order of packed dates, for days outside their years
// (1980 to 2107) too: a packed date that names a day is after `day` exactly
// when it is greater than this.
std::int64_t PackedOrderOf(const CalendarDate& day);

// True when the packed date names a calendar day that is not after the day
// of `dayOrder` (PackedOrderOf): a file of a later day was dated by a wrong
// clock, and one of no day has no place among dates.
inline bool NamesDayUpTo(std::uint16_t packedDate, std::int64_t dayOrder) {
  return packedDate <= dayOrder && CalendarDateOf(packedDate).has_value();
}

}  // namespace velkor
