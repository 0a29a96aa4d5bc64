// An area's FILES.DAT and FILES.DMP: where they are, opening them, and
// reading every file entry with its description, also from damaged files.
#include "bbsdata/file_database.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "board_builder/board_builder.h"
#include "support/test_support.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;

constexpr board::CalendarDay kToday{1995, 3, 14};

std::size_t OpenDescriptors() {
  std::size_t count = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd")) {
    (void)entry;
    ++count;
  }
  return count;
}

TEST(DatabasePath, EveryRule) {
  struct Case {
    std::string downloadPath;
    std::string listPath;
    std::string dat;
    std::string dmp;
  };
  const std::string longDownload(239, 'd');
  const std::string longList = std::string(75, 'l') + ".BBS";
  const std::vector<Case> cases = {
      {"D:\\FILES\\UPLOAD\\", "", "D:\\FILES\\UPLOAD\\FILES.DAT", "D:\\FILES\\UPLOAD\\FILES.DMP"},
      {"D:\\FILES", "", "D:\\FILESFILES.DAT", "D:\\FILESFILES.DMP"},
      {"D:\\FILES\\", "D:\\LISTS\\UPLOAD.BBS", "D:\\LISTS\\UPLOAD.DAT", "D:\\LISTS\\UPLOAD.DMP"},
      {"D:\\FILES\\", "D:\\LISTS\\UPLOAD", "D:\\LISTS\\UPLDAT", "D:\\LISTS\\UPLDMP"},
      {"", "D:\\LISTS\\UPLOAD.BBS", "D:\\LISTS\\UPLOAD.DAT", "D:\\LISTS\\UPLOAD.DMP"},
      {"D:\\FILES\\", "X", "D:\\FILES\\FILES.DAT", "D:\\FILES\\FILES.DMP"},
      {"D:\\FILES\\", "\\", "D:\\FILES\\FILES.DAT", "D:\\FILES\\FILES.DMP"},
      {"", "", "FILES.DAT", "FILES.DMP"},
      {"", "X", "FILES.DAT", "FILES.DMP"},
      {"D:\\FILES\\", "AB", "DAT", "DMP"},
      {"D:\\FILES\\", "ABC", "DAT", "DMP"},
      {"D:\\FILES\\", "ABCD", "ADAT", "ADMP"},
      {"D:\\FILES\\", "L\\\x81" "BER.\x9A\x9A\x9A", "L\\\x81" "BER.DAT", "L\\\x81" "BER.DMP"},
      {"files/util/", "", "files/util/FILES.DAT", "files/util/FILES.DMP"},
      // Long paths are used whole, however long.
      {std::string(118, 'd'), "", std::string(118, 'd') + "FILES.DAT",
       std::string(118, 'd') + "FILES.DMP"},
      {std::string(119, 'd'), "", std::string(119, 'd') + "FILES.DAT",
       std::string(119, 'd') + "FILES.DMP"},
      {longDownload, "", longDownload + "FILES.DAT", longDownload + "FILES.DMP"},
      {std::string(1000, 'd'), "", std::string(1000, 'd') + "FILES.DAT",
       std::string(1000, 'd') + "FILES.DMP"},
      {longDownload, longList, std::string(75, 'l') + ".DAT", std::string(75, 'l') + ".DMP"},
  };
  for (const Case& c : cases) {
    const AreaRecord area{"NAME", c.downloadPath, c.listPath, "Beschreibung"};
    EXPECT_EQ(DatabasePath(area, "FILES.DAT", "DAT"), c.dat) << c.downloadPath << " | " << c.listPath;
    EXPECT_EQ(DatabasePath(area, "FILES.DMP", "DMP"), c.dmp) << c.downloadPath << " | " << c.listPath;
  }
}

// What reading one area gave: the console text of each step and every entry.
struct AreaRead {
  bool opened = false;
  std::string openConsole;
  std::uint64_t count = 0;
  std::vector<FileEntry> entries;
  // The console text of each entry's reading; the first also holds what
  // BeginFileEntries printed.
  std::vector<std::string> entryConsole;
};

