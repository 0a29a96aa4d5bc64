#include "app/area_walk.h"

#include <optional>
#include <string>
#include <utility>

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

void ListArea(const AreaRecord& area, const Settings& settings, const AgeThresholds& thresholds,
              const std::vector<Rendering*>& renderings, ListGuard& guard,
              const RunConsole& console, FileEntry& entry, FolderListings& listings) {
  std::optional<FileDatabase> database =
      FindFileDatabase(area, console.problems, settings.driveMappings, listings);
  if (!database || DatabaseIsAList(*database, guard, console.problems)) return;
  AnnounceArea(area, console.progress);
  const std::uint64_t recordCount = BeginFileEntries(*database);
  for (Rendering* rendering : renderings) rendering->AreaBegins(area, AreaStart{recordCount});

  AreaEnd end;
  for (; end.fileCount < recordCount; ++end.fileCount) {
    if (!ReadFileEntry(*database, end.fileCount, entry, console.problems)) break;
    end.byteTotal += entry.record.size;
    const FileAge age = ClassifyFile(entry.record.stamp, thresholds);
    for (Rendering* rendering : renderings) rendering->Entry(entry, age);
  }
  // An area whose FILES.DAT gave out early counts the entries it shows.
  end.complete = end.fileCount == recordCount && !database->dmpShort;
  CloseFileDatabase(*database);
  for (Rendering* rendering : renderings) rendering->AreaEnds(area, end);
}

}  // namespace

void WalkBoard(const AreaFile& areaFile, const Settings& settings, const AgeThresholds& thresholds,
               const BoardStart& start, const std::vector<Rendering*>& renderings,
               ListGuard& guard, const RunConsole& console) {
  for (Rendering* rendering : renderings) rendering->BoardBegins(start);
  AreaRecord area;
  FileEntry entry;
  FolderListings listings;  // every folder of a mapped drive is listed once per run
  for (std::uint64_t index = 0; index < areaFile.recordCount; ++index) {
    if (!ReadAreaRecord(areaFile.file, index, area)) {
      // The file shrank or could not be read: list what was read, and say so.
      console.problems << areaFile.path << " ist unvollstaendig! \n";
      break;
    }
    if (!IsAreaSelected(area, settings)) continue;
    ListArea(area, settings, thresholds, renderings, guard, console, entry, listings);
  }
  for (Rendering* rendering : renderings) rendering->BoardEnds();
}

}  // namespace velkor
