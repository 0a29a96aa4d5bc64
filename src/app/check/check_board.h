#pragma once

#include <cstdint>
#include <vector>

#include "app/check/check_config.h"
#include "app/check/check_findings.h"
#include "bbsdata/area_record.h"
#include "entries/calendar_date.h"
#include "entries/day_number.h"

namespace velkor {

// What a run would list.
struct BoardCount {
  std::uint64_t areas = 0;
  std::uint64_t files = 0;
  std::uint64_t newFiles = 0;
};

// An area of the area file as the run would take it.
struct BoardArea {
  AreaRecord record;
  bool selected = false;  // by its description and the include and exclude prefixes
  bool listed = false;    // selected, and its database is there and is no list
  std::uint64_t recordCount = 0;
};

struct Board {
  bool read = false;  // the area file could be opened
  BoardCount count;
  std::vector<BoardArea> areas;  // in the order of the area file
};

// Looks at the board as a run would: reports every selected area whose
// FILES.DAT or FILES.DMP cannot be found, every list that is an area's
// database, every Areainclude and Areaexclude prefix that matches no area,
// a board of which no area is listed, and, with the site, files dated after
// `today`.
Board CheckBoard(const CheckedConfig& config, const AgeThresholds& thresholds,
                 const CalendarDate& today, Findings& findings);

}  // namespace velkor