AreaRead ReadArea(const AreaRecord& area) {
  AreaRead read;
  std::ostringstream console;
  std::optional<FileDatabase> database = OpenFileDatabase(area, console);
  read.openConsole = console.str();
  if (!database) return read;
  read.opened = true;
  std::size_t shown = console.str().size();
  read.count = BeginFileEntries(*database);
  FileEntry entry;
  for (std::uint64_t index = 0; index < read.count; ++index) {
    if (!ReadFileEntry(*database, index, entry, console)) break;
    read.entries.push_back(entry);
    read.entryConsole.push_back(console.str().substr(shown));
    shown = console.str().size();
  }
  CloseFileDatabase(*database);
  if (console.str().size() != shown) read.entryConsole.push_back("after: " + console.str().substr(shown));
  return read;
}

// One area below `dir` whose database files are dir/a/FILES.DAT and dir/a/FILES.DMP.
AreaRecord BuildArea(const fs::path& dir, const std::string& lines) {
  const std::string download = dir.string() + "/a/";
  const std::string description = "areafile AREA.DAT\narea DATEIEN\n  desc Dateien\n  download " +
                                  download + "\n" + lines;
  EXPECT_EQ(board::BuildBoard(description, dir, kToday), "");
  return AreaRecord{"DATEIEN", download, "", "Dateien"};
}

struct Expected {
  std::string name;
  std::string description;
};

struct ReadCase {
  std::string what;
  std::string lines;  // area settings and files
  std::vector<Expected> entries;
  int shortAt = -1;  // the entry at whose reading FILES.DMP is reported short
};

void CheckCases(const std::vector<ReadCase>& cases) {
  for (const ReadCase& c : cases) {
    testing::TempDir dir;
    const AreaRecord area = BuildArea(dir.path, c.lines);
    const AreaRead read = ReadArea(area);
    ASSERT_TRUE(read.opened) << c.what << ": " << read.openConsole;
    EXPECT_EQ(read.openConsole, "Bearbeite ... Dateien\n") << c.what;
    EXPECT_EQ(read.count, c.entries.size()) << c.what;
    ASSERT_EQ(read.entries.size(), c.entries.size()) << c.what;
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
      EXPECT_EQ(read.entries[i].record.name, c.entries[i].name) << c.what << ", entry " << i;
      EXPECT_EQ(read.entries[i].description, c.entries[i].description)
          << c.what << ", entry " << i;
    }
    std::vector<std::string> console(c.entries.size());
    if (c.shortAt >= 0) console[c.shortAt] = area.downloadPath + "FILES.DMP ist unvollstaendig! \n";
    EXPECT_EQ(read.entryConsole, console) << c.what;
  }
}

TEST(ReadFileEntry, RecordsAndDescriptions) {
  const std::string longText(65534, 'x');
  const std::string name28 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ12";
  CheckCases({
      {"3 x 64 + 10 bytes of FILES.DAT",
       "dattail 00*10\nfile A.ZIP\ndesc Eins\nfile B.ZIP\ndesc Zwei\nfile C.ZIP\ndesc Drei\n",
       {{"A.ZIP", "Eins"}, {"B.ZIP", "Zwei"}, {"C.ZIP", "Drei"}}},
      {"63 bytes of FILES.DAT", "dattail 41*63\n", {}},
      {"skipped bytes FF FF FF", "dmphead FF FF FF\nfile A\ndesc Eins\nfile B\ndesc Zwei\n",
       {{"A", "Eins"}, {"B", "Zwei"}}},
      {"skipped bytes that look like an entry", "dmphead 02 00 41\nfile A\ndesc Eins\n",
       {{"A", "Eins"}}},
      {"L = 1 with a NUL", "file A\nfile B\ndesc Zwei\n", {{"A", ""}, {"B", "Zwei"}}},
      {"bytes after the NUL", "file A\nrawdesc 6 \"AB\" 00 \"XYZ\"\nfile B\ndesc Zwei\n",
       {{"A", "AB"}, {"B", "Zwei"}}},
      {"NUL first", "file A\nrawdesc 4 00 \"XYZ\"\nfile B\ndesc Zwei\n",
       {{"A", ""}, {"B", "Zwei"}}},
      {"no NUL", "file A\nrawdesc 3 \"ABC\"\nfile B\ndesc Zwei\n", {{"A", "ABC"}, {"B", "Zwei"}}},
      {"L = 0", "file A\nrawdesc 0\nfile B\ndesc Zwei\n", {{"A", ""}, {"B", "Zwei"}}},
      {"L = 65535", "file A\ndesc* 65534 x\nfile B\ndesc Zwei\n",
       {{"A", longText}, {"B", "Zwei"}}},
      {"L = 65535 without NUL", "file A\nrawdesc 65535 \"x\"*65535\nfile B\ndesc Zwei\n",
       {{"A", longText + "x"}, {"B", "Zwei"}}},
      {"longer than 500 bytes", "file A\ndesc* 600 y\nfile B\ndesc Zwei\n",
       {{"A", std::string(600, 'y')}, {"B", "Zwei"}}},
      {"code page 437", "file GR\xC3\x96SSE.TXT\ndesc Gr\xC3\xB6\xC3\x9F" "e \xE2\x96\x91\n",
       {{"GR\x99SSE.TXT", "Gr\x94\xE1" "e \xB0"}}},
      {"a record of zero bytes is an entry", "file\nfile B\ndesc Zwei\n",
       {{"", ""}, {"B", "Zwei"}}},
      {"name of 28 characters without NUL", "file " + name28 + "\nstamp 0x41414141\n",
       {{name28, ""}}},
      {"name longer than 28 characters", "file " + name28 + "XY\nsize 0x42424242\n",
       {{name28, ""}}},
      {"bytes after the name's NUL", "file A.ZIP\npoke 6 \"JUNK\"\npoke 27 4A\n",
       {{"A.ZIP", ""}}},
      {"three copies", "file SAME.ZIP\ndesc Gleich\ncopies 3\n",
       {{"SAME.ZIP", "Gleich"}, {"SAME.ZIP", "Gleich"}, {"SAME.ZIP", "Gleich"}}},
  });
}

