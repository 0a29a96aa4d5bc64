#pragma once

#include <cstdint>
#include <string>

#include "entries/calendar_date.h"

namespace velkor {

// Figures and dates the way a German reader writes them, for the site.

// 1234567 as "1.234.567".
void AppendGroupedDecimal(std::string& out, std::uint64_t value);

// "14.03.1995".
void AppendGermanDate(std::string& out, const CalendarDate& date);

// "1995-03-14", the form of a datetime attribute.
void AppendIsoDate(std::string& out, const CalendarDate& date);

}  // namespace velkor
