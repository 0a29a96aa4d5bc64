/*
 * Walks the area file and works out which areas a run would list, with how many files, and what
 * keeps the others out. For a selected area, CheckBoard opens both database files, compares them
 * with the outputs, and goes on to count files and look for downloads once both tests are passed.
 * Counts and areas go into the Board, messages into Findings; the folder listings and drive hints
 * are shared by all areas of one check. Findings that need the whole area file, such as a prefix
 * without a match, follow after the loop.
 */
#include "app/check/check_board.h"

#include <sys/stat.h>

#include <string>
#include <tuple>

#include "app/check/check_drives.h"
#include "app/check/check_wording.h"
#include "app/files_on_disk.h"
#include "app/list_collisions.h"
#include "bbsdata/area_selection.h"
#include "bbsdata/buffered_input.h"
#include "bbsdata/drive_mapping.h"
#include "bbsdata/file_database.h"
#include "entries/dos_date.h"
#include "text/input_file.h"
#include "text/text_helpers.h"

namespace velkor {

namespace {

bool Matches(const std::string& prefix, const std::string& name) {
  return PrefixMatchNoCase(prefix, name, prefix.size());
}

// What an area's files need the sysop to know.
struct AreaFileFacts {
  std::uint64_t missing = 0;  // not in the found download folder
  std::uint64_t later = 0;    // dated after the run's day
  std::string firstLater;     // the first of them, code page 437
  // Set together with firstLater, so it means something only when later is above 0.
  std::uint16_t firstLaterDate = 0;
};

// Counts an area's files and new files from the dates in its FILES.DAT.
AreaFileFacts CountFiles(std::FILE* dat, std::uint64_t records, const AgeThresholds& thresholds,
                         std::int64_t todayOrder, const DownloadFolder& folder,
                         FolderListings& listings, BoardCount& count) {
  BufferedInput input = MakeBufferedInput(dat, 64 * 1024);
  FileRecord record;
  std::string nameOnDisk;
  AreaFileFacts facts;
  for (std::uint64_t i = 0; i < records; ++i) {
    std::size_t got = 0;
    const char* bytes = ViewBytes(input, kFileRecordSize, got);
    // The file ended before the expected number of records; counting stops, and the incomplete
    // record is not counted.
    if (got != kFileRecordSize) break;
    DecodeFileRecord(std::string_view(bytes, got), record);
    ++count.files;
    if (ClassifyFile(record.stamp, thresholds).isNew) ++count.newFiles;
    if (LookForFile(folder, record.name, listings, nameOnDisk) == FileOnDisk::kMissing) {
      ++facts.missing;
    }
    const std::uint16_t date = PackedDate(record.stamp);
    // Packed DOS dates hold the year in the highest bits, then month and day, so a plain
    // comparison follows the calendar: 5 March 2024 is 22629, the day after 22630. CalendarDateOf
    // comes first to keep out values that are no real date. The increment is reached only when
    // both tests hold, so it counts every later file, while the block runs for the first one
    // alone.
    if (CalendarDateOf(date) && date > todayOrder && facts.later++ == 0) {
      facts.firstLater = record.name;
      facts.firstLaterDate = date;
    }
  }
  return facts;
}

std::string GermanDate(const CalendarDate& date) {
  // Works for 0 to 99 only, which days and months keep to: 7 becomes "07".
  const auto twoDigits = [](int value) {
    return std::string(1, static_cast<char>('0' + value / 10)) +
           static_cast<char>('0' + value % 10);
  };
  return twoDigits(date.day) + "." + twoDigits(date.month) + "." + std::to_string(date.year);
}

// A file dated after the run's day, by an uploader's wrong clock, would stay
// on top of the newest files for ever; the site leaves it out of them.
void ReportLaterFiles(const CheckedConfig& config, const AreaRecord& area,
                      const AreaFileFacts& facts, Findings& findings) {
  // Besides sparing an empty message, the test for 0 guards the dereference below: firstLaterDate
  // holds a date that CalendarDateOf has accepted only when later is above 0.
  if (facts.later == 0 || !config.settings.siteEnabled) return;
  const std::string first =
      facts.firstLater + " vom " + GermanDate(*CalendarDateOf(facts.firstLaterDate));
  // The verb closes this part because it must agree with the number: "steht" for one file,
  // "stehen" for several, and the message goes on from there.
  const std::string files =
      facts.later == 1 ? "1 Datei ist nach heute datiert (" + first + ") und steht"
                       : std::to_string(facts.later) + " Dateien sind nach heute datiert (" +
                             "die erste: " + first + ") und stehen";
  AddFinding(findings, Level::kNote, LineOf(config, "AreaDat"),
             "Area " + area.name + ": " + files +
                 " nicht unter den neuesten Dateien der Seiten und nicht im Feed");
}

void ReportMissingFiles(const CheckedConfig& config, const AreaRecord& area,
                        const DownloadFolder& folder, std::uint64_t missing, Findings& findings) {
  if (missing == 0) return;
  const std::string files =
      missing == 1 ? "1 Datei fehlt" : std::to_string(missing) + " Dateien fehlen";
  // The verb ending follows the count as well: one file "bekommt", several "bekommen" no link.
  AddFinding(findings, Level::kNote, LineOf(config, "AreaDat"),
             "Area " + area.name + ": " + files + " in " + folder.path +
                 " und bekomm" + (missing == 1 ? "t" : "en") + " keinen Download-Link");
}

void ReportUnmatched(const std::vector<std::string>& prefixes, const std::vector<bool>& matched,
                     const std::vector<std::size_t>& lines, std::string_view key,
                     Findings& findings) {
  for (std::size_t i = 0; i < prefixes.size(); ++i) {
    if (matched[i]) continue;
    // The prefixes and their flags must have the same length, but the list of lines may be
    // shorter; a prefix without a line is reported under 0.
    AddFinding(findings, Level::kNote, i < lines.size() ? lines[i] : 0,
               std::string(key) + " \"" + prefixes[i] + "\" passt auf keine Area");
  }
}

// One database file of an area. The stat data filled in on opening serves twice: it identifies the
// file in the clash test, and for FILES.DAT its size gives the record count.
struct OpenedDatabase {
  std::string path;
  FileHandle file;
  struct stat info {};
};

// Opens an area's FILES.DAT and FILES.DMP as the run finds them; reports the
// first that is missing and gives false then.
bool OpenDatabase(const CheckedConfig& config, const AreaRecord& area, FolderListings& listings,
                  OpenedDatabase& dat, OpenedDatabase& dmp, DriveHints& hints,
                  Findings& findings) {
  // The tuples carry pointers, so what is opened here lands in the caller's two objects. FILES.DAT
  // is tried first, and when both are missing it is the only one reported.
  for (auto [database, fileName, ending] :
       {std::tuple{&dat, "FILES.DAT", "DAT"}, std::tuple{&dmp, "FILES.DMP", "DMP"}}) {
    const std::string boardPath = DatabasePath(area, fileName, ending);
    // The board's own path is kept beside the mapped one: the drive hint needs the former, while
    // the message names the file that was really looked for.
    database->path = MapDrivePath(boardPath, config.settings.driveMappings, listings);
    database->file = OpenRegularFile(database->path, &database->info);
    if (!database->file) {
      HintUnmappedDrive(config, boardPath, listings, hints, findings);
      AddFinding(findings, Level::kNote, LineOf(config, "AreaDat"),
                 "Area " + area.name + ": " + database->path + " nicht gefunden" +
                     (IsAreaKnownOffline(area, config.settings)
                          ? "; nach Areaoffline erwartet, ein Lauf mit -q meldet es nicht"
                          : ""));
      return false;
    }
  }
  return true;
}

// Reports every list that is one of the area's database files; true when
// there is one, and the run then passes the area over.
bool ReportDatabaseClashes(const CheckedConfig& config, const ListGuard& guard,
                           const AreaRecord& area, const OpenedDatabase& dat,
                           const OpenedDatabase& dmp, Findings& findings) {
  const std::vector<DatabaseClash> clashes = FindDatabaseClashes(
      guard, dat.path, IdentityOf(dat.info), dmp.path, IdentityOf(dmp.info));
  for (const DatabaseClash& clash : clashes) {
    AddFinding(findings, Level::kRunFails, LineOf(config, OutputKey(clash.list)),
               std::string(OutputWhat(clash.list)) + " " + clash.listPath +
                   " ist dieselbe Datei wie die Datenbank der Area " + area.name + " (" +
                   clash.databasePath + "); der Lauf uebergeht die Area und endet mit "
                   "Rueckgabewert 1");
  }
  return !clashes.empty();
}

}  // namespace

Board CheckBoard(const CheckedConfig& config, const AgeThresholds& thresholds,
                 const CalendarDate& today, Findings& findings) {
  Board board;
  const Settings& settings = config.settings;
  FileHandle areaFile = OpenRegularFile(settings.areaDatPath);
  // An area file that cannot be opened adds no finding here and leaves read false, which sets it
  // apart from a file that was read but gave no listed area.
  if (!areaFile) return board;
  board.read = true;

  const ListGuard guard = GuardOutputs(settings);
  // One flag per prefix, all false at first and in the order of the settings, as ReportUnmatched
  // pairs them by index.
  std::vector<bool> excludeMatched(settings.excludePrefixes.size());
  std::vector<bool> includeMatched(settings.includePrefixes.size());
  const std::uint64_t records = CountAreaRecords(areaFile.get());
  FolderListings listings;  // every folder of a mapped drive is listed once per check
  DriveHints hints;
  // Only the site and the catalogue make download links.
  const DownloadLinks links = settings.siteEnabled || settings.catalogueEnabled
                                  ? MakeDownloadLinks(settings.weblinks)
                                  : DownloadLinks{};
  for (std::uint64_t index = 0; index < records; ++index) {
    BoardArea area;
    if (!ReadAreaRecord(areaFile.get(), index, area.record)) break;
    const std::string& name = area.record.name;
    // Prefixes are tried on every record, before the selection: an area that Areaexclude removes
    // is the very one that shows its prefix to be of use. A flag once set stays set.
    for (std::size_t i = 0; i < excludeMatched.size(); ++i) {
      excludeMatched[i] = excludeMatched[i] || Matches(settings.excludePrefixes[i], name);
    }
    for (std::size_t i = 0; i < includeMatched.size(); ++i) {
      includeMatched[i] = includeMatched[i] || Matches(settings.includePrefixes[i], name);
    }
    area.selected = IsAreaSelected(area.record, settings);
    OpenedDatabase dat;
    OpenedDatabase dmp;
    // The order matters. An area that is not selected opens nothing and so causes no finding about
    // its files, and the clash test needs the stat data of both files, which is complete only
    // after OpenDatabase has succeeded.
    if (area.selected && OpenDatabase(config, area.record, listings, dat, dmp, hints, findings) &&
        !ReportDatabaseClashes(config, guard, area.record, dat, dmp, findings)) {
      area.listed = true;
      // The division drops an incomplete record at the end: a file of two and a half records
      // counts as 2.
      area.recordCount = static_cast<std::uint64_t>(dat.info.st_size) / kFileRecordSize;
      ++board.count.areas;
      const DownloadFolder folder =
          LookForDownloadFolder(area.record, links, settings.driveMappings, listings);
      const AreaFileFacts facts = CountFiles(dat.file.get(), area.recordCount, thresholds,
                                             PackedOrderOf(today), folder, listings, board.count);
      ReportMissingFiles(config, area.record, folder, facts.missing, findings);
      ReportLaterFiles(config, area.record, facts, findings);
    }
    // Areas that are not selected or not listed are kept too, with their flags false. The move
    // comes last because name and the reports above still refer to this record.
    board.areas.push_back(std::move(area));
  }

  ReportUnmatched(settings.excludePrefixes, excludeMatched, config.excludeLines, "Areaexclude",
                  findings);
  ReportUnmatched(settings.includePrefixes, includeMatched, config.includeLines, "Areainclude",
                  findings);
  // Every list and page would be replaced by one without a file.
  if (board.count.areas == 0) {
    // Also reached when areas are selected but each one lacks a database file or clashes with an
    // output.
    AddFinding(findings, Level::kError, LineOf(config, "AreaDat"), "keine Area wuerde gelistet");
  }
  return board;
}

}  // namespace velkor
