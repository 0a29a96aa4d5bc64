#pragma once

#include <optional>
#include <string>

#include "bbsdata/settings.h"
#include "text/file_identity.h"

namespace velkor {

// The outputs whose paths are checked.
enum class ListKind { kMainList, kNewList, kCatalogue };

// A list path that names a file the run reads, or another list.
struct ListCollision {
  std::string listPath;
  std::string otherPath;  // as configured
  ListKind list = ListKind::kMainList;
};

// The first list that would overwrite the configuration, the area file, the
// header or footer text, the other list, or a file of the site (a page, the
// manifest, a temporary file in the site's folder); the main list is checked
// first, then the new-files list, then the catalogue, which must not be
// either list. A list on a device (/dev/null) overwrites nothing.
std::optional<ListCollision> FindListCollision(const Settings& settings,
                                               const std::string& configPath,
                                               const FileIdentity& areaFile);

// True when `input` is the file that stood at a list's path when the run
// began (`list`, from IdentifyPath), so that replacing the list would
// replace the input.
bool IsListFile(const FileIdentity& list, const FileIdentity& input);

// "Err: Die Liste %s ist dieselbe Datei wie %s !?!\n"
std::string CollisionMessage(const std::string& listPath, const std::string& otherPath);

}  // namespace velkor
