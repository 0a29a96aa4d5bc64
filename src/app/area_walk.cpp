#include "app/area_walk.h"

#include <optional>
#include <string>
#include <utility>

#include "app/files_on_disk.h"
#include "bbsdata/area_record.h"
#include "bbsdata/area_selection.h"
#include "bbsdata/file_database.h"

namespace velkor {

namespace {

// Reports every list that is one of the area's database files; true when
// there was one, and then the area is passed over.
bool DatabaseIsAList(const FileDatabase& database, ListGuard& guard, std::ostream& console) {
  const std::vector<DatabaseClash> clashes =
      FindDatabaseClashes(guard, database.datPath, IdentityOf(database.datInfo), database.dmpPath,
                          IdentityOf(database.dmpInfo));
  for (const DatabaseClash& clash : clashes) {
    console << CollisionMessage(clash.listPath, clash.databasePath);
    switch (clash.list) {
      case ListKind::kMainList: guard.mainListSpoiled = true; break;
      case ListKind::kNewList: guard.newListSpoiled = true; break;
      case ListKind::kCatalogue: guard.catalogueSpoiled = true; break;
    }
  }
  return !clashes.empty();
}

// What one area's walk needs besides the renderings.
struct WalkState {
  const Settings& settings;
  const AgeThresholds& thresholds;
  const DownloadLinks& links;
  ListGuard& guard;
  const RunConsole& console;
  FileEntry entry;
  std::string nameOnDisk;
  const ClaimAreaPages& claimPages;
  RowAddresses rows;
  FolderListings listings;  // every folder of a mapped drive is listed at most once per run
  // The download folder whose names are held, while areas in it follow
  // each other.
  std::optional<FolderId> heldFolder;
};

// The names of an area's download folder are held only while the walk is in
// it, so that memory does not grow with the files on disk; a folder that a
// later area uses again is looked up name by name there, with the few names
// that need its listing kept (ForgetListing). The folders above it stay
// listed.
void HoldOnly(WalkState& walk, const DownloadFolder& folder) {
  if (walk.heldFolder && (!folder.found || *walk.heldFolder != folder.id)) {
    ForgetListing(walk.listings, *walk.heldFolder);
    walk.heldFolder.reset();
  }
  if (folder.found) walk.heldFolder = folder.id;
}

void ListArea(const AreaRecord& area, std::uint64_t areaNumber,
              const std::vector<Rendering*>& renderings, WalkState& walk) {
  std::optional<FileDatabase> database =
      FindFileDatabase(area,
                       IsAreaKnownOffline(area, walk.settings) ? walk.console.progress
                                                               : walk.console.problems,
                       walk.settings.driveMappings, walk.listings);
  if (!database || DatabaseIsAList(*database, walk.guard, walk.console.problems)) return;
  AnnounceArea(area, walk.console.progress);
  AreaStart start;
  start.recordCount = BeginFileEntries(*database);
  start.areaNumber = areaNumber;
  const DownloadFolder folder =
      LookForDownloadFolder(area, walk.links, walk.settings.driveMappings, walk.listings);
  HoldOnly(walk, folder);
  start.folderFound = folder.found;
  start.downloadPath = folder.found ? folder.boardPath : area.downloadPath;
  if (walk.claimPages) start.pageBase = walk.claimPages(area, start.recordCount);
  BeginRowAddresses(walk.rows, start.pageBase);
  for (Rendering* rendering : renderings) rendering->AreaBegins(area, start);

  AreaEnd end;
  FileEntry& entry = walk.entry;
  for (; end.fileCount < start.recordCount; ++end.fileCount) {
    if (!ReadFileEntry(*database, end.fileCount, entry, walk.console.problems)) break;
    end.byteTotal += entry.record.size;
    EntryFacts facts;
    facts.age = ClassifyFile(entry.record.stamp, walk.thresholds);
    facts.onDisk = LookForFile(folder, entry.record.name, walk.listings, walk.nameOnDisk);
    if (facts.onDisk == FileOnDisk::kFound) facts.nameOnDisk = walk.nameOnDisk;
    NextRowAddress(walk.rows, entry.record.name);
    facts.rowPage = walk.rows.page;
    facts.rowId = walk.rows.id;
    for (Rendering* rendering : renderings) rendering->Entry(entry, facts);
  }
  // An area whose FILES.DAT gave out early counts the entries it shows.
  end.complete = end.fileCount == start.recordCount && !database->dmpShort;
  CloseFileDatabase(*database);
  for (Rendering* rendering : renderings) rendering->AreaEnds(area, end);
}

}  // namespace

void WalkBoard(const AreaFile& areaFile, const Settings& settings, const AgeThresholds& thresholds,
               const BoardStart& start, const std::vector<Rendering*>& renderings,
               const DownloadLinks& links, ListGuard& guard, const RunConsole& console,
               const ClaimAreaPages& claimPages, const std::function<bool()>& stopAfterArea) {
  for (Rendering* rendering : renderings) rendering->BoardBegins(start);
  AreaRecord area;
  WalkState walk{settings, thresholds, links, guard, console, {}, {}, claimPages, {}, {}, {}};
  for (std::uint64_t index = 0; index < areaFile.recordCount; ++index) {
    if (!ReadAreaRecord(areaFile.file, index, area)) {
      // The file shrank or could not be read: list what was read, and say so.
      console.problems << areaFile.path << " ist unvollstaendig! \n";
      break;
    }
    if (!IsAreaSelected(area, settings)) continue;
    ListArea(area, index, renderings, walk);
    if (stopAfterArea && stopAfterArea()) break;
  }
  for (Rendering* rendering : renderings) rendering->BoardEnds();
}

}  // namespace velkor
