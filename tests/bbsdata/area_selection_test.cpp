// Which areas are listed: the description test first, then the include
// prefixes when there are any, else the exclude prefixes.
#include "bbsdata/area_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkor {
namespace {

TEST(IsAreaSelected, Table) {
  struct Case {
    std::string what;
    std::vector<std::string> includes;
    std::vector<std::string> excludes;
    std::string name;
    std::string description;
    bool selected;
  };
  const std::vector<Case> cases = {
      // An empty description keeps an area out, whatever the prefixes say.
      {"empty description, no prefixes", {}, {}, "UTIL", "", false},
      {"empty description, included by name", {"UTIL"}, {}, "UTIL", "", false},
      {"empty description, empty include prefix", {""}, {}, "UTIL", "", false},
      {"a blank is a description", {}, {}, "UTIL", " ", true},

      // No prefixes at all: every area with a description.
      {"no prefixes", {}, {}, "UTIL", "Werkzeuge", true},
      {"no prefixes, empty name", {}, {}, "", "Werkzeuge", true},

      // Exclude prefixes: the name must not begin with any of them.
      {"exclude PRIV: PRIV", {}, {"PRIV"}, "PRIV", "d", false},
      {"exclude PRIV: PRIVAT", {}, {"PRIV"}, "PRIVAT", "d", false},
      {"exclude PRIV: private", {}, {"PRIV"}, "private", "d", false},
      {"exclude PRIV: PRI is shorter", {}, {"PRIV"}, "PRI", "d", true},
      {"exclude PRIV: empty name", {}, {"PRIV"}, "", "d", true},
      {"exclude PRIV: not at the start", {}, {"PRIV"}, "XPRIV", "d", true},
      {"exclude priv matches PRIVAT", {}, {"priv"}, "PRIVAT", "d", false},
      {"second of several excludes", {}, {"SYS", "priv", "TEMP"}, "Privat", "d", false},
      {"none of several excludes", {}, {"SYS", "PRIV", "TEMP"}, "UTIL", "d", true},
      {"empty exclude prefix keeps out every area", {}, {""}, "UTIL", "d", false},
      {"empty exclude prefix, empty name", {}, {""}, "", "d", false},

      // Include mode: only the include prefixes count.
      {"include UP: Upload", {"UP"}, {}, "Upload", "d", true},
      {"include UP: Util", {"UP"}, {}, "Util", "d", false},
      {"include and exclude both match", {"UP"}, {"UP"}, "UPLOAD", "d", true},
      {"exclude matches, include does not", {"UP"}, {"UTIL"}, "UTIL", "d", false},
      {"empty exclude ignored in include mode", {"UP"}, {""}, "UPLOAD", "d", true},
      {"second of several includes", {"GAMES", "util"}, {}, "UTILS", "d", true},
      {"empty include prefix", {""}, {}, "ANYTHING", "d", true},
      {"empty include prefix, empty name", {""}, {}, "", "d", true},
      {"empty include prefix beside another", {"UP", ""}, {"ANY"}, "ANYTHING", "d", true},
      {"name shorter than the include", {"UPLOAD"}, {}, "UP", "d", false},

      // Only A to Z and a to z are folded; code page 437 letters compare exactly.
      {"include \x81 vs name \x9A", {"GR\x81N"}, {}, "GR\x9AN", "d", false},
      {"include \x81 vs name \x81", {"gr\x81n"}, {}, "GR\x81NZEUG", "d", true},
      {"exclude \x81 keeps \x9A", {}, {"\x81"}, "\x9A" "BER", "d", true},
      {"exclude \x9A keeps out \x9A", {}, {"\x9A"}, "\x9A" "BER", "d", false},
      {"@ is not `", {}, {"@"}, "`X", "d", true},
      {"[ is not {", {"["}, {}, "{X", "d", false},

      // A trailing blank of a prefix has to stand in the name.
      {"exclude 'PRIV ': PRIV", {}, {"PRIV "}, "PRIV", "d", true},
      {"exclude 'PRIV ': PRIVAT", {}, {"PRIV "}, "PRIVAT", "d", true},
      {"exclude 'PRIV ': PRIV AREA", {}, {"PRIV "}, "PRIV AREA", "d", false},
      {"include 'UP ': UPLOAD", {"UP "}, {}, "UPLOAD", "d", false},
      {"include 'UP ': UP LOAD", {"UP "}, {}, "up load", "d", true},
  };
  for (const Case& c : cases) {
    Settings settings;
    settings.includePrefixes = c.includes;
    settings.includeMode = !c.includes.empty();
    settings.excludePrefixes = c.excludes;
    const AreaRecord area{c.name, "D:\\FILES\\", "", c.description};
    EXPECT_EQ(IsAreaSelected(area, settings), c.selected) << c.what;
  }
}

TEST(IsAreaSelected, EachRecordIsDecidedAfresh) {
  Settings settings;
  settings.excludePrefixes = {"PRIV"};
  const std::vector<AreaRecord> areas = {
      {"PRIVAT", "", "", "Geheim"},
      {"UTIL", "", "", "Werkzeuge"},
      {"private", "", "", "Geheim"},
      {"UTIL", "", "", ""},
      {"UTIL", "", "", "Werkzeuge"},
  };
  std::vector<bool> selected;
  for (const AreaRecord& area : areas) selected.push_back(IsAreaSelected(area, settings));
  EXPECT_EQ(selected, (std::vector<bool>{false, true, false, false, true}));
}

}  // namespace
}  // namespace velkor
