#pragma once

#include <cstdint>

#include "app/check_config.h"
#include "app/check_findings.h"
#include "entries/day_number.h"

namespace velkor {

// What a run would list.
struct BoardCount {
  std::uint64_t areas = 0;
  std::uint64_t files = 0;
  std::uint64_t newFiles = 0;
};

// Looks at the board as a run would: reports every selected area whose
// FILES.DAT or FILES.DMP cannot be found, every Areainclude and Areaexclude
// prefix that matches no area, and a board of which no area is listed.
BoardCount CheckBoard(const CheckedConfig& config, const AgeThresholds& thresholds,
                      Findings& findings);

}  // namespace velkor
