// A whole run over a small board made from the input. The input is cut at
// the section marks into: the run's options, the area file, the header text,
// the footer text, a SOURCE_DATE_EPOCH text, and then FILES.DAT and FILES.DMP
// of the first, second, ... area record. Every path stays inside the scratch
// folder: the configuration is written here from the options (its drive
// mappings lead below the board folder), a path of an area record on a mapped
// drive stays there with every way up blocked, and any other path is moved
// below the board folder with its slashes replaced. So the fuzzer cannot make
// the run read or write anywhere else.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/console.h"
#include "app/run.h"
#include "bbsdata/area_record.h"
#include "bbsdata/drive_mapping.h"
#include "bbsdata/file_database.h"
#include "entries/calendar_date.h"
#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "text/cp437.h"

namespace velkor::fuzz {

namespace {

constexpr std::size_t kMostAreas = 8;
constexpr char kFixedEpoch[] = "834796800";  // 15 June 1996
constexpr char kFullDisk[] = "/dev/full";

// The second options byte.
enum MoreFlags : std::uint8_t {
  kLowerCaseFileNames = 1,  // written as files.dat: found only without regard to case
  kUtf8Console = 2,         // the console as a UTF-8 terminal shows it
};

enum Flag : std::uint8_t {
  kNewList = 1,
  kHeader = 2,
  kFooter = 4,
  kEpochFromInput = 8,
  kHeaderIsFolder = 16,
  kFooterIsFolder = 32,
  kNewListOnFullDisk = 64,
  kMainListOnFullDisk = 128,
};

struct Span {
  std::size_t offset;
  std::size_t end;
};
constexpr Span kDownloadPath{398, 638};
constexpr Span kListPath{638, 718};

// Board files may fail to be written (a name too long, say); the run then
// meets a missing file, which is a case worth running too.
void WriteIfPossible(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A prefix value that stays one short configuration line.
std::string LineSafe(std::string_view text) {
  std::string safe;
  for (char c : text) {
    if (c != '\n' && c != '\r' && c != '\x1A' && c != '\0') safe.push_back(c);
  }
  return safe;
}

std::string FieldText(std::string_view record, Span span) {
  const std::string_view field = record.substr(span.offset, span.end - span.offset);
  return std::string(field.substr(0, field.find('\0')));
}

void SetFieldText(std::string& record, Span span, std::string text) {
  text.resize(std::min(text.size(), span.end - span.offset - 1));
  std::fill(record.begin() + static_cast<std::ptrdiff_t>(span.offset),
            record.begin() + static_cast<std::ptrdiff_t>(span.end), '\0');
  std::copy(text.begin(), text.end(), record.begin() + static_cast<std::ptrdiff_t>(span.offset));
}

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

bool OnMappedDrive(std::string_view path, const std::vector<DriveMapping>& drives) {
  return path.size() >= 2 && path[1] == ':' &&
         std::any_of(drives.begin(), drives.end(),
                     [&path](const DriveMapping& d) { return d.drive == UpperAscii(path[0]); });
}

// A text that can be no more than one part of a path.
std::string OnePart(std::string text) {
  std::replace(text.begin(), text.end(), '/', '_');
  for (std::size_t at = text.find(".."); at != std::string::npos; at = text.find("..", at)) {
    text[at + 1] = '_';
  }
  return text;
}

// Places the path of a span: a path on a mapped drive stays (from `onDrive`
// characters on, so that its drive survives the program's ending rule) with
// no part that climbs; another path is moved below `board`, unless it is
// shorter than `shortest` characters and so not used by the program. An
// empty download path moves too: it would name FILES.DAT in the current folder.
void PlacePath(std::string& record, Span span, const std::string& board, std::size_t shortest,
               std::size_t onDrive, const std::vector<DriveMapping>& drives) {
  const std::string text = FieldText(record, span);
  if (OnMappedDrive(text, drives) && text.size() >= onDrive) {
    SetFieldText(record, span, OnePart(text));
  } else if (text.size() >= shortest) {
    std::string moved = text;
    std::replace(moved.begin(), moved.end(), '/', '_');
    SetFieldText(record, span, board + "/" + moved);
  }
}

// Writes a database file where the run will look for it, as long as that
// is inside the board folder.
void WriteBoardFile(const std::string& path, std::string_view bytes, const std::string& board,
                    const std::vector<DriveMapping>& drives, bool lowerCaseName) {
  // A fresh listing for every file: the board grows between the lookups.
  FolderListings listings;
  std::filesystem::path placed = MapDrivePath(path, drives, listings);
  const std::string normal = placed.lexically_normal().string();
  if (normal.rfind(board + "/", 0) != 0 || normal.size() == board.size() + 1) return;
  if (lowerCaseName) {
    std::string name = placed.filename().string();
    for (char& c : name) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    placed.replace_filename(name);
  }
  std::error_code ignored;
  std::filesystem::create_directories(placed.parent_path(), ignored);
  WriteIfPossible(placed, bytes);
}

// The closing banner as the bytes of the list, spelled out here rather than
// taken from the program.
std::string ClosingBannerBytes() {
  const std::string rule(76, '\xCD');                                                   // ═…═
  const std::string left = std::string("\xBA") + std::string(13, '\xB2') + "\xB1\xB0";   // ║▓…▓▒░
  const std::string right = std::string("\xB0\xB1") + std::string(13, '\xB2') + "\xBA";  // ░▒▓…▓║
  return std::string("\xC9") + rule + "\xBB\r\n" +  // ╔═…═╗
         left + "  Fileliste erstellt von Velkor V 1.03  BETA  " + right + "\r\n" +
         left + "    Freeware (C) 2026 - die Velkor-Autoren    " + right + "\r\n" +
         "\xC8" + rule + "\xBC\r\n\r\n";  // ╚═…═╝
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

int FuzzRun(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> sections = SplitSections(AsBytes(data, size));
  auto section = [&sections](std::size_t index) {
    return index < sections.size() ? sections[index] : std::string_view();
  };
  const std::filesystem::path folder = FreshFolder("run");
  const std::string board = (folder / "b").string();
  std::filesystem::create_directory(board);

  ByteTaker options{section(0)};
  const std::uint8_t flags = options.Byte();
  const auto newDays = static_cast<std::int32_t>(options.Long());
  const std::string mainList =
      (flags & kMainListOnFullDisk) ? kFullDisk : (folder / "L.TXT").string();
  const std::string newList =
      (flags & kNewListOnFullDisk) ? kFullDisk : (folder / "N.TXT").string();
  const std::string header = (folder / "KOPF.TXT").string();
  const std::string footer = (folder / "FUSS.TXT").string();

  std::string config = "AreaDat " + (folder / "AREA.DAT").string() + "\n";
  config += "Flistname " + mainList + "\n";
  if (flags & kNewList) config += "NeuFlistname " + newList + "\n";
  config += "NeuTage " + std::to_string(newDays) + "\n";
  config += "Flistheader " + header + "\nFlistdowner " + footer + "\n";
  for (int rates = options.Byte() % 10; rates > 0; --rates) {
    config += "Xfer " + std::to_string(options.Word()) + "\n";
  }
  for (int prefixes = options.Byte() % 5; prefixes > 0; --prefixes) {
    const bool include = (options.Byte() & 1) != 0;
    const std::string prefix = LineSafe(options.Take(options.Byte() % 16));
    config += (include ? "Areainclude " : "Areaexclude ") + prefix + "\n";
  }
  std::vector<DriveMapping> drives;
  for (int mappings = options.Byte() % 4; mappings > 0; --mappings) {
    const std::uint8_t letter = options.Byte();
    const char drive = static_cast<char>(((letter & 32) ? 'a' : 'A') + letter % 26);
    const std::string folderName = OnePart(LineSafe(options.Take(options.Byte() % 12)));
    config += std::string("Laufwerk ") + drive + ": " + board + "/" + folderName + "\n";
    if (std::optional<DriveMapping> mapping =
            ParseDriveMapping(std::string(1, drive) + ": " + board + "/" + folderName)) {
      drives.push_back(*mapping);
    }
  }
  const std::uint8_t moreFlags = options.Byte();
  const std::string configPath = (folder / "V.CFG").string();
  WriteIfPossible(configPath, config);

  // The area file, its paths kept on a mapped drive or moved below the board.
  std::string areaFile(section(1).substr(0, kMostAreas * kAreaRecordSize + kAreaRecordSize - 1));
  const std::size_t records = areaFile.size() / kAreaRecordSize;
  const bool lowerCaseNames = (moreFlags & kLowerCaseFileNames) != 0;
  for (std::size_t index = 0; index < records; ++index) {
    std::string record = areaFile.substr(index * kAreaRecordSize, kAreaRecordSize);
    PlacePath(record, kDownloadPath, board, 0, 2, drives);
    PlacePath(record, kListPath, board, 2, 5, drives);
    areaFile.replace(index * kAreaRecordSize, kAreaRecordSize, record);
    const AreaRecord area = DecodeAreaRecord(record);
    if (5 + 2 * index < sections.size()) {
      WriteBoardFile(DatabasePath(area, "FILES.DAT", "DAT"), sections[5 + 2 * index], board,
                     drives, lowerCaseNames);
    }
    if (6 + 2 * index < sections.size()) {
      WriteBoardFile(DatabasePath(area, "FILES.DMP", "DMP"), sections[6 + 2 * index], board,
                     drives, lowerCaseNames);
    }
  }
  WriteIfPossible(folder / "AREA.DAT", areaFile);

  if (flags & kHeaderIsFolder) {
    std::filesystem::create_directory(header);
  } else if (flags & kHeader) {
    WriteIfPossible(header, section(2));
  }
  if (flags & kFooterIsFolder) {
    std::filesystem::create_directory(footer);
  } else if (flags & kFooter) {
    WriteIfPossible(footer, section(3));
  }

  std::string epoch = kFixedEpoch;
  if (flags & kEpochFromInput) {
    const std::string_view text = section(4);
    const std::string candidate(text.substr(0, text.find('\0')));
    // Only a valid text keeps the run off the clock, which a fuzzer needs.
    if (DateFromEpochText(candidate.c_str())) epoch = candidate;
  }

  std::ostringstream console;
  const char* argv[] = {"velkor", configPath.c_str(), nullptr};
  int status = 0;
  if (moreFlags & kUtf8Console) {
    Utf8ConsoleBuffer translated(console.rdbuf());
    std::ostream terminal(&translated);
    status = Run(2, argv, terminal, RunEnvironment{epoch.c_str()});
    terminal.flush();
  } else {
    status = Run(2, argv, console, RunEnvironment{epoch.c_str()});
  }
  std::string said = console.str();
  if (moreFlags & kUtf8Console) {
    const std::optional<std::string> bytes = Utf8ToCp437(said);
    Check(bytes.has_value(), "the UTF-8 console wrote what is no code page 437");
    if (bytes) said = *bytes;
  }
  // For a look at what an input does: VELKOR_FUZZ_VERBOSE=1 fuzz_run INPUT
  if (std::getenv("VELKOR_FUZZ_VERBOSE") != nullptr) {
    std::fprintf(stderr, "%s\n%s", config.c_str(), said.c_str());
  }

  const bool fullDisk = (flags & kMainListOnFullDisk) ||
                        ((flags & kNewList) && (flags & kNewListOnFullDisk));
  if (fullDisk) {
    Check(status == 1, "a run onto a full disk did not fail");
    Check(EndsWith(said, " !?!\n"), "a run onto a full disk did not say so");
    return 0;
  }
  if (status != 0 || !EndsWith(said, "\nThat's all folks!\n")) {
    Fail("the run did not complete: " + Quoted(said));
    return 0;
  }
  const std::string closing = ClosingBannerBytes();
  Check(EndsWith(ReadBytes(folder / "L.TXT"), closing), "the main list lacks its closing banner");
  if (flags & kNewList) {
    Check(EndsWith(ReadBytes(folder / "N.TXT"), closing), "the new list lacks its closing banner");
  }
  return 0;
}

}  // namespace velkor::fuzz

VELKOR_FUZZ_ENTRY_POINT(FuzzRun)
