#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bbsdata/folder_listings.h"

namespace velkor {

// A DOS drive of the board that lives in a folder of this machine.
struct DriveMapping {
  char drive = 'C';  // upper case
  std::string folder;
};

// Reads "D: /srv/bbs/d"; nothing when the text is not a drive, a colon,
// whitespace and a folder.
std::optional<DriveMapping> ParseDriveMapping(std::string_view value);

// A path on a mapped drive with the drive replaced by its folder and every
// backslash turned into a slash; when that path does not exist as written,
// each part is looked up without regard to case, in the folders as `listings`
// holds them (a folder not yet there is read and kept). Other paths stay
// unchanged.
std::string MapDrivePath(const std::string& path, const std::vector<DriveMapping>& mappings,
                         FolderListings& listings);

}  // namespace velkor
