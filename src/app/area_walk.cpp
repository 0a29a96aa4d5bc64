#include "app/area_walk.h"

#include <string>
#include <utility>

#include "bbsdata/area_record.h"
#include "bbsdata/area_selection.h"
#include "app/list_collisions.h"
#include "bbsdata/file_database.h"
#include "entries/entry_lines.h"
#include "output/list_documents.h"
#include "output/text_blocks.h"

namespace velkor {

namespace {

void WriteBlock(TextWriter& list, std::string& scratch) {
  Write(list, scratch);
  scratch.clear();
}

// Two empty lines, the area's frame and the column header, in either list.
void WriteAreaHeading(TextWriter& list, const AreaRecord& area, std::string& scratch) {
  scratch.append("\n\n");
  AreaFrame(scratch, area.name, area.description);
  FileColumnHeader(scratch);
  WriteBlock(list, scratch);
}

// Reports every list that is one of the area's database files; true when
// there was one, and then the area is passed over.
bool DatabaseIsAList(const FileDatabase& database, ListGuard& guard, std::ostream& console) {
  const FileIdentity dat = IdentifyOpenFile(fileno(database.dat.get()));
  const FileIdentity dmp = IdentifyOpenFile(fileno(database.dmp.get()));
  bool found = false;
  const auto check = [&](const std::string& listPath, const FileIdentity& list, bool& spoiled) {
    for (const auto& [path, identity] : {std::pair{&database.datPath, &dat},
                                         std::pair{&database.dmpPath, &dmp}}) {
      if (!IsListFile(list, *identity)) continue;
      console << CollisionMessage(listPath, *path);
      spoiled = true;
      found = true;
    }
  };
  check(guard.mainListPath, guard.mainList, guard.mainListSpoiled);
  check(guard.newListPath, guard.newList, guard.newListSpoiled);
  return found;
}

void ListArea(const AreaRecord& area, const Settings& settings, const AgeThresholds& thresholds,
              ListOutputs& outputs, ListGuard& guard, std::ostream& console, FileEntry& entry) {
  bool newListFramed = false;
  std::optional<FileDatabase> database = FindFileDatabase(area, console, settings.driveMappings);
  if (!database || DatabaseIsAList(*database, guard, console)) return;
  AnnounceArea(area, console);

  std::string block;
  WriteAreaHeading(outputs.mainList, area, block);

  const std::uint64_t recordCount = BeginFileEntries(*database);
  std::uint64_t areaByteTotal = 0;
  std::uint64_t listed = 0;
  for (; listed < recordCount; ++listed) {
    if (!ReadFileEntry(*database, listed, entry, console)) break;
    const FileAge age = ClassifyFile(entry.record.stamp, thresholds);
    if (age.isNew && !newListFramed && outputs.newList != nullptr) {
      WriteAreaHeading(*outputs.newList, area, block);
      newListFramed = true;
    }
    WriteEntryLines(entry, age, settings.xferRates, outputs.mainList, outputs.newList,
                    areaByteTotal);
  }
  CloseFileDatabase(*database);

  // An area whose FILES.DAT gave out early counts the entries it shows.
  AreaTotalLine(block, areaByteTotal, listed);
  WriteBlock(outputs.mainList, block);
  AddSummaryLine(outputs.summary, area.name, area.description, listed, areaByteTotal);
}

}  // namespace

void WalkAreas(std::FILE* areaFile, const Settings& settings, const AgeThresholds& thresholds,
               ListOutputs outputs, ListGuard& guard, std::ostream& console) {
  const std::uint64_t count = CountAreaRecords(areaFile);
  AreaRecord area;
  FileEntry entry;
  for (std::uint64_t index = 0; index < count; ++index) {
    if (!ReadAreaRecord(areaFile, index, area)) {
      // The file shrank or could not be read: list what was read, and say so.
      console << settings.areaDatPath << " ist unvollstaendig! \n";
      break;
    }
    if (!IsAreaSelected(area, settings)) continue;
    ListArea(area, settings, thresholds, outputs, guard, console, entry);
  }
}

void WalkAreas(std::FILE* areaFile, const Settings& settings, const AgeThresholds& thresholds,
               ListOutputs outputs, std::ostream& console) {
  ListGuard unguarded;
  WalkAreas(areaFile, settings, thresholds, outputs, unguarded, console);
}

}  // namespace velkor
