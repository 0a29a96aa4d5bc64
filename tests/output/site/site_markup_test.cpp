/*
 * Pins the markup that closes a file table with a totals row in German, from the singular forms to
 * grouped digits and a rounded size.
 */
#include "output/site/site_markup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkor {
namespace {

TEST(SiteMarkup, TotalsRowInWordsAndRoundedSize) {
  struct Case {
    std::uint64_t bytes;
    std::uint64_t files;
    std::string text;
  };
  // 1048576 is 1024 * 1024 and shows as 1,0 MB with the exact count in a title; 1023 stays in
  // plain bytes.
  const std::vector<Case> cases = {
      {0, 0, "Gesamt: 0 Bytes in 0 Dateien"},
      {1, 1, "Gesamt: 1 Byte in 1 Datei"},
      {1023, 2, "Gesamt: 1.023 Bytes in 2 Dateien"},
      {1048576, 1000, "Gesamt: <span title=\"1.048.576 Bytes\">1,0 MB</span> in 1.000 Dateien"},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendFileTableEndWithTotals(out, true, c.bytes, c.files);
    EXPECT_EQ(out, "</tbody>\n<tfoot><tr><td colspan=\"5\">" + c.text +
                       "</td></tr></tfoot>\n</table>\n");
  }
}

}  // namespace
}  // namespace velkor
