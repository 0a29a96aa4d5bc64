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

TEST(FileUrl, NoLinesNoLink) {
  EXPECT_FALSE(FileUrl("D:\\FILES\\", "A.ZIP", {}).has_value());
}

}  // namespace
}  // namespace velkor
