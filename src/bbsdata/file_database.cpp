/*
 * Reads an area's two database files side by side: records of fixed size from FILES.DAT and, for
 * each, a description with its length in front from FILES.DMP. After the files are opened,
 * BeginFileEntries has to run before the first ReadFileEntry, as it sets up the buffered inputs
 * and moves past the preamble. FILES.DMP is only ever read forward, so descriptions match their
 * records when entries are asked for from 0 upwards without gaps.
 */
#include "bbsdata/file_database.h"

#include <cstring>

namespace velkor {

namespace {

constexpr std::size_t kDatBuffer = 64 * 1024;
constexpr std::size_t kDmpBuffer = 256 * 1024;
constexpr std::size_t kDmpPreamble = 3;

// The bytes are taken as unsigned so that values above 127 do not spread their sign into the upper
// bits. 78 56 34 12 (hex) gives 0x12345678.
std::uint32_t LittleEndian32(const char* bytes) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes);
  return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
         static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

void ReportShortDmp(FileDatabase& database, std::ostream& console) {
  if (database.dmpShort) return;
  database.dmpShort = true;
  console << database.dmpPath << " ist unvollstaendig! \n";
}

// Reads the description of the next FILES.DMP entry; keeps what could be read.
void ReadDescription(FileDatabase& database, std::string& description, std::ostream& console) {
  description.clear();
  // After a short read the place of the next entry is unknown, so nothing more is taken from
  // FILES.DMP.
  if (database.dmpShort) return;
  std::size_t got = 0;
  const char* lengthBytes = ViewBytes(database.dmpInput, 2, got);
  if (got != 2) {
    ReportShortDmp(database, console);
    return;
  }
  // The low byte comes first: 05 01 (hex) is a length of 261.
  const std::size_t length = static_cast<unsigned char>(lengthBytes[0]) |
                             static_cast<std::size_t>(static_cast<unsigned char>(lengthBytes[1])) << 8;
  // The full length is consumed even if the text ends earlier at a NUL; otherwise the next entry
  // would start in the wrong place.
  const char* text = ViewBytes(database.dmpInput, length, got);
  if (got != length) ReportShortDmp(database, console);
  const void* nul = std::memchr(text, '\0', got);
  description.assign(text, nul != nullptr ? static_cast<const char*>(nul) - text : got);
}

}  // namespace

std::string DatabasePath(const AreaRecord& area, std::string_view fileName,
                         std::string_view ending) {
  if (area.listPath.size() > 1) {
    // "D:\AREA.LST" with the ending "DAT" gives "D:\AREA.DAT". A path of two or three characters
    // keeps nothing and becomes the ending alone.
    const std::size_t keep = area.listPath.size() > 3 ? area.listPath.size() - 3 : 0;
    return area.listPath.substr(0, keep) + std::string(ending);
  }
  // No separator is put in, so downloadPath has to end with its own.
  return area.downloadPath + std::string(fileName);
}

void DecodeFileRecord(std::string_view record, FileRecord& file) {
  // A record that is too short leaves `file` as it was.
  if (record.size() < kFileRecordSize) return;
  const char* bytes = record.data();
  const void* nul = std::memchr(bytes, '\0', 28);
  file.name.assign(bytes, nul != nullptr ? static_cast<const char*>(nul) - bytes : 28);
  file.stamp = LittleEndian32(bytes + 28);
  // The stamp ends at byte 31 and the size starts at 34; the two bytes between are not read.
  file.size = LittleEndian32(bytes + 34);
}

std::optional<FileDatabase> FindFileDatabase(const AreaRecord& area, std::ostream& console,
                                             const std::vector<DriveMapping>& drives,
                                             FolderListings& listings) {
  FileDatabase database;
  database.datPath = MapDrivePath(DatabasePath(area, "FILES.DAT", "DAT"), drives, listings);
  database.dat = OpenRegularFile(database.datPath, &database.datInfo);
  if (!database.dat) {
    console << database.datPath << " nicht gefunden! \n";
    return std::nullopt;
  }
  database.dmpPath = MapDrivePath(DatabasePath(area, "FILES.DMP", "DMP"), drives, listings);
  database.dmp = OpenRegularFile(database.dmpPath, &database.dmpInfo);
  if (!database.dmp) {
    console << database.dmpPath << " nicht gefunden! \n";
    return std::nullopt;
  }
  return database;
}

void AnnounceArea(const AreaRecord& area, std::ostream& console) {
  console << "Bearbeite ... " << area.description << "\n";
}

std::optional<FileDatabase> OpenFileDatabase(const AreaRecord& area, std::ostream& console,
                                             const std::vector<DriveMapping>& drives) {
  // Lives for this call only, but serves the look-ups of both files.
  FolderListings listings;
  std::optional<FileDatabase> database = FindFileDatabase(area, console, drives, listings);
  if (database) AnnounceArea(area, console);
  return database;
}

std::uint64_t BeginFileEntries(FileDatabase& database) {
  // The inputs read through handles that `database` owns, so no entry can be read after
  // CloseFileDatabase.
  database.datInput = MakeBufferedInput(database.dat.get(), kDatBuffer);
  database.dmpInput = MakeBufferedInput(database.dmp.get(), kDmpBuffer);
  database.nextIndex = 0;
  database.dmpShort = false;
  char preamble[kDmpPreamble];
  // A FILES.DMP too short even for its preamble shows up at the first entry.
  ReadBytes(database.dmpInput, preamble, kDmpPreamble);
  // Uses the size noted when the file was opened. A partial record at the end is not counted: 200
  // bytes give 3 records.
  database.recordCount = static_cast<std::uint64_t>(database.datInfo.st_size) / kFileRecordSize;
  return database.recordCount;
}

bool ReadFileEntry(FileDatabase& database, std::uint64_t index, FileEntry& entry,
                   std::ostream& console) {
  // Entries read in order need no seek. Any other index moves FILES.DAT alone, entry 3 to byte
  // 192, and leaves FILES.DMP where it is.
  if (index != database.nextIndex && !SeekTo(database.datInput, index * kFileRecordSize)) {
    console << database.datPath << " ist unvollstaendig! \n";
    return false;
  }
  std::size_t got = 0;
  const char* record = ViewBytes(database.datInput, kFileRecordSize, got);
  if (got != kFileRecordSize) {
    // The file shrank or could not be read: list what was read, and say so.
    console << database.datPath << " ist unvollstaendig! \n";
    return false;
  }
  // Moves on only after a whole record has been read.
  database.nextIndex = index + 1;
  DecodeFileRecord(std::string_view(record, kFileRecordSize), entry.record);
  // A description that is cut short does not fail the entry; its record still counts.
  ReadDescription(database, entry.description, console);
  return true;
}

void CloseFileDatabase(FileDatabase& database) {
  database.dat.reset();
  database.dmp.reset();
}

}  // namespace velkor
