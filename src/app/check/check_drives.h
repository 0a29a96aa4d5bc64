#pragma once

#include <set>
#include <string>

#include "app/check/check_config.h"
#include "app/check/check_findings.h"
#include "bbsdata/folder_listings.h"

namespace velkor {

// Hints for board paths that a run does not find.
struct DriveHints {
  std::set<char> named;  // the drives already reported
};

// For a board path with a drive letter that no Laufwerk line maps: the
// Laufwerk line to add, once per drive. The folder is guessed where the
// path exists below it (the area file's folder, the ones above it, the
// current folder); else it is a placeholder to fill in.
void HintUnmappedDrive(const CheckedConfig& config, const std::string& boardPath,
                       FolderListings& listings, DriveHints& hints, Findings& findings);

// " (gesucht im Ordner /srv/bbs)" for a relative path, which is taken from
// the current folder; nothing for an absolute one.
std::string LookedForIn(const std::string& path);

}  // namespace velkor
