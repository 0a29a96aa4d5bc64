/*
 * Builds boards from small text descriptions and compares the binary files that come out with
 * bytes put together here. Calendar, code page 437 and value parsing are checked on their own
 * first, then whole builds through BuildBoard, then the command line and the built program.
 * Helpers assemble the expected little-endian numbers, fixed-size records and length-prefixed
 * descriptions. The fixture owns a temporary root that Build empties before it builds, so results
 * must be read before the next call. The day of the build is passed in, which keeps packed dates
 * the same from run to run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board_builder/board_builder.h"
#include "board_builder/calendar.h"
#include "board_builder/cp437_text.h"
#include "board_builder/mkboard_run.h"
#include "board_builder/value_parsing.h"

namespace velkor::board {
namespace {

namespace fs = std::filesystem;

// Packs to 0x1E6E, the date seen in many expected stamps: 15 years after 1980 shifted by 9, month
// 3 shifted by 5, plus day 14, which is 7680 + 96 + 14 = 7790.
constexpr CalendarDay kToday{1995, 3, 14};

// Takes int because a braced 0xFF would be refused as a narrowing conversion where char is signed.
std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int value : values) bytes += static_cast<char>(value);
  return bytes;
}

// Low byte first, and bits above the sixteenth are dropped: 0x1E6E gives 6E 1E.
std::string Le16(unsigned value) { return Bytes({int(value & 0xFF), int(value >> 8 & 0xFF)}); }

// The low half goes first too, so 0x1E6E0000 becomes 00 00 6E 1E.
std::string Le32(std::uint32_t value) {
  return Le16(value & 0xFFFF) + Le16(value >> 16);
}

// Uses the converter under test, whose table the Cp437TextTest cases pin separately. A failed
// conversion marks the test as failed but still returns the bytes gathered so far.
std::string Cp437(std::string_view utf8) {
  std::string bytes;
  EXPECT_EQ(AppendCp437Text(utf8, bytes), "") << utf8;
  return bytes;
}

// A record of zero bytes with each piece placed at its offset.
struct Piece {
  // Counted from the start of the record; past its end, string::replace would throw.
  std::size_t offset;
  std::string bytes;
};

// Pieces go in by their order in the list, so a later one overwrites an earlier one where they
// overlap. A piece that runs past the end makes the string longer than `size`, and the comparison
// then fails.
std::string Record(std::size_t size, const std::vector<Piece>& pieces) {
  std::string record(size, '\0');
  for (const Piece& piece : pieces) record.replace(piece.offset, piece.bytes.size(), piece.bytes);
  return record;
}

// Name at 0, stamp at 28, size at 34, the rest zero. A name of 28 bytes fills its field up to the
// stamp and has no zero byte after it.
std::string FileRecord(const std::string& name, std::uint32_t stamp, std::uint32_t size) {
  return Record(64, {{0, name}, {28, Le32(stamp)}, {34, Le32(size)}});
}

// The length counts the closing zero byte: "Hallo" becomes 06 00, the five letters and 00. The sum
// must stay within 65535, as Le16 would cut it.
std::string DmpEntry(const std::string& text) {
  return Le16(static_cast<unsigned>(text.size() + 1)) + text + '\0';
}

// A missing file fails the test without stopping it, and the result is then an empty string.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test its own root folder and removes it afterwards. Build returns the builder's error
// text, where an empty string means success.
class BoardBuilderTest : public ::testing::Test {
 protected:
  // The random suffix keeps test processes that run at the same time out of each other's folders.
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("velkor_board_test_" + std::to_string(std::random_device{}()));
    fs::create_directories(root_);
  }
  // The error_code overload is used so that a failed removal does not throw out of the teardown.
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  // Each case of a table starts from an empty root.
  std::string Build(std::string_view description, CalendarDay today = kToday) {
    // Without this, files of an earlier case would show up in WrittenFiles, and a case expecting
    // no output could fail because of its predecessor.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
    fs::create_directories(root_);
    return BuildBoard(description, root_, today);
  }
  std::string Read(const std::string& relative) { return ReadBytes(root_ / relative); }
  // Lists paths relative to the root, so expectations do not depend on its random name. Folders
  // are left out, so an empty folder made by a build goes unnoticed here.
  std::set<std::string> WrittenFiles() {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root_)) {
      if (entry.is_regular_file()) files.insert(entry.path().lexically_relative(root_).string());
    }
    return files;
  }

  fs::path root_;
};

// The year after 1980 takes the top 7 bits, the month 4, the day 5. For 2107-12-31 that is 127, 12
// and 31, or 0xFF9F. The last case shows that the function packs without checking: month 13 and
// day 0 give 0x1FA0.
TEST(CalendarTest, PacksDosDates) {
  struct Case {
    int year, month, day;
    std::uint16_t packed;
  };
  const std::vector<Case> cases = {
      {1980, 1, 1, 0x0021},  {1995, 3, 14, 0x1E6E}, {2000, 1, 1, 0x2821},
      {2107, 12, 31, 0xFF9F}, {1995, 13, 0, 0x1FA0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PackDosDate(c.year, c.month, c.day), c.packed) << c.year << "-" << c.month;
  }
}

// Covers month and year ends in both directions, days on either side of 1970, and the century
// rule: 2000 has a 29 February, 1900 has none. Adding 365 to 1995-03-14 gives 1996-03-13 because a
// leap day lies between.
TEST(CalendarTest, AddsCalendarDays) {
  struct Case {
    CalendarDay from;
    int days;
    CalendarDay to;
  };
  const std::vector<Case> cases = {
      {{1995, 3, 14}, -3, {1995, 3, 11}},  {{1995, 3, 1}, -1, {1995, 2, 28}},
      {{2000, 3, 1}, -1, {2000, 2, 29}},   {{1900, 3, 1}, -1, {1900, 2, 28}},
      {{2024, 2, 28}, 1, {2024, 2, 29}},   {{1994, 12, 31}, 1, {1995, 1, 1}},
      {{1995, 1, 2}, -3, {1994, 12, 30}},  {{1970, 1, 1}, 0, {1970, 1, 1}},
      {{1995, 3, 14}, 365, {1996, 3, 13}}, {{1969, 12, 31}, 1, {1970, 1, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AddDays(c.from, c.days), c.to) << c.from.year << "-" << c.from.month << " " << c.days;
  }
}

// A day has 86400 seconds, so 86399 is still 1 January and 86400 is the 2nd. The last accepted
// second ends the year 9999. Empty text, signs, letters and numbers too large to hold give no day
// instead of a partly read one.
TEST(CalendarTest, TakesUtcDayOfEpochSeconds) {
  struct Case {
    const char* digits;
    std::optional<CalendarDay> day;
  };
  const std::vector<Case> cases = {
      {"0", CalendarDay{1970, 1, 1}},
      {"86399", CalendarDay{1970, 1, 1}},
      {"86400", CalendarDay{1970, 1, 2}},
      {"795139200", CalendarDay{1995, 3, 14}},
      {"951782400", CalendarDay{2000, 2, 29}},
      {"253402300799", CalendarDay{9999, 12, 31}},
      {"253402300800", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"12a", std::nullopt},
      {"-5", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(UtcDayOfEpochSeconds(c.digits), c.day) << c.digits;
}

// An escape is a lower-case \x with two hex digits, or a doubled backslash. Any other backslash
// stays as written, so DOS paths need no doubling, even at their end. In the last case the doubled
// backslash is taken first, which leaves x41 as plain text.
TEST(Cp437TextTest, ConvertsCharactersAndEscapes) {
  struct Case {
    const char* value;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"Files 1-9", "Files 1-9"},
      {"äöüÄÖÜß", Bytes({0x84, 0x94, 0x81, 0x8E, 0x99, 0x9A, 0xE1})},
      {"░▒▓█▄▌▐▀■", Bytes({0xB0, 0xB1, 0xB2, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0xFE})},
      {"┌─┬┐│├┼┤└┴┘", Bytes({0xDA, 0xC4, 0xC2, 0xBF, 0xB3, 0xC3, 0xC5, 0xB4, 0xC0, 0xC1, 0xD9})},
      {"╔═╦╗║╠╬╣╚╩╝", Bytes({0xC9, 0xCD, 0xCB, 0xBB, 0xBA, 0xCC, 0xCE, 0xB9, 0xC8, 0xCA, 0xBC})},
      {"╒╕╘╛╓╖╙╜╞╡╟╢╤╧╥╨╪╫", Bytes({0xD5, 0xB8, 0xD4, 0xBE, 0xD6, 0xB7, 0xD3, 0xBD, 0xC6, 0xB5,
                                    0xC7, 0xB6, 0xD1, 0xCF, 0xD2, 0xD0, 0xD8, 0xD7})},
      {"☺→⌂\u00A0", Bytes({0x01, 0x1A, 0x7F, 0xFF})},
      {"\\x41\\x00\\xfF", Bytes({0x41, 0x00, 0xFF})},
      {"a\\\\b", "a\\b"},
      {"D:\\FILES\\UPLOAD\\", "D:\\FILES\\UPLOAD\\"},
      {"C:\\XE\\x4", "C:\\XE\\x4"},
      {"\\xZ1", "\\xZ1"},
      {"C:\\\\x41", "C:\\x41"},
  };
  for (const Case& c : cases) {
    std::string bytes;
    EXPECT_EQ(AppendCp437Text(c.value, bytes), "") << c.value;
    EXPECT_EQ(bytes, c.bytes) << c.value;
  }
}

TEST(Cp437TextTest, CoversTheUpperHalf) {
  // Eight rows of sixteen characters, in byte order from 0x80 to 0xFF. Moving a character shifts
  // its expected byte.
  const std::vector<std::string> rows = {
      "ÇüéâäàåçêëèïîìÄÅ", "ÉæÆôöòûùÿÖÜ¢£¥₧ƒ", "áíóúñÑªº¿⌐¬½¼¡«»", "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐",
      "└┴┬├─┼╞╟╚╔╩╦╠═╬╧", "╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀", "αßΓπΣσµτΦΘΩδ∞φε∩", "≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0",
  };
  std::string expected;
  for (int byte = 0x80; byte <= 0xFF; ++byte) expected += static_cast<char>(byte);
  std::string all;
  for (const std::string& row : rows) all += row;
  EXPECT_EQ(Cp437(all), expected);
}

// Positions in the messages count bytes from 1, so a cut-off sequence after "ab" is reported at
// byte 3. A sequence that is overlong or encodes a surrogate is reported at its first byte.
TEST(Cp437TextTest, RejectsWhatItCannotConvert) {
  struct Case {
    const char* value;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"5 €", "character U+20AC has no code page 437 byte"},
      {"ab\xC3", "text is not valid UTF-8 at byte 3"},
      {"\xC0\x80", "text is not valid UTF-8 at byte 1"},
      {"\xED\xA0\x80", "text is not valid UTF-8 at byte 1"},
      {"\x80", "text is not valid UTF-8 at byte 1"},
  };
  for (const Case& c : cases) {
    std::string bytes;
    EXPECT_EQ(AppendCp437Text(c.value, bytes), c.error) << c.value;
  }
}

// An item is two hex digits or quoted text, optionally followed by * and a count. Quoted text goes
// through the code page 437 conversion with its escapes, which is how a quote character gets
// inside: \x22. A count of 0 is allowed and adds nothing.
TEST(ValueParsingTest, ReadsByteLists) {
  struct Case {
    const char* list;
    std::string bytes;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"", "", ""},
      {"00 ff 7F", Bytes({0x00, 0xFF, 0x7F}), ""},
      {"00*3  41", Bytes({0, 0, 0, 0x41}), ""},
      {"\"AB\"*2 0A", "ABAB\n", ""},
      {"\"ä \\x22\"", Bytes({0x84, 0x20, 0x22}), ""},
      {"00*0", "", ""},
      {"0", "", "byte '0' is not two hex digits"},
      {"000", "", "byte '000' is not two hex digits"},
      {"zz", "", "byte 'zz' is not two hex digits"},
      {"\"open", "", "quoted text has no closing quote"},
      {"00*", "", "'*' needs a repeat count"},
      {"00*x", "", "repeat count 'x' is not a number from 0 to 1000000"},
      {"\"a\"b", "", "byte list item must end before 'b'"},
  };
  for (const Case& c : cases) {
    std::string bytes;
    EXPECT_EQ(AppendByteList(c.list, bytes), c.error) << c.list;
    // After an error the output is left unchecked, so callers cannot count on its content.
    if (c.error.empty()) {
      EXPECT_EQ(bytes, c.bytes) << c.list;
    }
  }
}

// The four text fields lie back to back: name at 8 for 390 bytes, download path at 398 for 240,
// list path at 638 for 80, description at 718 for 402, ending at 1120. Text that is too long is
// cut at its field's width, so 600 N still leave the D at 398 intact. A full field has no zero
// byte to end it.
TEST_F(BoardBuilderTest, WritesAreaRecords) {
  const std::string n389(389, 'N');
  const std::string n390(390, 'N');
  struct Case {
    const char* description;
    std::vector<Piece> pieces;
  };
  const std::vector<Case> cases = {
      {"area Utilities\ndesc Werkzeuge\ndownload files/util/\nlistpath lists/UTIL.BBS\n",
       {{8, "Utilities"}, {398, "files/util/"}, {638, "lists/UTIL.BBS"}, {718, "Werkzeuge"}}},
      {"area Bücher ░\ndesc Grüße", {{8, Cp437("Bücher ░")}, {718, Cp437("Grüße")}}},
      {"area\nname* 389 N", {{8, n389}}},
      {"area\nname* 390 N\ndownload D", {{8, n390}, {398, "D"}}},
      {"area\nname* 600 N\ndownload D", {{8, n390}, {398, "D"}}},
      {"area\ndownload* 240 P\nlistpath L", {{398, std::string(240, 'P')}, {638, "L"}}},
      {"area\nlistpath* 90 L\ndesc D", {{638, std::string(80, 'L')}, {718, "D"}}},
      {"area\ndesc* 500 D", {{718, std::string(402, 'D')}}},
      {"area\nname* 3 ab\nname+ c\\x00d", {{8, Bytes({'a', 'b', 'a', 'b', 'a', 'b', 'c', 0, 'd'})}}},
      {"area  spaced  \ndesc \\x20lead", {{8, "spaced"}, {718, " lead"}}},
      {"area ABC\npoke 0 01 02 03 04 05 06 07 08\npoke 9 00\npoke 1119 FF",
       {{0, Bytes({1, 2, 3, 4, 5, 6, 7, 8})}, {8, Bytes({'A', 0, 'C'})}, {1119, Bytes({0xFF})}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    // With nodatabase the long and odd paths of these records are stored but not used to create
    // database files.
    ASSERT_EQ(Build(std::string(c.description) + "\nnodatabase\n"), "");
    EXPECT_EQ(Read("AREA.DAT"), Record(1120, c.pieces));
  }
}

// The area file is written even when there are no areas, then simply empty. Bytes from areatail
// lines are collected in order and follow the last record, wherever the lines stand. CRLF line
// ends, a leading byte order mark and spaces around a value are accepted.
TEST_F(BoardBuilderTest, WritesAreaFileWithTrailingBytes) {
  struct Case {
    const char* description;
    const char* path;
    std::string bytes;
  };
  const std::string a = Record(1120, {{8, "A"}});
  const std::string b = Record(1120, {{8, "B"}});
  const std::vector<Case> cases = {
      {"# no areas at all\n", "AREA.DAT", ""},
      {"area A\nnodatabase\narea B\nnodatabase\n", "AREA.DAT", a + b},
      {"areatail 00*5 FF\narea A\nnodatabase\nareatail 41", "AREA.DAT",
       a + Bytes({0, 0, 0, 0, 0, 0xFF, 0x41})},
      {"areafile boards/main/AREA.DAT\r\narea B\r\nnodatabase\r\n", "boards/main/AREA.DAT", b},
      {"\xEF\xBB\xBF  areafile   X.DAT  \n", "X.DAT", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    ASSERT_EQ(Build(c.description), "");
    EXPECT_EQ(Read(c.path), c.bytes);
    EXPECT_EQ(WrittenFiles(), std::set<std::string>{c.path});
  }
}

// A list path of two or more characters wins: its last three are replaced, so lists/UPLOAD becomes
// lists/UPLDAT even without a dot. Otherwise FILES.DAT and FILES.DMP are appended to the download
// path as it stands, with no slash added. Backslashes are ordinary characters of a file name here,
// not separators.
TEST_F(BoardBuilderTest, DerivesDatabasePaths) {
  struct Case {
    const char* area;
    const char* dat;
    const char* dmp;
  };
  const std::vector<Case> cases = {
      {"download files/util/", "files/util/FILES.DAT", "files/util/FILES.DMP"},
      {"download files/util", "files/utilFILES.DAT", "files/utilFILES.DMP"},
      {"download files/util/\nlistpath L", "files/util/FILES.DAT", "files/util/FILES.DMP"},
      {"download files/util/\nlistpath lists/UTIL.BBS", "lists/UTIL.DAT", "lists/UTIL.DMP"},
      {"listpath lists/UPLOAD", "lists/UPLDAT", "lists/UPLDMP"},
      {"listpath ab", "DAT", "DMP"},
      {"listpath abc", "DAT", "DMP"},
      {"download", "FILES.DAT", "FILES.DMP"},
      {"download D:\\FILES\\UPLOAD\\", "D:\\FILES\\UPLOAD\\FILES.DAT",
       "D:\\FILES\\UPLOAD\\FILES.DMP"},
      // The record's bytes count, pokes included.
      {"download up/\nlistpath lists/A.BBS\npoke 638 00", "up/FILES.DAT", "up/FILES.DMP"},
      {"download* 300 d", "ddd", "ddd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area);
    ASSERT_EQ(Build(std::string("area A\n") + c.area + "\nfile F\n"), "");
    std::string dat = c.dat, dmp = c.dmp;
    // "ddd" stands for the long case: the field keeps 240 of the 300 letters, and the path is
    // taken from that cut text. With FILES.DAT the name has 249 characters, within the usual limit
    // of 255.
    if (dat == "ddd") {
      dat = std::string(240, 'd') + "FILES.DAT";
      dmp = std::string(240, 'd') + "FILES.DMP";
    }
    EXPECT_EQ(WrittenFiles(), (std::set<std::string>{"AREA.DAT", dat, dmp}));
  }
}

// The packed date fills the upper half of the stamp and the lower half stays 0, while a stamp line
// sets all 32 bits. When several lines set the date, the last one counts. Without one, the day of
// the build is used. Names are cut at 28 bytes, so they do not run into the stamp.
TEST_F(BoardBuilderTest, WritesFileRecords) {
  const std::string n27(27, 'n');
  const std::string n28(28, 'n');
  struct Case {
    const char* files;
    CalendarDay today;
    std::string dat;
  };
  const std::vector<Case> cases = {
      {"file PACKER20.EXE\nsize 202574\ndate 1995-03-14", kToday,
       FileRecord("PACKER20.EXE", 0x1E6E0000, 202574)},
      {"file\nname* 27 n", kToday, FileRecord(n27, 0x1E6E0000, 0)},
      {"file\nname* 28 n", kToday, FileRecord(n28, 0x1E6E0000, 0)},
      {"file\nname* 40 n\nsize 7", kToday, FileRecord(n28, 0x1E6E0000, 7)},
      {"file BIG\nsize 4294967295", kToday, FileRecord("BIG", 0x1E6E0000, 0xFFFFFFFF)},
      {"file BIG\nsize 0x80000000", kToday, FileRecord("BIG", 0x1E6E0000, 0x80000000)},
      {"file A\ndate today", kToday, FileRecord("A", 0x1E6E0000, 0)},
      {"file A\ndate today-3", kToday, FileRecord("A", 0x1E6B0000, 0)},
      {"file A\ndate today+2", kToday, FileRecord("A", 0x1E700000, 0)},
      {"file A\ndate today-14", kToday, FileRecord("A", 0x1E5C0000, 0)},
      {"file A\ndate today-1", {2000, 3, 1}, FileRecord("A", 0x285D0000, 0)},
      {"file A\ndate today-3", {1995, 1, 2}, FileRecord("A", 0x1D9E0000, 0)},
      {"file A", {2000, 1, 1}, FileRecord("A", 0x28210000, 0)},
      {"file A\ndate 1980-01-01", kToday, FileRecord("A", 0x00210000, 0)},
      {"file A\ndate 2107-12-31", kToday, FileRecord("A", 0xFF9F0000, 0)},
      {"file A\nstamp 0x1E6E1234", kToday, FileRecord("A", 0x1E6E1234, 0)},
      {"file A\ndosdate 0x2821", kToday, FileRecord("A", 0x28210000, 0)},
      {"file A\ndate 1999-01-01\ndosdate 0", kToday, FileRecord("A", 0, 0)},
      {"file A\npoke 32 AA BB\npoke 63 CC", kToday,
       Record(64, {{0, "A"}, {28, Le32(0x1E6E0000)}, {32, Bytes({0xAA, 0xBB})}, {63, "\xCC"}})},
      {"file A\ncopies 3\nfile B\nsize 1", kToday,
       FileRecord("A", 0x1E6E0000, 0) + FileRecord("A", 0x1E6E0000, 0) +
           FileRecord("A", 0x1E6E0000, 0) + FileRecord("B", 0x1E6E0000, 1)},
      {"file A\ncopies 0", kToday, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.files);
    // The build day comes from the case, so today-1 on 2000-03-01 must reach the leap day: 0x285D
    // is 20, 2 and 29.
    ASSERT_EQ(Build(std::string("area Area\ndownload up/\n") + c.files, c.today), "");
    EXPECT_EQ(Read("up/FILES.DAT"), c.dat);
  }
}

// The file starts with three bytes, zero unless dmphead sets them, followed by one entry for each
// file, even one without a description. rawdesc writes its length as given, whether or not it
// matches the bytes that follow. dmpcut limits the finished file: 4 keeps the head and one byte of
// the first length, and a limit beyond the end changes nothing.
TEST_F(BoardBuilderTest, WritesDescriptions) {
  const std::string head(3, '\0');
  // Matches desc* 100 with ten digits: 1000 bytes of text, hence a stored length of 1001 with the
  // zero byte.
  const std::string digits1000 = [] {
    std::string text;
    for (int i = 0; i < 100; ++i) text += "0123456789";
    return text;
  }();
  struct Case {
    const char* lines;
    std::string dmp;
  };
  const std::vector<Case> cases = {
      {"", head},
      {"file A\ndesc Hallo", head + DmpEntry("Hallo")},
      {"file A", head + DmpEntry("")},
      {"file A\ndesc Grüße ░", head + Le16(8) + Cp437("Grüße ░") + '\0'},
      {"dmphead 01 02 03\nfile A\ndesc x", Bytes({1, 2, 3}) + DmpEntry("x")},
      {"file A\nrawdesc 0", head + Le16(0)},
      {"file A\nrawdesc 3 \"ABC\"", head + Le16(3) + "ABC"},
      {"file A\nrawdesc 6 \"AB\" 00 \"XYZ\"", head + Le16(6) + "AB" + '\0' + "XYZ"},
      {"file A\nrawdesc 65535 \"AB\"", head + Bytes({0xFF, 0xFF}) + "AB"},
      {"file A\nrawdesc 100\nfile B\ndesc b", head + Le16(100) + DmpEntry("b")},
      {"file A\ndesc* 100 0123456789", head + Le16(1001) + digits1000 + '\0'},
      {"file A\ndesc* 2 ab\ndesc+ c\ndesc+ \\x20d", head + DmpEntry("ababc d")},
      {"dmpcut 4\nfile A\ndesc Hallo", head + Le16(6).substr(0, 1)},
      {"dmpcut 1000\nfile A\ndesc Hallo", head + DmpEntry("Hallo")},
      {"dmpcut 0\nfile A", ""},
      {"file A\ndesc a\ncopies 2\nfile B\ndesc b",
       head + DmpEntry("a") + DmpEntry("a") + DmpEntry("b")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    ASSERT_EQ(Build(std::string("area Area\ndownload up/\n") + c.lines), "");
    EXPECT_EQ(Read("up/FILES.DMP"), c.dmp);
  }
}

// 6553 times ten digits plus four make 65534 bytes; with the closing zero that is 65535, the
// largest length two bytes can hold.
TEST_F(BoardBuilderTest, WritesLongestDescription) {
  ASSERT_EQ(Build("area A\nfile F\ndesc* 6553 0123456789\ndesc+ 1234"), "");
  const std::string dmp = Read("FILES.DMP");
  // Stops here on a wrong size, since the substr calls below need the full length.
  ASSERT_EQ(dmp.size(), 3u + 2u + 65535u);
  EXPECT_EQ(dmp.substr(3, 2), Bytes({0xFF, 0xFF}));
  EXPECT_EQ(dmp.substr(dmp.size() - 5), std::string("1234") + '\0');
}

// The area record is written in all cases. nodatabase has the same effect as nodat and nodmp
// together.
TEST_F(BoardBuilderTest, LeavesOutDatabaseFilesOnRequest) {
  struct Case {
    const char* switches;
    std::set<std::string> files;
  };
  const std::vector<Case> cases = {
      {"", {"AREA.DAT", "up/FILES.DAT", "up/FILES.DMP"}},
      {"nodat", {"AREA.DAT", "up/FILES.DMP"}},
      {"nodmp", {"AREA.DAT", "up/FILES.DAT"}},
      {"nodat\nnodmp", {"AREA.DAT"}},
      {"nodatabase", {"AREA.DAT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.switches);
    ASSERT_EQ(Build(std::string("area A\ndownload up/\n") + c.switches + "\nfile F\n"), "");
    EXPECT_EQ(WrittenFiles(), c.files);
  }
}

// ondisk creates an empty file under the given name, or under the file's own name if it has no
// value. Files without ondisk appear in the database only. The download path is again a plain
// prefix, so d- and x.txt give d-x.txt, and nodatabase does not suppress these files.
TEST_F(BoardBuilderTest, PutsFilesOnDisk) {
  ASSERT_EQ(Build("area A\ndownload up/\nfile KLEIN.ZIP\nondisk klein.zip\nfile B.ZIP\nondisk\n"
                  "file FEHLT.ZIP\narea B\ndownload d-\nnodatabase\nfile X\nondisk x.txt\n"),
            "");
  EXPECT_EQ(WrittenFiles(), (std::set<std::string>{"AREA.DAT", "up/FILES.DAT", "up/FILES.DMP",
                                                   "up/klein.zip", "up/B.ZIP", "d-x.txt"}));
  EXPECT_EQ(Read("up/klein.zip"), "");
  // The name must stay a single path component, so that the file lands directly behind the
  // download prefix.
  for (const char* bad : {"ondisk a/b", "ondisk ..", "ondisk ."}) {
    EXPECT_EQ(Build(std::string("area A\ndownload up/\nfile F\n") + bad),
              "line 4: ondisk needs a file name without '/'")
        << bad;
  }
  // Files on disk share the duplicate check with the database files. The message names the line of
  // the file and the line of the area that claimed the path first.
  EXPECT_EQ(Build("area A\ndownload up/\nfile F\nondisk FILES.DAT"),
            "line 3: " + (root_ / "up/FILES.DAT").string() + " is also written for line 1");
}

// The tail adds 10 bytes after two whole records, so the file length is no longer a multiple of
// 64.
TEST_F(BoardBuilderTest, AppendsPartialRecordToFilesDat) {
  ASSERT_EQ(Build("area A\ndownload up/\ndattail 00*8 \"ab\"\nfile F\nfile G\n"), "");
  EXPECT_EQ(Read("up/FILES.DAT"), FileRecord("F", 0x1E6E0000, 0) +
                                      FileRecord("G", 0x1E6E0000, 0) + std::string(8, '\0') +
                                      "ab");
}

// Messages carry the number of the line at fault, with blank and comment lines counted. Path
// clashes show up once the paths are known, so they name the area line and not the download line.
// Paths are compared after normalizing, which makes x/ and x/./ the same target.
TEST_F(BoardBuilderTest, ReportsErrorsWithTheirLine) {
  struct Case {
    std::string description;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"bogus 1", "line 1: unknown keyword 'bogus'"},
      {"# comment\n\nname X", "line 3: 'name' must follow an area line"},
      {"area A\nsize 5", "line 2: 'size' belongs to a file; start one with a file line"},
      {"area A\nfile F\ndownload x/",
       "line 3: 'download' belongs to the area; put it before the area's first file"},
      {"area A\nfile F\nsize 4294967296",
       "line 3: value '4294967296' is not a number from 0 to 4294967295"},
      {"area A\nfile F\nsize -1", "line 3: value '-1' is not a number from 0 to 4294967295"},
      {"area A\nfile F\ndate 1995-02-29", "line 3: date '1995-02-29' is no day of the calendar"},
      {"area A\nfile F\ndate 1979-12-31",
       "line 3: date 1979-12-31 lies outside 1980 to 2107; use dosdate or stamp"},
      {"area A\nfile F\ndate today-6000",
       "line 3: date 1978-10-09 lies outside 1980 to 2107; use dosdate or stamp"},
      {"area A\nfile F\ndate today+x", "line 3: date 'today+x' is not today, today+N or today-N"},
      {"area A\nfile F\ndate 95-03-14",
       "line 3: date '95-03-14' is not YYYY-MM-DD, today, today+N or today-N"},
      {"area A\nfile F\ndosdate 0x10000", "line 3: value '0x10000' is not a number from 0 to 65535"},
      {"area A\ndesc Preis 5 €", "line 2: character U+20AC has no code page 437 byte"},
      {"area A\npoke 1120 00", "line 2: poke offset '1120' is not a number from 0 to 1119"},
      {"area A\npoke 1119 00 00", "line 2: poke runs past the record's 1120 bytes"},
      {"area A\nfile F\npoke 63 00 00", "line 3: poke runs past the record's 64 bytes"},
      {"area A\nfile F\ndesc x\nrawdesc 1 00", "line 4: a file has either desc or rawdesc, not both"},
      {"area A\nfile F\nrawdesc 65536",
       "line 3: rawdesc length: value '65536' is not a number from 0 to 65535"},
      {"area A\nfile F\nrawdesc 1 0", "line 3: byte '0' is not two hex digits"},
      {"area A\ndmphead 00 00", "line 2: dmphead needs exactly 3 bytes"},
      {"area A\nnodat yes", "line 2: this keyword takes no value"},
      {"area A\nname- x", "line 2: unknown keyword 'name-'"},
      {"area A\npoke+ 0 00", "line 2: 'poke+' is no area keyword"},
      {"areafile a\nareafile b", "line 2: areafile is given twice"},
      {"areafile", "line 1: areafile needs a path"},
      {"area A\nfile F\ndesc* 6554 0123456789",
       "line 3: description is longer than 65534 bytes; use rawdesc"},
      {"area A\nfile F\ncopies 1000001", "line 3: value '1000001' is not a number from 0 to 1000000"},
      {"area A\nname* x A", "line 2: repeat count 'x' is not a number from 0 to 1000000"},
      {"area A\nname* 1000000 AB", "line 2: text is longer than 1048576 bytes"},
      {"area A\nfile F\nname \xC3", "line 3: text is not valid UTF-8 at byte 1"},
      {"area A\ndownload x/\narea B\ndownload x/",
       "line 3: " + (root_ / "x/FILES.DAT").string() + " is also written for line 1"},
      {"area A\nlistpath AREA.BBS", "line 1: " + (root_ / "AREA.DAT").string() +
                                        " is also the area file"},
      {"areafile x/FILES.DAT\narea A\ndownload x/",
       "line 2: " + (root_ / "x/FILES.DAT").string() + " is also written for line 1"},
      {"area A\ndownload x/\narea B\ndownload x/./",
       "line 3: " + (root_ / "x/FILES.DAT").string() + " is also written for line 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(Build(c.description), c.error);
    // A description with an error leaves no file behind, not even for correct areas before the
    // faulty line.
    EXPECT_TRUE(WrittenFiles().empty());
  }
}

// A day that does not exist is refused at once, even for an empty description. A real day outside
// the DOS range matters only when a file takes its date from it: the same build succeeds in 2200
// once the file has a dosdate.
TEST_F(BoardBuilderTest, ReportsBadDayOfBuild) {
  EXPECT_EQ(Build("", {1995, 2, 29}), "today is no day of the calendar");
  EXPECT_EQ(Build("area A\nfile F", {2200, 1, 1}),
            "line 2: today lies outside 1980 to 2107; give the file a date");
  EXPECT_EQ(Build("area A\nfile F\ndosdate 0x1E6E", {2200, 1, 1}), "");
}

TEST_F(BoardBuilderTest, ReportsFailedWrite) {
  ASSERT_EQ(Build(""), "");
  // The temporary stream closes at the end of the statement, so the file exists before the build
  // starts.
  std::ofstream(root_ / "blocked") << "a file where a directory should be";
  const std::string error = BuildBoard("\n\narea A\ndownload blocked/\n", root_, kToday);
  // rfind with position 0 tests for a prefix, which leaves the rest of the message open.
  EXPECT_EQ(error.rfind("line 3: cannot create " + (root_ / "blocked").string(), 0), 0u) << error;
}

TEST_F(BoardBuilderTest, RunsFromTheCommandLine) {
  // Kept as named strings because the argument lists below hold pointers into them.
  const std::string description = (root_ / "board.txt").string();
  const std::string boardRoot = (root_ / "board").string();
  std::ofstream(description) << "area A\ndownload up/\nfile F\n";
  struct Case {
    std::vector<const char*> args;
    int status;
    std::string err;
  };
  // Wrong argument counts, whether too few or too many, print the usage text. The valid run stands
  // last, and its board is read after the loop.
  const std::vector<Case> cases = {
      {{"velkor-mkboard"}, 1, "usage: velkor-mkboard DESCRIPTION-FILE [ROOT]\n"},
      {{"velkor-mkboard", "a", "b", "c"}, 1, "usage: velkor-mkboard DESCRIPTION-FILE [ROOT]\n"},
      {{"velkor-mkboard", "/nonexistent/board.txt"}, 1,
       "velkor-mkboard: cannot read /nonexistent/board.txt\n"},
      {{"velkor-mkboard", description.c_str(), boardRoot.c_str()}, 0, ""},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    std::ostringstream err;
    // The seconds stand for 1995-03-14, which gives the expected stamp below.
    EXPECT_EQ(RunMakeBoard(static_cast<int>(c.args.size()), c.args.data(), "795139200", out, err),
              c.status);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), c.err);
  }
  EXPECT_EQ(ReadBytes(root_ / "board/up/FILES.DAT"), FileRecord("F", 0x1E6E0000, 0));

  std::ofstream(description) << "bogus\n";
  std::ostringstream out;
  std::ostringstream err;
  const char* args[] = {"velkor-mkboard", description.c_str(), boardRoot.c_str()};
  EXPECT_EQ(RunMakeBoard(3, args, nullptr, out, err), 1);
  // Errors from the description get the program name and the path of the description put in front
  // of the line number.
  EXPECT_EQ(err.str(), "velkor-mkboard: " + description + ": line 1: unknown keyword 'bogus'\n");
}

// A number of seconds beyond the year 9999 gives no day. Text that is missing, empty or not made
// of digits alone is passed over, and some valid day is returned instead; its value depends on the
// clock, so only its validity is checked.
TEST(MakeBoardTest, ChoosesDayOfBuild) {
  EXPECT_EQ(BuildDay("795139200"), (CalendarDay{1995, 3, 14}));
  EXPECT_EQ(BuildDay("99999999999999"), std::nullopt);
  // The cast gives all four items the same type, without which the loop's list could not be
  // deduced.
  for (const char* local : {static_cast<const char*>(nullptr), "", "12x", " 1"}) {
    const std::optional<CalendarDay> day = BuildDay(local);
    ASSERT_TRUE(day.has_value());
    EXPECT_TRUE(IsValidCalendarDay(*day));
  }
}

// Runs the real executable through the shell, which covers what RunMakeBoard with passed-in
// streams does not: reading SOURCE_DATE_EPOCH from the environment and returning the exit status.
TEST_F(BoardBuilderTest, BuiltProgramWritesBoard) {
  const fs::path description = root_ / "board.txt";
  std::ofstream(description) << "area A\ndownload up/\nfile F\n";
  // The variable is set for this one command and does not leak into other tests. The single quotes
  // keep paths with spaces in one piece.
  const std::string command = std::string("SOURCE_DATE_EPOCH=795139200 '") + VELKOR_MKBOARD_PATH +
                              "' '" + description.string() + "' '" + (root_ / "board").string() +
                              "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  EXPECT_EQ(ReadBytes(root_ / "board/up/FILES.DAT"), FileRecord("F", 0x1E6E0000, 0));

  // Run without arguments, the program must fail; its usage text is discarded to keep the test
  // output readable.
  const std::string failing = std::string("'") + VELKOR_MKBOARD_PATH + "' 2>/dev/null";
  EXPECT_NE(std::system(failing.c_str()), 0);
}

}  // namespace
}  // namespace velkor::board
