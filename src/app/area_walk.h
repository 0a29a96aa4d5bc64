#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/list_collisions.h"
#include "app/row_addresses.h"
#include "app/run_console.h"
#include "bbsdata/settings.h"
#include "entries/day_number.h"
#include "entries/weblink.h"
#include "output/rendering.h"

namespace velkor {

// The open area file and the number of records the walk reads from it.
struct AreaFile {
  std::FILE* file = nullptr;
  std::string path;  // as configured, for messages
  std::uint64_t recordCount = 0;
};

// One pass over the board: every selected area of the area file in file
// order, each with its entries, handed to every rendering in turn. `links`
// are the Weblink lines of the renderings that make download links (none
// when no rendering does): for an area below one of them, the walk looks for
// its download folder on disk, and for each file in it (see AreaStart and
// EntryFacts). With `claimPages`, each area's pages get their base before
// the area begins, and each entry the address of its row on them. With
// `stopAfterArea`, the walk ends after an area for which it says true, and
// the board then ends there for the renderings.
void WalkBoard(const AreaFile& areaFile, const Settings& settings, const AgeThresholds& thresholds,
               const BoardStart& start, const std::vector<Rendering*>& renderings,
               const DownloadLinks& links, ListGuard& guard, const RunConsole& console,
               const ClaimAreaPages& claimPages = {},
               const std::function<bool()>& stopAfterArea = {});

}  // namespace velkor
