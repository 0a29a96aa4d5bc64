#pragma once

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "bbsdata/settings.h"
#include "entries/day_number.h"
#include "output/rendering.h"
#include "text/file_identity.h"

namespace velkor {

// The files that stood at the lists' and the catalogue's paths when the run
// began. An area whose FILES.DAT or FILES.DMP is one of them is passed over,
// and that list is spoiled: it must not replace the database it would
// overwrite.
struct ListGuard {
  std::string mainListPath;
  FileIdentity mainList;
  std::string newListPath;
  FileIdentity newList;  // nothing exists when the new-files list is off
  bool mainListSpoiled = false;
  bool newListSpoiled = false;
  std::string cataloguePath;
  FileIdentity catalogue;  // nothing exists when the catalogue is off
  bool catalogueSpoiled = false;
};

// The open area file and the number of records the walk reads from it.
struct AreaFile {
  std::FILE* file = nullptr;
  std::string path;  // as configured, for messages
  std::uint64_t recordCount = 0;
};

// One pass over the board: every selected area of the area file in file
// order, each with its entries, handed to every rendering in turn.
void WalkBoard(const AreaFile& areaFile, const Settings& settings, const AgeThresholds& thresholds,
               const BoardStart& start, const std::vector<Rendering*>& renderings,
               ListGuard& guard, std::ostream& console);

}  // namespace velkor