TEST(ReadFileEntry, DmpThatEndsEarly) {
  // Entries of FILES.DMP: A at bytes 3-10, B at 11-19, C at 20-28, D at 29-37.
  const std::string files =
      "file A\ndesc Hallo\nfile B\ndesc Zweite\nfile C\ndesc Dritte\nfile D\ndesc Vierte\n";
  struct Cut {
    int bytes;
    std::vector<std::string> descriptions;
    int shortAt;
  };
  const std::vector<Cut> cuts = {
      {38, {"Hallo", "Zweite", "Dritte", "Vierte"}, -1},
      {37, {"Hallo", "Zweite", "Dritte", "Vierte"}, 3},
      {31, {"Hallo", "Zweite", "Dritte", ""}, 3},
      {30, {"Hallo", "Zweite", "Dritte", ""}, 3},
      {29, {"Hallo", "Zweite", "Dritte", ""}, 3},
      {15, {"Hallo", "Zw", "", ""}, 1},
      {13, {"Hallo", "", "", ""}, 1},
      {12, {"Hallo", "", "", ""}, 1},
      {11, {"Hallo", "", "", ""}, 1},
      {4, {"", "", "", ""}, 0},
      {3, {"", "", "", ""}, 0},
      {2, {"", "", "", ""}, 0},
      {0, {"", "", "", ""}, 0},
  };
  std::vector<ReadCase> cases;
  for (const Cut& cut : cuts) {
    ReadCase c{"FILES.DMP cut to " + std::to_string(cut.bytes) + " bytes",
               "dmpcut " + std::to_string(cut.bytes) + "\n" + files, {}, cut.shortAt};
    const char* names[] = {"A", "B", "C", "D"};
    for (std::size_t i = 0; i < 4; ++i) c.entries.push_back({names[i], cut.descriptions[i]});
    cases.push_back(c);
  }
  // What was read stops at its first NUL.
  cases.push_back({"cut after a NUL",
                   "dmpcut 17\nfile A\ndesc Hallo\nfile B\nrawdesc 6 \"AB\" 00 \"XYZ\"\n"
                   "file C\ndesc Dritte\n",
                   {{"A", "Hallo"}, {"B", "AB"}, {"C", ""}},
                   1});
  // A length far beyond the end swallows the rest of the file.
  cases.push_back({"L beyond the end",
                   "file A\ndesc Hallo\nfile B\nrawdesc 65535 \"AB\"\n"
                   "file C\ndesc Dritte\nfile D\ndesc Vierte\n",
                   {{"A", "Hallo"}, {"B", "AB\x07"}, {"C", ""}, {"D", ""}},
                   1});
  cases.push_back({"more records than entries",
                   "dmpcut 20\nfile A\ndesc Hallo\nfile B\ndesc Zweite\nfile C\nrawdesc 0\n",
                   {{"A", "Hallo"}, {"B", "Zweite"}, {"C", ""}},
                   2});
  CheckCases(cases);
}

