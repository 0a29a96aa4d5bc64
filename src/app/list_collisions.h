#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bbsdata/settings.h"
#include "text/file_identity.h"

namespace velkor {

// The outputs whose paths are checked.
enum class ListKind { kMainList, kNewList, kCatalogue };

// What a list would overwrite: a file the run reads, another list, a file
// of the site (a page, the manifest, a temporary file in its folder), or
// the lock file of its folder.
enum class OtherKind {
  kConfig, kAreaFile, kHeader, kFooter, kNewList, kMainList, kSiteFile, kLockFile
};

// A list path that names a file the run reads, another list, or a file of
// the site.
struct ListCollision {
  std::string listPath;
  std::string otherPath;  // as configured
  ListKind list = ListKind::kMainList;
  OtherKind other = OtherKind::kConfig;
};

// Every list that would overwrite the configuration, the area file, the
// header or footer text, the other list, a file of the site, or the lock
// file of its own folder (a list named kLockName), each with
// each file it would overwrite: the main list first, then the new-files
// list, then the catalogue, which must not be either list. A list on a
// device (/dev/null) overwrites nothing.
std::vector<ListCollision> FindListCollisions(const Settings& settings,
                                              const std::string& configPath,
                                              const FileIdentity& areaFile);

// The first of FindListCollisions, which ends a run before it writes.
std::optional<ListCollision> FindListCollision(const Settings& settings,
                                               const std::string& configPath,
                                               const FileIdentity& areaFile);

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

// What stands at every output's path now.
ListGuard GuardOutputs(const Settings& settings);

// A list that is one of an area's database files.
struct DatabaseClash {
  ListKind list = ListKind::kMainList;
  std::string listPath;
  std::string databasePath;
};

// Every list of `guard` that is the area's FILES.DAT or FILES.DMP, the main
// list first, then the new-files list, then the catalogue.
std::vector<DatabaseClash> FindDatabaseClashes(const ListGuard& guard, const std::string& datPath,
                                               const FileIdentity& dat,
                                               const std::string& dmpPath,
                                               const FileIdentity& dmp);

// True when `input` is the file that stood at a list's path when the run
// began (`list`, from IdentifyPath), so that replacing the list would
// replace the input.
bool IsListFile(const FileIdentity& list, const FileIdentity& input);

// "Err: Die Liste %s ist dieselbe Datei wie %s !?!\n"
std::string CollisionMessage(const std::string& listPath, const std::string& otherPath);

}  // namespace velkor
