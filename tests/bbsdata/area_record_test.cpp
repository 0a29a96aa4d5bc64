// The area file: how many records it has, the four texts of a record, and
// a record that cannot be read whole.
#include "bbsdata/area_record.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "board_builder/board_builder.h"
#include "support/test_support.h"
#include "text/input_file.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;

// A fixed day makes the boards independent of the day the tests run; the descriptions in this file
// set no dates of their own.
constexpr board::CalendarDay kToday{1995, 3, 14};

// Builds the board below `root`; its area file is AREA.DAT.
void Build(const std::string& description, const fs::path& root) {
  // BuildBoard gives an empty string on success, so a failure prints its message. ASSERT needs a
  // function returning void, and it leaves Build alone: the calling test goes on and relies on its
  // own checks.
  ASSERT_EQ(board::BuildBoard("areafile AREA.DAT\n" + description, root, kToday), "");
}

FileHandle OpenAreaFile(const fs::path& root) {
  // ASSERT cannot be used in a function that returns a value, so a failed open is recorded and the
  // empty handle is still returned. Callers have to test it before they call get().
  FileHandle file = OpenInputFile((root / "AREA.DAT").string());
  EXPECT_TRUE(file) << root;
  return file;
}

// Reads every record the way the walk does, stopping at the first that fails.
std::vector<AreaRecord> ReadAll(const fs::path& root) {
  FileHandle file = OpenAreaFile(root);
  std::vector<AreaRecord> areas;
  if (!file) return areas;
  // The count is taken once, before the first read. A record that fails later makes the result
  // shorter than the count, which is why the tests check the size before they index into it.
  const std::uint64_t count = CountAreaRecords(file.get());
  for (std::uint64_t index = 0; index < count; ++index) {
    // A fresh record per pass keeps texts of the previous area from showing up in this one.
    AreaRecord area;
    if (!ReadAreaRecord(file.get(), index, area)) break;
    areas.push_back(area);
  }
  return areas;
}

TEST(CountAreaRecords, WholeRecordsOnlyTrailingBytesIgnored) {
  struct Case {
    int areas;
    int tailBytes;
    std::uint64_t count;
  };
  // A record is 1120 bytes and the count is the file size divided by that, rounded down. One area
  // with 1119 bytes behind it is 2239 bytes and still one record, while a tail of 1120 bytes
  // without any area counts as one, whatever its bytes are.
  const std::vector<Case> cases = {
      {0, 0, 0}, {0, 1, 0},    {0, 1119, 0}, {1, 0, 1},
      {1, 1119, 1}, {2, 500, 2}, {3, 1, 3},  {0, 1120, 1},
  };
  for (const Case& c : cases) {
    testing::TempDir dir;
    std::string description;
    for (int i = 0; i < c.areas; ++i) {
      description += "area A" + std::to_string(i) + "\n  desc D\n  nodatabase\n";
    }
    if (c.tailBytes > 0) description += "areatail 41*" + std::to_string(c.tailBytes) + "\n";
    Build(description, dir.path);
    // Checks the built file first, so that a wrong size is not mistaken for a wrong count. Two
    // areas and a tail of 500 must give 2 * 1120 + 500 = 2740 bytes.
    ASSERT_EQ(fs::file_size(dir.path / "AREA.DAT"), std::uintmax_t(c.areas * 1120 + c.tailBytes));
    FileHandle file = OpenAreaFile(dir.path);
    ASSERT_TRUE(file);
    EXPECT_EQ(CountAreaRecords(file.get()), c.count) << c.areas << " areas, " << c.tailBytes;
  }
}

TEST(CountAreaRecords, NoLengthMeansNoRecords) {
  // A stream without a file behind it has no length to be had.
  char bytes[2 * 1120] = {};
  std::FILE* memory = fmemopen(bytes, sizeof bytes, "rb");
  ASSERT_NE(memory, nullptr);
  // The buffer is exactly two records long, so a count obtained by measuring the stream itself
  // would be 2; expected is 0.
  EXPECT_EQ(CountAreaRecords(memory), 0u);
  std::fclose(memory);
}

