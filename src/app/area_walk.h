#pragma once

#include <cstdio>
#include <ostream>
#include <string>

#include "app/settings.h"
#include "entries/day_number.h"
#include "output/area_summary.h"
#include "text/file_identity.h"
#include "text/text_writer.h"

namespace velkor {

// What the walk over the areas writes to, alive for the whole run.
struct ListOutputs {
  TextWriter& mainList;
  TextWriter* newList;  // none when the new-files list is off
  AreaSummary& summary;
};

// The files that stood at the lists' paths when the run began. An area whose
// FILES.DAT or FILES.DMP is one of them is passed over, and that list is
// spoiled: it must not replace the database it would overwrite.
struct ListGuard {
  std::string mainListPath;
  FileIdentity mainList;
  std::string newListPath;
  FileIdentity newList;  // nothing exists when the new-files list is off
  bool mainListSpoiled = false;
  bool newListSpoiled = false;
};

// Lists every selected area of the area file, in file order.
void WalkAreas(std::FILE* areaFile, const Settings& settings, const AgeThresholds& thresholds,
               ListOutputs outputs, ListGuard& guard, std::ostream& console);
// The same with no list to guard.
void WalkAreas(std::FILE* areaFile, const Settings& settings, const AgeThresholds& thresholds,
               ListOutputs outputs, std::ostream& console);

}  // namespace velkor
