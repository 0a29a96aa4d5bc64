// The name row of an area's frame at the lengths where its fill ends: name
// and description of 56 characters together are the last to reach the
// frame's right edge, 55 the last to get a fill blank. Also no text at all,
// which the walk never lists (an area without a description is passed over)
// but the row must still hold.
#include "output/lists/text_blocks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace velkor {
namespace {

TEST(AreaHeadingBoundaries, NameRowFillEndsAtFiftySix) {
  struct Case {
    std::string name;
    std::string description;
    std::string row;
  };
  const std::vector<Case> cases = {
      {"", "",
       "│ FileArea :  ->                                                             │\n"},
      {"", "X",
       "│ FileArea :  -> X                                                           │\n"},
      {"KOPF54", "Name und Beschreibung haben zusammen 54 Zeichen.",
       "│ FileArea : KOPF54 -> Name und Beschreibung haben zusammen 54 Zeichen.      │\n"},
      {"KOPF55", "Name und Beschreibung haben zusammen 55 Zeichen..",
       "│ FileArea : KOPF55 -> Name und Beschreibung haben zusammen 55 Zeichen..     │\n"},
      {"KOPF56", "Name und Beschreibung haben zusammen 56 Zeichen...",
       "│ FileArea : KOPF56 -> Name und Beschreibung haben zusammen 56 Zeichen...    │\n"},
      {"KOPF57", "Name und Beschreibung haben zusammen 57 Zeichen....",
       "│ FileArea : KOPF57 -> Name und Beschreibung haben zusammen 57 Zeichen....    │\n"},
      // All in the name, all in the description.
      {"Name und Beschreibung haben zusammen 55 Zeichen........", "",
       "│ FileArea : Name und Beschreibung haben zusammen 55 Zeichen........ ->      │\n"},
      {"", "Name und Beschreibung haben zusammen 55 Zeichen........",
       "│ FileArea :  -> Name und Beschreibung haben zusammen 55 Zeichen........     │\n"},
  };
  for (const Case& c : cases) {
    std::string out = "davor\n";
    AreaNameRow(out, c.name, c.description);
    EXPECT_EQ(out, "davor\n" + testing::Cp437Bytes(c.row)) << c.name << c.description;
  }
}

}  // namespace
}  // namespace velkor