TEST(ReadAreaRecord, TheFourTexts) {
  testing::TempDir dir;
  Build("area Utilities\n"
        "  desc Werkzeuge für DOS ░▒▓\n"
        "  download D:\\FILES\\UTIL\\\n"
        "  listpath D:\\LISTS\\UTIL.BBS\n"
        "  nodatabase\n"
        "area Grün und Blau\n"
        "  desc \\x20 eingerückt \\x20\n"
        "  nodatabase\n"
        "area\n"
        "  nodatabase\n",
        dir.path);
  const std::vector<AreaRecord> areas = ReadAll(dir.path);
  ASSERT_EQ(areas.size(), 3u);
  EXPECT_EQ(areas[0].name, "Utilities");
  // The board description is written in UTF-8 and the record holds code page 437: ü becomes the
  // single byte 0x81, and the three shades become 0xB0 to 0xB2.
  EXPECT_EQ(areas[0].description, "Werkzeuge f\x81r DOS \xB0\xB1\xB2");
  EXPECT_EQ(areas[0].downloadPath, "D:\\FILES\\UTIL\\");
  EXPECT_EQ(areas[0].listPath, "D:\\LISTS\\UTIL.BBS");
  // Code page 437 bytes and blanks stay exactly as they stand.
  EXPECT_EQ(areas[1].name, "Gr\x81n und Blau");
  // Two blanks stand on either side, one from the \x20 and one typed plainly. The literal is split
  // after \x81 because the following c is a hex digit and would be drawn into the escape.
  EXPECT_EQ(areas[1].description, "  einger\x81" "ckt  ");
  EXPECT_EQ(areas[1].downloadPath, "");
  EXPECT_EQ(areas[1].listPath, "");
  // A NUL at a text's offset is an empty text.
  EXPECT_EQ(areas[2].name, "");
  EXPECT_EQ(areas[2].description, "");
}

TEST(ReadAreaRecord, TextWithoutNulIsItsWholeSpanAndNeverMore) {
  struct Case {
    std::string what;
    std::string lines;   // the area's settings
    AreaRecord expected;
  };
  // These lengths are the full spans of the fields. With 8 bytes in front, the name starts at 8,
  // the download path at 398, the list path at 638 and the description at 718, and 718 + 402 =
  // 1120 ends the record. With no NUL anywhere, a text that went on to the next one would swallow
  // its neighbour.
  const std::string name(390, 'N');
  const std::string download(240, 'D');
  const std::string list(80, 'L');
  const std::string desc(402, 'S');
  const std::vector<Case> cases = {
      {"every field full, no NUL anywhere",
       "  name* 390 N\n  download* 240 D\n  listpath* 80 L\n  desc* 402 S\n",
       {name, download, list, desc}},
      {"texts longer than their fields are cut by the builder",
       "  name* 500 N\n  download* 300 D\n  listpath* 99 L\n  desc* 600 S\n",
       {name, download, list, desc}},
      {"longest texts with their NUL",
       "  name* 389 N\n  download* 239 D\n  listpath* 79 L\n  desc* 401 S\n",
       {name.substr(1), download.substr(1), list.substr(1), desc.substr(1)}},
      {"a full name before an empty download path",
       "  name* 390 N\n  desc X\n", {name, "", "", "X"}},
      {"a full download path before an empty list path",
       "  name A\n  download* 240 D\n  desc X\n", {"A", download, "", "X"}},
      {"a full list path before a description",
       "  name A\n  listpath* 80 L\n  desc X\n", {"A", "", list, "X"}},
  };
  for (const Case& c : cases) {
    testing::TempDir dir;
    // The record after it starts with bytes that must not be taken either.
    Build("area\n" + c.lines + "  nodatabase\narea\n  poke 0 \"ZZZZZZZZZZ\"\n  nodatabase\n",
          dir.path);
    const std::vector<AreaRecord> areas = ReadAll(dir.path);
    ASSERT_EQ(areas.size(), 2u) << c.what;
    EXPECT_EQ(areas[0].name, c.expected.name) << c.what;
    EXPECT_EQ(areas[0].downloadPath, c.expected.downloadPath) << c.what;
    EXPECT_EQ(areas[0].listPath, c.expected.listPath) << c.what;
    EXPECT_EQ(areas[0].description, c.expected.description) << c.what;
    // The ten Z cover bytes 0 to 9 of the second record and the name starts at byte 8, so exactly
    // two of them belong to it. A description of the first record that ran past its span would
    // have picked up these Z as well.
    EXPECT_EQ(areas[1].name, "ZZ") << c.what;
  }
}

