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

}  // namespace velkor
