/*
 * Walks the area file once, noting which selection prefixes match an area and counting the files
 * of the selected areas whose database files can be opened. Each such area goes from its record
 * through the drive mapping to its FILES.DAT, whose dates decide what is new. Prefixes are
 * reported only after the walk, since any later area may still match one.
 */
#include "app/check_board.h"

#include <string>
#include <vector>

#include "bbsdata/area_record.h"
#include "bbsdata/area_selection.h"
#include "bbsdata/buffered_input.h"
#include "bbsdata/drive_mapping.h"
#include "bbsdata/file_database.h"
#include "text/input_file.h"
#include "text/text_helpers.h"

namespace velkor {

namespace {

bool Matches(const std::string& prefix, const std::string& name) {
  return PrefixMatchNoCase(prefix, name, prefix.size());
}

// Counts an area's files and new files from the dates in its FILES.DAT.
void CountFiles(std::FILE* dat, const AgeThresholds& thresholds, BoardCount& count) {
  BufferedInput input = MakeBufferedInput(dat, 64 * 1024);
  // The division drops a partial record at the end of the file.
  const std::uint64_t records = FileLength(dat) / kFileRecordSize;
  FileRecord record;
  for (std::uint64_t i = 0; i < records; ++i) {
    std::size_t got = 0;
    const char* bytes = ViewBytes(input, kFileRecordSize, got);
    // A short read ends the count early; the records counted so far stay in it.
    if (got != kFileRecordSize) break;
    DecodeFileRecord(std::string_view(bytes, got), record);
    ++count.files;
    if (ClassifyFile(record.stamp, thresholds).isNew) ++count.newFiles;
  }
}

void ReportUnmatched(const std::vector<std::string>& prefixes, const std::vector<bool>& matched,
                     const std::vector<std::size_t>& lines, std::string_view key,
                     Findings& findings) {
  for (std::size_t i = 0; i < prefixes.size(); ++i) {
    if (matched[i]) continue;
    AddLineFinding(findings, i < lines.size() ? lines[i] : 0,
                   std::string(key) + " \"" + prefixes[i] + "\" passt auf keine Area");
  }
}

}  // namespace

BoardCount CheckBoard(const CheckedConfig& config, const AgeThresholds& thresholds,
                      Findings& findings) {
  BoardCount count;
  const Settings& settings = config.settings;
  FileHandle areaFile = OpenRegularFile(settings.areaDatPath);
  // Without an area file the counts stay zero and no prefix is reported as unmatched.
  if (!areaFile) return count;

  std::vector<bool> excludeMatched(settings.excludePrefixes.size());
  std::vector<bool> includeMatched(settings.includePrefixes.size());
  const std::uint64_t records = CountAreaRecords(areaFile.get());
  AreaRecord area;
  FolderListings listings;  // every folder of a mapped drive is listed once per check
  for (std::uint64_t index = 0; index < records; ++index) {
    if (!ReadAreaRecord(areaFile.get(), index, area)) break;
    // Matches are noted before the selection test below: an area that an Areaexclude hides never
    // gets past that test, and its prefix would otherwise be reported as matching nothing.
    for (std::size_t i = 0; i < excludeMatched.size(); ++i) {
      excludeMatched[i] = excludeMatched[i] || Matches(settings.excludePrefixes[i], area.name);
    }
    for (std::size_t i = 0; i < includeMatched.size(); ++i) {
      includeMatched[i] = includeMatched[i] || Matches(settings.includePrefixes[i], area.name);
    }
    if (!IsAreaSelected(area, settings)) continue;
    bool found = true;
    FileHandle dat;
    for (const auto& [fileName, ending] : {std::pair{"FILES.DAT", "DAT"}, {"FILES.DMP", "DMP"}}) {
      const std::string path =
          MapDrivePath(DatabasePath(area, fileName, ending), settings.driveMappings, listings);
      FileHandle file = OpenRegularFile(path);
      if (!file) {
        AddFinding(findings, "Area " + area.name + ": " + path + " nicht gefunden");
        found = false;
        // One missing file settles the area, so it gets at most one finding here and is left out
        // of the counts.
        break;
      }
      // Only the FILES.DAT handle outlives the loop, for CountFiles; FILES.DMP is opened just to
      // see that it can be.
      if (std::string_view(ending) == "DAT") dat = std::move(file);
    }
    if (!found) continue;
    ++count.areas;
    CountFiles(dat.get(), thresholds, count);
  }

  ReportUnmatched(settings.excludePrefixes, excludeMatched, config.excludeLines, "Areaexclude",
                  findings);
  ReportUnmatched(settings.includePrefixes, includeMatched, config.includeLines, "Areainclude",
                  findings);
  // This also holds when areas were selected but each lacked one of its two files.
  if (count.areas == 0) AddFinding(findings, "keine Area wuerde gelistet");
  return count;
}

}  // namespace velkor