TEST(ReadAreaRecord, BytesOutsideTheTextsAreNotRead) {
  struct Case {
    std::string what;
    std::string lines;
    AreaRecord expected;
  };
  const std::vector<Case> cases = {
      {"bytes 0 to 7 before an empty name", "  poke 0 FF*8\n  desc X\n", {"", "", "", "X"}},
      {"bytes 0 to 7 before a name", "  name UTIL\n  poke 0 \"ABCDEFGH\"\n  desc X\n",
       {"UTIL", "", "", "X"}},
      {"bytes after each text's NUL",
       "  name AB\n  download C:\\\n  listpath L\n  desc Text\n"
       "  poke 11 \"after name\"\n  poke 402 \"after path\"\n"
       "  poke 640 \"after list\"\n  poke 723 \"after desc\"\n",
       {"AB", "C:\\", "L", "Text"}},
      {"the last byte of every span set, texts short",
       "  name A\n  download B\n  listpath C\n  desc D\n"
       "  poke 397 41\n  poke 637 42\n  poke 717 43\n  poke 1119 44\n",
       {"A", "B", "C", "D"}},
  };
  for (const Case& c : cases) {
    testing::TempDir dir;
    Build("area\n" + c.lines + "  nodatabase\n", dir.path);
    const std::vector<AreaRecord> areas = ReadAll(dir.path);
    ASSERT_EQ(areas.size(), 1u) << c.what;
    EXPECT_EQ(areas[0].name, c.expected.name) << c.what;
    EXPECT_EQ(areas[0].downloadPath, c.expected.downloadPath) << c.what;
    EXPECT_EQ(areas[0].listPath, c.expected.listPath) << c.what;
    EXPECT_EQ(areas[0].description, c.expected.description) << c.what;
  }
}

TEST(ReadAreaRecord, RecordThatCannotBeReadWholeIsNotUsed) {
  testing::TempDir dir;
  Build("area FIRST\n  desc Eins\n  nodatabase\n"
        "area SECOND\n  desc Zwei\n  nodatabase\n",
        dir.path);
  FileHandle file = OpenAreaFile(dir.path);
  ASSERT_TRUE(file);
  ASSERT_EQ(CountAreaRecords(file.get()), 2u);

  // The file shrinks to one and a half records after it was counted.
  fs::resize_file(dir.path / "AREA.DAT", 1120 + 500);
  AreaRecord area;
  // Record 0 covers bytes 0 to 1119 and is still whole. Record 1 needs bytes 1120 to 2239, of
  // which 500 are left.
  ASSERT_TRUE(ReadAreaRecord(file.get(), 0, area));
  EXPECT_EQ(area.name, "FIRST");
  EXPECT_FALSE(ReadAreaRecord(file.get(), 1, area));
  // A failed read must leave the caller's record as it was: still the first area, with nothing of
  // the half record mixed in.
  EXPECT_EQ(area.name, "FIRST");
  EXPECT_EQ(area.description, "Eins");
  EXPECT_FALSE(ReadAreaRecord(file.get(), 2, area));
  // The offset would be 1.12 * 10^15, far beyond 32 bits. The read has to fail there and not wrap
  // round to a record that exists.
  EXPECT_FALSE(ReadAreaRecord(file.get(), 1'000'000'000'000ull, area));

  fs::resize_file(dir.path / "AREA.DAT", 0);
  // Record 0 was read successfully above, yet it must fail now that the file is empty: the answer
  // follows the file as it is at the time of the call.
  EXPECT_FALSE(ReadAreaRecord(file.get(), 0, area));
  EXPECT_EQ(area.name, "FIRST");
}

}  // namespace
}  // namespace velkor
