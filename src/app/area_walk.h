#pragma once

#include <cstdio>
#include <ostream>

#include "app/settings.h"
#include "entries/day_number.h"
#include "output/area_summary.h"
#include "text/text_writer.h"

namespace velkor {

// What the walk over the areas writes to, alive for the whole run.
struct ListOutputs {
  TextWriter& mainList;
  TextWriter* newList;  // none when the new-files list is off
  AreaSummary& summary;
};

// Lists every selected area of the area file, in file order.
void WalkAreas(std::FILE* areaFile, const Settings& settings, const AgeThresholds& thresholds,
               ListOutputs outputs, std::ostream& console);

}  // namespace velkor