TEST(ReadFileEntry, DatabasesLargerThanTheReadBuffers) {
  // Five descriptions of 65534 bytes (entries of 65537 bytes from byte 3) and
  // 1100 records after them: both files go well past one buffer's worth.
  const std::string big(65534, 'x');
  const std::string files = "file BIG.ZIP\ndesc* 65534 x\ncopies 5\n"
                            "file SMALL.ZIP\ndesc Klein\ncopies 1100\n";
  ReadCase whole{"whole", files, {}};
  for (int i = 0; i < 5; ++i) whole.entries.push_back({"BIG.ZIP", big});
  for (int i = 0; i < 1100; ++i) whole.entries.push_back({"SMALL.ZIP", "Klein"});

  // Cut at byte 300000, inside the fifth description (its text starts at 262153).
  ReadCase cut{"cut inside the fifth description", "dmpcut 300000\n" + files, {}, 4};
  for (int i = 0; i < 4; ++i) cut.entries.push_back({"BIG.ZIP", big});
  cut.entries.push_back({"BIG.ZIP", std::string(300000 - 262153, 'x')});
  for (int i = 0; i < 1100; ++i) cut.entries.push_back({"SMALL.ZIP", ""});
  CheckCases({whole, cut});
}

TEST(ReadFileEntry, ShortDmpIsReportedOncePerArea) {
  testing::TempDir dir;
  const std::string lines = "dmpcut 5\nfile A\ndesc Hallo\nfile B\ndesc Zwei\n";
  const AreaRecord area = BuildArea(dir.path, lines);
  const std::string message = area.downloadPath + "FILES.DMP ist unvollstaendig! \n";
  for (int pass = 0; pass < 2; ++pass) {
    const AreaRead read = ReadArea(area);
    ASSERT_TRUE(read.opened);
    EXPECT_EQ(read.entryConsole, (std::vector<std::string>{message, ""})) << pass;
  }
}

TEST(ReadFileEntry, StampAndSize) {
  struct Case {
    std::string lines;
    std::uint32_t stamp;
    std::uint32_t size;
  };
  const std::vector<Case> cases = {
      {"size 202574\ndate 1995-03-14\n", 0x1E6E0000u, 202574u},
      {"size 0\nstamp 0x1E6E1234\n", 0x1E6E1234u, 0u},
      {"size 2147483647\nstamp 0xFFFFFFFF\n", 0xFFFFFFFFu, 2147483647u},
      {"size 2147483648\ndosdate 0x0001\n", 0x00010000u, 2147483648u},
      {"size 4294967295\nstamp 0\n", 0u, 4294967295u},
      // Bytes 32, 33 and 38 to 63 play no part.
      {"size 7\nstamp 1\npoke 32 FF FF\npoke 38 FF*26\n", 1u, 7u},
  };
  for (const Case& c : cases) {
    testing::TempDir dir;
    const AreaRecord area = BuildArea(dir.path, "file F.ZIP\n" + c.lines);
    const AreaRead read = ReadArea(area);
    ASSERT_EQ(read.entries.size(), 1u) << c.lines;
    EXPECT_EQ(read.entries[0].record.name, "F.ZIP") << c.lines;
    EXPECT_EQ(read.entries[0].record.stamp, c.stamp) << c.lines;
    EXPECT_EQ(read.entries[0].record.size, c.size) << c.lines;
  }
}

TEST(OpenFileDatabase, PathsOfTheBoard) {
  struct Case {
    std::string what;
    std::string download;  // below the test folder
    std::string list;      // below the test folder, or as it stands when short
    std::string builtDat;  // where the board puts FILES.DAT
  };
  const std::vector<Case> cases = {
      {"download path with its separator", "files/util/", "", "files/util/FILES.DAT"},
      {"download path without separator", "files/util", "", "files/utilFILES.DAT"},
      {"list path", "files/util/", "lists/UTIL.BBS", "lists/UTIL.DAT"},
      {"list path without extension", "files/util/", "lists/UPLOAD", "lists/UPLDAT"},
  };
  for (const Case& c : cases) {
    testing::TempDir dir;
    const std::string root = dir.path.string() + "/";
    const std::string list = c.list.empty() ? "" : root + c.list;
    std::string description = "areafile AREA.DAT\narea X\ndesc Dateien\ndownload " + root +
                              c.download + "\n";
    if (!list.empty()) description += "listpath " + list + "\n";
    description += "file EINS.ZIP\ndesc Eins\n";
    ASSERT_EQ(board::BuildBoard(description, dir.path, kToday), "") << c.what;
    ASSERT_TRUE(fs::is_regular_file(root + c.builtDat)) << c.what;
    const AreaRead read = ReadArea(AreaRecord{"X", root + c.download, list, "Dateien"});
    EXPECT_TRUE(read.opened) << c.what << ": " << read.openConsole;
    ASSERT_EQ(read.entries.size(), 1u) << c.what;
    EXPECT_EQ(read.entries[0].description, "Eins") << c.what;
  }
}

