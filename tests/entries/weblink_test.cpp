#include "entries/weblink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkor {
namespace {

TEST(FileUrl, MatchingAndEncoding) {
  const std::vector<Weblink> weblinks = {
      {"D:\\FILES\\UTIL\\", "https://bbs.example/util/"},
      {"d:/files/", "https://bbs.example/dateien"},
      {"E:\\CD\\", "http://cd.example/"},
  };
  struct Case {
    std::string downloadPath;
    std::string name;
    std::string expected;  // empty: no link
  };
  const std::vector<Case> cases = {
      {"D:\\FILES\\UTIL\\", "UTILS.ZIP", "https://bbs.example/util/UTILS.ZIP"},
      // Case and the two slashes do not matter; the first line that matches counts.
      {"d:/Files/util/", "utils.zip", "https://bbs.example/util/utils.zip"},
      // The URL prefix is taken as written: without its own slash, none is added.
      {"D:\\FILES\\GAMES\\", "DOOM.ZIP", "https://bbs.example/dateienGAMES/DOOM.ZIP"},
      // The rest of the path keeps its segments, each one encoded.
      {"D:\\FILES\\A B\\C#D\\", "X&Y.ZIP", "https://bbs.example/dateienA%20B/C%23D/X%26Y.ZIP"},
      {"D:\\FILES\\", "~A-B_C.D", "https://bbs.example/dateien~A-B_C.D"},
      // Code page 437 becomes UTF-8 before it is encoded: 0x81 is ü, 0x01 a control.
      {"E:\\CD\\", "M\x81SIK.ZIP", "http://cd.example/M%C3%BCSIK.ZIP"},
      {"E:\\CD\\", "\x01?%.ZIP", "http://cd.example/%01%3F%25.ZIP"},
      {"E:\\CD\\", "<a href=\"x\">", "http://cd.example/%3Ca%20href%3D%22x%22%3E"},
      // No line matches: a prefix longer than the path, another drive.
      {"D:\\FILE", "S", ""},
      {"D:\\FIL", "", ""},
      {"C:\\FILES\\", "A.ZIP", ""},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> url = FileUrl(c.downloadPath, c.name, weblinks);
    EXPECT_EQ(url.value_or(""), c.expected) << c.downloadPath << c.name;
  }
}

// Names and paths that would lead a browser past the prefix get no link; an
// uploader chooses the name.
TEST(FileUrl, LinksNeverLeaveTheirPrefix) {
  const std::vector<Weblink> weblinks = {
      {"D:\\FILES\\UPLOAD\\", "https://box.example/dateien/upload/"},
      {"E:\\UP\\", "/"},
      {"F:\\CD", "/cd"},
      {"G:\\", "https://box.example"},
      {"H:\\DL", "https://box.example"},
      {"I:\\FILES", "https://box.example/dateien/"},
  };
  struct Case {
    std::string downloadPath;
    std::string name;
    std::string expected;  // empty: no link
  };
  const std::vector<Case> cases = {
      {"D:\\FILES\\UPLOAD\\", "..\\..\\ADMIN\\BACKUP.ZIP", ""},
      {"E:\\UP\\", "\\\\EVIL.EXAMPLE\\X.ZIP", ""},
      {"E:\\UP\\", "//EVIL.EXAMPLE/X.ZIP", ""},
      {"E:\\UP\\", "/X.ZIP", ""},
      {"E:\\UP\\", "\\X.ZIP", ""},
      {"E:\\UP\\", "", ""},
      {"E:\\UP\\", ".", ""},
      {"E:\\UP\\", "..", ""},
      {"E:\\UP\\", "A\\..\\..\\X.ZIP", ""},
      {"E:\\UP\\", "A/./X.ZIP", ""},
      {"E:\\UP\\", "A\\\\X.ZIP", ""},
      {"E:\\UP\\", "A\\", ""},
      {"E:\\UP\\", "C:X.ZIP", ""},
      {"E:\\UP\\", "X.ZIP:evil", ""},
      // Dots inside a name are only a name.
      {"E:\\UP\\", "...", "/..."},
      {"E:\\UP\\", ".X", "/.X"},
      {"E:\\UP\\", "A..B.ZIP", "/A..B.ZIP"},
      {"E:\\UP\\", "SUB\\X.ZIP", "/SUB/X.ZIP"},
      // The area's download path below the prefix is held to the same rule.
      {"D:\\FILES\\UPLOAD\\..\\..\\", "X.ZIP", ""},
      {"D:\\FILES\\UPLOAD\\.\\", "X.ZIP", ""},
      {"E:\\UP\\\\", "X.ZIP", ""},
      // A prefix without its separator: the rest starts with one, which
      // becomes a '/', but never a second one.
      {"F:\\CD\\", "X.ZIP", "/cd/X.ZIP"},
      {"F:\\CD\\\\", "X.ZIP", ""},
      {"F:\\CDROM\\", "X.ZIP", "/cdROM/X.ZIP"},
      // A host that runs to the end of the address is never lengthened.
      {"G:\\", "X.ZIP", ""},
      {"G:\\", ".EVIL.EXAMPLE", ""},
      {"H:\\DL\\", "X.ZIP", "https://box.example/X.ZIP"},
      // A folder without its closing separator and an address with its own
      // '/': the folder is meant, and one '/' joins them.
      {"I:\\FILES\\UPLOAD\\", "X.ZIP", "https://box.example/dateien/UPLOAD/X.ZIP"},
      {"I:\\FILES\\", "X.ZIP", "https://box.example/dateien/X.ZIP"},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> url = FileUrl(c.downloadPath, c.name, weblinks);
    EXPECT_EQ(url.value_or(""), c.expected) << c.downloadPath << c.name;
  }
}

TEST(FileUrl, LinkableNames) {
  for (const char* name : {"A.ZIP", "SUB\\A.ZIP", "SUB/A.ZIP", ".A", "A.", "...", "~"}) {
    EXPECT_TRUE(IsLinkableName(name)) << name;
  }
  for (const char* name : {"", ".", "..", "\\A", "/A", "A\\", "A//B", "A\\.\\B", "..\\A", "A:",
                           "C:\\A"}) {
    EXPECT_FALSE(IsLinkableName(name)) << name;
  }
}

// A line whose address may not be linked is passed over; the next line that
// matches gives the link.
TEST(FileUrl, AddressWithAFaultIsPassedOver) {
  const std::vector<Weblink> weblinks = {
      {"D:\\FILES\\", "javascript:alert(1)//"},
      {"D:\\FILES\\", "data:text/html,<b>x</b>/"},
      {"D:\\FILES\\", "//evil.example/"},
      {"D:\\FILES\\", "https://box.example/a b/"},
      {"D:\\", "HTTPS://box.example/d/"},
  };
  EXPECT_EQ(FileUrl("D:\\FILES\\", "A.ZIP", weblinks).value_or(""),
            "HTTPS://box.example/d/FILES/A.ZIP");
  EXPECT_FALSE(FileUrl("D:\\FILES\\", "A.ZIP",
                       {{"D:\\FILES\\", "javascript:alert(1)//"}}).has_value());
}

TEST(FileUrl, NoLinesNoLink) {
  EXPECT_FALSE(FileUrl("D:\\FILES\\", "A.ZIP", {}).has_value());
}

TEST(WeblinkPrefix, BeginsLikeFileUrlMatches) {
  EXPECT_TRUE(BeginsWithWeblinkPrefix("D:\\FILES\\UP\\", "d:/files/"));
  EXPECT_TRUE(BeginsWithWeblinkPrefix("up/", ""));
  EXPECT_TRUE(BeginsWithWeblinkPrefix("UP\\", "up/"));
  EXPECT_FALSE(BeginsWithWeblinkPrefix("D:\\FILE", "D:\\FILES"));
  EXPECT_FALSE(BeginsWithWeblinkPrefix("E:\\FILES\\", "D:\\"));
  // Only ASCII letters are folded.
  EXPECT_FALSE(BeginsWithWeblinkPrefix("\x81", "\x9A"));
}

TEST(MayLinkBelow, PrefixAndDownloadPathAgreeAsFarAsTheShorterGoes) {
  const DownloadLinks links = MakeDownloadLinks({{"D:\\FILES\\UPLOAD\\", "https://b.example/up/"},
                                                 {"E:\\CD\\", "javascript:x//"}});
  const std::vector<std::pair<std::string, bool>> cases = {
      {"D:\\FILES\\UPLOAD\\", true},
      {"d:/files/upload/NEU/", true},
      // A name below the download path may still reach the prefix.
      {"D:\\FILES\\", true},
      {"D:\\", true},
      {"", true},
      {"D:\\FILES\\UTIL\\", false},
      {"C:\\", false},
      // A line that gives no links counts for nothing.
      {"E:\\CD\\", false},
  };
  for (const auto& [downloadPath, may] : cases) {
    EXPECT_EQ(MayLinkBelow(links, downloadPath), may) << downloadPath;
  }
  EXPECT_FALSE(MayLinkBelow(DownloadLinks{}, "D:\\"));
}

// An area's addresses made once give every file the address DownloadUrl
// gives it: every download path against every name, under sets of lines
// where the first that matches links the whole area, where a prefix reaches
// into the names, and where a line is passed over.
TEST(AreaDownloadLinks, SameAsDownloadUrlForEveryPathAndName) {
  const std::vector<std::vector<Weblink>> lineSets = {
      {{"D:\\FILES\\", "https://box.example/dl/"}},
      {{"D:\\FILES\\UTIL\\", "https://bbs.example/util/"},
       {"d:/files/", "https://bbs.example/dateien"},
       {"E:\\CD\\", "http://cd.example/"}},
      {{"D:\\FILES\\UPLOAD\\", "https://box.example/dateien/upload/"},
       {"E:\\UP\\", "/"},
       {"F:\\CD", "/cd"},
       {"G:\\", "https://box.example"},
       {"H:\\DL", "https://box.example"},
       {"I:\\FILES", "https://box.example/dateien/"}},
      // Prefixes that reach into the names, before and after a shorter one.
      {{"D:\\FILES\\UTIL\\A", "https://a.example/"},
       {"D:\\FILES\\", "https://box.example/d/"}},
      {{"D:\\FILES\\", "https://box.example/d/"},
       {"D:\\FILES\\UTIL\\A", "https://a.example/"}},
      {{"D:\\FILES\\UTILX", "https://x.example/"},
       {"D:\\FILES\\UTIL", "https://u.example/u"}},
      // Addresses with a fault, a host that runs to the end, a quote.
      {{"D:\\FILES\\", "javascript:alert(1)//"},
       {"D:\\FILES\\", "https://box.example"},
       {"D:\\", "https://box.example/\"q\"&amp;/"}},
      {},
  };
  const std::vector<std::string> downloadPaths = {
      "D:\\FILES\\",        "D:\\FILES\\UTIL\\",   "d:/Files/util/",      "D:\\FILES\\UTIL",
      "D:\\FILES\\A B\\C#D\\", "D:\\FILES",         "D:\\FIL",            "C:\\FILES\\",
      "E:\\CD\\",           "E:\\UP\\",              "E:\\UP\\\\",           "F:\\CD\\",
      "F:\\CD",              "F:\\CD\\\\",           "F:\\CDROM\\",         "G:\\",
      "H:\\DL\\",           "H:\\DL",                "D:\\FILES\\UPLOAD\\..\\..\\",
      "D:\\FILES\\UPLOAD\\.\\", "D:\\FILES\\M\x81SIK\\", "D:\\FILES\\.\\X\\",  "",
      "I:\\FILES\\UPLOAD\\", "I:\\FILES\\",
  };
  const std::vector<std::string> names = {
      "UTILS.ZIP", "A.ZIP",     "AB.ZIP",  "M\x81SIK.ZIP", "\x01?%.ZIP", "<a href=\"x\">",
      "SUB\\X.ZIP", "SUB/X.ZIP", "...",     ".X",          "..",         ".",
      "",          "\\X.ZIP",   "A\\",     "C:X.ZIP",     "X.ZIP:evil", "..\\..\\ADMIN\\B.ZIP",
      "A//B",      "X",         "~A-B_C.D",
  };
  for (const std::vector<Weblink>& lines : lineSets) {
    const DownloadLinks links = MakeDownloadLinks(lines);
    for (const std::string& downloadPath : downloadPaths) {
      const AreaDownloadLinks area = MakeAreaDownloadLinks(links, downloadPath);
      for (const std::string& name : names) {
        const std::optional<std::string> expected = DownloadUrl(links, downloadPath, name);
        std::string url = "[";
        const bool linked = AppendDownloadUrl(url, area, name);
        EXPECT_EQ(linked, expected.has_value()) << downloadPath << " + " << name;
        std::string expectedUrl = "[";
        expectedUrl.append(expected.value_or(""));
        EXPECT_EQ(url, expectedUrl) << downloadPath << " + " << name;
      }
    }
  }
}

// The area's start is made once when every file's link begins alike.
TEST(AreaDownloadLinks, OneStartForTheArea) {
  const DownloadLinks links = MakeDownloadLinks({{"D:\\FILES\\", "https://box.example/dl/"}});
  const AreaDownloadLinks area = MakeAreaDownloadLinks(links, "D:\\FILES\\A B\\M\x81SIK\\");
  EXPECT_EQ(area.kind, AreaDownloadLinks::Kind::kSame);
  EXPECT_EQ(area.urlStart, "https://box.example/dl/A%20B/M%C3%BCSIK/");
  const DownloadLinks reaching = MakeDownloadLinks({{"D:\\FILES\\A", "https://a.example/"}});
  EXPECT_EQ(MakeAreaDownloadLinks(reaching, "D:\\FILES\\").kind, AreaDownloadLinks::Kind::kPerFile);
  EXPECT_EQ(MakeAreaDownloadLinks(reaching, "D:\\DL\\").kind, AreaDownloadLinks::Kind::kNone);
}

}  // namespace
}  // namespace velkor
