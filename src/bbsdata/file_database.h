#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "bbsdata/area_record.h"
#include "bbsdata/buffered_input.h"
#include "bbsdata/drive_mapping.h"
#include "text/input_file.h"

namespace velkor {

inline constexpr std::size_t kFileRecordSize = 64;

// The fields read from one FILES.DAT record.
struct FileRecord {
  std::string name;         // up to its NUL within bytes 0 to 27, else all 28 bytes
  std::uint32_t stamp = 0;  // upper half: packed date
  std::uint32_t size = 0;   // bytes; never negative
};

// One file of an area: its record and its description from FILES.DMP.
struct FileEntry {
  FileRecord record;
  std::string description;
};

// The open FILES.DAT and FILES.DMP of the area being listed.
struct FileDatabase {
  std::string datPath;
  std::string dmpPath;
  FileHandle dat;
  FileHandle dmp;
  struct stat datInfo {};  // what the opened files are
  struct stat dmpInfo {};
  BufferedInput datInput;
  BufferedInput dmpInput;
  std::uint64_t recordCount = 0;
  std::uint64_t nextIndex = 0;
  bool dmpShort = false;  // FILES.DMP ended early; later entries have no description
};

// `listPath` of two or more characters with its last three (or two) replaced
// by `ending`; otherwise `downloadPath` followed directly by `fileName`.
std::string DatabasePath(const AreaRecord& area, std::string_view fileName,
                         std::string_view ending);

// Decodes one 64-byte record into `file`, reusing its storage.
void DecodeFileRecord(std::string_view record, FileRecord& file);

// Opens both files, or reports the missing one and gives nothing; then no
// file of the pair stays open. Paths on a mapped DOS drive are looked up in
// the drive's folder, through the folder listings of the run. Writes to
// `console` only to report a problem.
std::optional<FileDatabase> FindFileDatabase(const AreaRecord& area, std::ostream& console,
                                             const std::vector<DriveMapping>& drives,
                                             FolderListings& listings);

// "Bearbeite ... %s\n" with the area's description: a line of progress,
// which a quiet run leaves out.
void AnnounceArea(const AreaRecord& area, std::ostream& console);

// Opens both files and announces the area, or reports the missing one and
// gives nothing; then no file of the pair stays open. Paths on a mapped DOS
// drive are looked up in the drive's folder, listed afresh.
std::optional<FileDatabase> OpenFileDatabase(const AreaRecord& area, std::ostream& console,
                                             const std::vector<DriveMapping>& drives = {});

// Skips the three leading bytes of FILES.DMP; gives the FILES.DAT record count.
std::uint64_t BeginFileEntries(FileDatabase& database);

// Reads entry `index` with its description. False when FILES.DAT cannot give
// the record, which ends the area's entries. A FILES.DMP that ends early is
// reported once and leaves this and later descriptions short or empty.
// Writes to `console` only to report a problem.
bool ReadFileEntry(FileDatabase& database, std::uint64_t index, FileEntry& entry,
                   std::ostream& console);

void CloseFileDatabase(FileDatabase& database);

}  // namespace velkor