TEST(OpenFileDatabase, AnnouncesTheAreaAndHoldsTwoFilesUntilClosed) {
  testing::TempDir dir;
  BuildArea(dir.path, "file A\n");
  const AreaRecord area{"DATEIEN", dir.path.string() + "/a/", "",
                        "Werkzeuge f\x81r DOS \xB0\xB1\xB2  "};
  const std::size_t before = OpenDescriptors();
  std::ostringstream console;
  std::optional<FileDatabase> database = OpenFileDatabase(area, console);
  ASSERT_TRUE(database);
  EXPECT_EQ(console.str(), "Bearbeite ... Werkzeuge f\x81r DOS \xB0\xB1\xB2  \n");
  EXPECT_EQ(OpenDescriptors(), before + 2);
  EXPECT_EQ(database->datPath, area.downloadPath + "FILES.DAT");
  EXPECT_EQ(database->dmpPath, area.downloadPath + "FILES.DMP");
  CloseFileDatabase(*database);
  EXPECT_EQ(OpenDescriptors(), before);
}

TEST(OpenFileDatabase, MissingFiles) {
  struct Case {
    std::string what;
    std::string lines;
    std::string folder;  // made where a database file is expected
    std::string missing;
  };
  const std::vector<Case> cases = {
      {"no FILES.DAT", "nodat\nfile A\n", "", "FILES.DAT"},
      {"no database at all", "nodatabase\n", "", "FILES.DAT"},
      {"no FILES.DMP", "nodmp\nfile A\n", "", "FILES.DMP"},
      {"folder for FILES.DAT", "nodatabase\n", "FILES.DAT", "FILES.DAT"},
      {"folder for FILES.DAT, FILES.DMP there", "nodat\nfile A\n", "FILES.DAT", "FILES.DAT"},
      {"folder for FILES.DMP", "nodmp\nfile A\n", "FILES.DMP", "FILES.DMP"},
  };
  for (const Case& c : cases) {
    testing::TempDir dir;
    const AreaRecord area = BuildArea(dir.path, c.lines);
    if (!c.folder.empty()) fs::create_directories(dir.path / "a" / c.folder);
    const std::size_t before = OpenDescriptors();
    std::ostringstream console;
    const std::optional<FileDatabase> database = OpenFileDatabase(area, console);
    EXPECT_FALSE(database) << c.what;
    // One message, no progress line, and neither file left open.
    EXPECT_EQ(console.str(), area.downloadPath + c.missing + " nicht gefunden! \n") << c.what;
    EXPECT_EQ(OpenDescriptors(), before) << c.what;
  }
}

TEST(OpenFileDatabase, MessageNamesTheWholePath) {
  testing::TempDir dir;
  const std::string download = dir.path.string() + "/" + std::string(300, 'p') + "\\";
  const std::string list = std::string(78, 'q') + "X";
  struct Case {
    AreaRecord area;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"A", download, "", "D"}, download + "FILES.DAT nicht gefunden! \n"},
      {{"A", "D:\\FILES", "", "D"}, "D:\\FILESFILES.DAT nicht gefunden! \n"},
      {{"A", "D:\\FILES\\", "D:\\LISTS\\UPLOAD", "D"}, "D:\\LISTS\\UPLDAT nicht gefunden! \n"},
      {{"A", download, list, "D"}, std::string(76, 'q') + "DAT nicht gefunden! \n"},
  };
  for (const Case& c : cases) {
    std::ostringstream console;
    EXPECT_FALSE(OpenFileDatabase(c.area, console));
    EXPECT_EQ(console.str(), c.message);
  }
}

}  // namespace
}  // namespace velkor
