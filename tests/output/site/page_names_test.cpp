#include "output/site/page_names.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace velkor {
namespace {

TEST(PageNames, BaseOfAnAreaName) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"UPLOAD", "upload"},
      {"Dos_Util-2", "dos_util-2"},
      {"OS/2 PM", "os_2_pm"},
      {"", "area"},
      {"...", "___"},
      {"../../etc/passwd", "______etc_passwd"},
      {"<b>", "_b_"},
      // Letters beyond ASCII stay as they are (UTF-8), other glyphs become '_'.
      {"M\x9A" "LL \x8E\xE1", "mÜll_Äß"},
      {"\xB0\xC9\xCD\xBB\x9B", "_____"},
      {std::string("A\x00" "B", 3), "a_b"},
      {"\xE0\xE6\xFC\xA6", "αµⁿª"},
  };
  for (const auto& [name, base] : cases) EXPECT_EQ(PageBase(name), base) << base;
}

TEST(PageNames, LongNamesAreCutAtWholeCharacters) {
  EXPECT_EQ(PageBase(std::string(300, 'A')), std::string(kMaxPageBaseBytes, 'a'));
  // 99 ASCII letters and then a two-byte letter: it would pass the limit.
  const std::string base = PageBase(std::string(99, 'A') + "\x84\x84");
  EXPECT_EQ(base, std::string(99, 'a'));
}

TEST(PageNames, RepeatedBasesGetNumbersInOrder) {
  PageBases bases;
  const std::vector<std::pair<std::string, std::string>> areas = {
      {"UTIL", "util"},       {"util", "util-2"},  {"Util", "util-3"},
      {"UTIL-2", "util-2-2"}, {"UTIL-4", "util-4"}, {"U.TIL", "u_til"},
      {"UTIL", "util-5"},  // util-4 belongs to an area already
      // The site's own pages are never an area's.
      {"INDEX", "index-2"},   {"neu", "neu-2"},     {"", "area"},
      {"?", "_"},             {"!", "_-2"},
  };
  for (const auto& [name, expected] : areas) EXPECT_EQ(ClaimPageBase(bases, name), expected);
}

// A base whose pages are the sysop's files is passed over like a base given
// out before, and the numbers go on from there.
TEST(PageNames, BasesHeldBySysopArePassedOver) {
  PageBases bases;
  const std::set<std::string> held = {"info", "info-2", "util-3", "area"};
  const auto heldElsewhere = [&](const std::string& base) { return held.count(base) != 0; };
  const std::vector<std::pair<std::string, std::string>> areas = {
      {"INFO", "info-3"}, {"info", "info-4"}, {"UTIL", "util"},
      {"util", "util-2"}, {"Util", "util-4"}, {"", "area-2"},
  };
  for (const auto& [name, expected] : areas) {
    EXPECT_EQ(ClaimPageBase(bases, name, heldElsewhere), expected) << name;
  }
}

TEST(PageNames, PagesForFiles) {
  const std::vector<std::pair<std::uint64_t, std::uint64_t>> cases = {
      {0, 1}, {1, 1}, {999, 1}, {1000, 1}, {1001, 2}, {2500, 3}, {3000, 3}, {3001, 4},
      {18446744073709551615u, 18446744073709552u},
  };
  for (const auto& [files, pages] : cases) EXPECT_EQ(PageCountFor(files), pages) << files;
}

TEST(PageNames, PageFileNames) {
  EXPECT_EQ(AreaPageName("util", 1), "util.html");
  EXPECT_EQ(AreaPageName("util", 2), "util.2.html");
  EXPECT_EQ(AreaPageName("util-2", 13), "util-2.13.html");
}

TEST(PageNames, NamesThisProgramCouldHaveWritten) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"index.html", true},
      {"neu.html", true},
      {"upload.html", true},
      {"upload.2.html", true},
      {"upload-2.17.html", true},
      {"mÜll_Äß.html", true},
      {"area.html", true},
      {"neu.2.html", true},
      {"neu.1000.html", true},
      {"neu.atom", true},
      // Not ours: another ending, capitals, a dot file, a path, a first page
      // number, a leading zero, other characters, the site's own names numbered.
      {"robots.txt", false},
      {"logo.png", false},
      {"Upload.html", false},
      {".html", false},
      {".velkor-seiten", false},
      {".index.html.Ab3dE9", false},
      {"../index.html", false},
      {"sub/upload.html", false},
      {"/etc/passwd", false},
      {"upload.1.html", false},
      {"upload.02.html", false},
      {"upload..html", false},
      {"upload.2.3.html", false},
      {"up load.html", false},
      {"up%20load.html", false},
      {"€.html", false},
      {"index.2.html", false},
      {"neu.1.html", false},
      {"neu.02.html", false},
      {"neu..html", false},
      {"neu.x.html", false},
      {"Neu.2.html", false},
      {"neu.atom.html", false},
      {"index.atom", false},
      {"neu.xml", false},
      {"upload.html\n", false},
      {"", false},
      {std::string("up\0load.html", 12), false},
  };
  for (const auto& [name, ours] : cases) EXPECT_EQ(IsPageName(name), ours) << name;
}

}  // namespace
}  // namespace velkor
