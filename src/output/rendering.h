#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bbsdata/area_record.h"
#include "bbsdata/file_database.h"
#include "entries/calendar_date.h"
#include "entries/day_number.h"

namespace velkor {

// What the walk knows when the board begins.
struct BoardStart {
  CalendarDate today;  // the run's today, as the age markers measure it
};

// What the walk knows when an area begins.
struct AreaStart {
  std::uint64_t recordCount = 0;  // FILES.DAT records; fewer entries follow if it shrinks
  // The path download links start from: the area's download path as the
  // area file holds it, or, when its folder was found on disk, with each
  // folder's name as it is there, and then its bytes are the folder's, not
  // the board's code page 437 (PathBytes::kOnDisk).
  std::string downloadPath;
  bool folderFound = false;  // then each entry says whether its file is there
  // The base of the area's page names on the site ("BASE.html",
  // "BASE.2.html" ...); empty when there is no site.
  std::string pageBase = {};
  // The area's record number in the area file, from 0: it stays while areas
  // before it are left out or offline, so the search numbers files by it.
  std::uint64_t areaNumber = 0;
};

// Whether an entry's file was found in its area's download folder. The walk
// looks only when some rendering makes download links and the folder is on
// disk; a name that can give no link is not looked for.
enum class FileOnDisk {
  kNotLooked,  // links come from the board's name
  kFound,      // links come from the name on disk
  kMissing,    // no link
};

// What the walk knows of an entry besides its record and description.
struct EntryFacts {
  FileAge age;
  FileOnDisk onDisk = FileOnDisk::kNotLooked;
  // With kFound, the file's name as its folder holds it, its bytes as they
  // are there, with '/' between folders.
  std::string_view nameOnDisk = {};
  // Where the entry's row is on the site, so that every rendering can link
  // to it as "rowPage#rowId": the file name of the area's page that holds the
  // row, and the row's id, unique in that page and the same from run to run
  // while the area's files stay. Both empty when there is no site.
  std::string_view rowPage = {};
  std::string_view rowId = {};
};

// The name a download link of the entry is made from; nothing when the file
// is missing on disk.
inline std::optional<std::string_view> LinkName(const FileEntry& entry, const EntryFacts& facts) {
  switch (facts.onDisk) {
    case FileOnDisk::kNotLooked: return entry.record.name;
    case FileOnDisk::kFound: return facts.nameOnDisk;
    case FileOnDisk::kMissing: return std::nullopt;
  }
  return std::nullopt;
}

// An area's figures once its last entry was read.
struct AreaEnd {
  std::uint64_t fileCount = 0;  // the entries listed
  std::uint64_t byteTotal = 0;  // their sizes, summed in 64 bits
  bool complete = true;         // false when FILES.DAT or FILES.DMP ended early
};

// One rendering of the board: the text lists, the site, the catalogue. The
// walk hands every rendering the same events in this order: the board
// begins; for each listed area, the area begins, each entry, the area ends;
// the board ends. A rendering streams what it writes as it goes, reads no
// file of the board and knows no other rendering.
class Rendering {
 public:
  virtual ~Rendering() = default;
  virtual void BoardBegins(const BoardStart& start) = 0;
  virtual void AreaBegins(const AreaRecord& area, const AreaStart& start) = 0;
  virtual void Entry(const FileEntry& entry, const EntryFacts& facts) = 0;
  virtual void AreaEnds(const AreaRecord& area, const AreaEnd& end) = 0;
  virtual void BoardEnds() = 0;
};

}  // namespace velkor
