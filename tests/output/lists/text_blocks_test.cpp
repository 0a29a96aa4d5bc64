/*
 * Pins the fixed blocks of the lists, the banners, column heads and area frames, to their exact
 * bytes. The expected rows are drawn with the real glyphs and pass through Cp437Bytes before the
 * comparison, since the blocks hold one code page byte per glyph. One test spells out bytes by
 * hand, so that a mistake in that conversion cannot hide, and the last one measures the row widths
 * of several blocks appended to one string.
 */
#include "output/lists/text_blocks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace velkor {
namespace {

using testing::Cp437Bytes;

// Takes only blocks that need nothing but the output string. NewListBanner and AreaFrame have
// further arguments, so their tests call them directly.
std::string Block(void (*block)(std::string&)) {
  std::string out;
  block(out);
  return out;
}

TEST(TextBlocks, MainListBanner) {
  EXPECT_EQ(Block(MainListBanner), Cp437Bytes(
      "\n"
      "╔════════════════════════════════════════════════════════════════════════════╗\n"
      "║▓▓▓▓▓▓▓▓▓▒░      Fileliste erstellt von Velkor V 1.03  BETA      ░▒▓▓▓▓▓▓▓▓▓║\n"
      "║▓▓▓▓▓▓▓▓▓▒░        Freeware (C) 2026 - die Velkor-Autoren        ░▒▓▓▓▓▓▓▓▓▓║\n"
      "║▓▓▓▓▓▓▓▓▓▒░  Dateien der letzten 30 Tage sind mit '+' markiert.  ░▒▓▓▓▓▓▓▓▓▓║\n"
      "║▓▓▓▓▓▓▓▓▓▒░  Dateien der letzten  7 Tage sind mit '*' markiert.  ░▒▓▓▓▓▓▓▓▓▓║\n"
      "╚════════════════════════════════════════════════════════════════════════════╝\n\n"));
}

TEST(TextBlocks, NewListBannerShowsTheAgeLimit) {
  const std::string head =
      "\n"
      "╔════════════════════════════════════════════════════════════════════════════╗\n"
      "║▓▓▓▓▓▓▓▓▓▒░      Fileliste erstellt von Velkor V 1.03  BETA      ░▒▓▓▓▓▓▓▓▓▓║\n"
      "║▓▓▓▓▓▓▓▓▓▒░        Freeware (C) 2026 - die Velkor-Autoren        ░▒▓▓▓▓▓▓▓▓▓║\n";
  const std::string bottom =
      "╚════════════════════════════════════════════════════════════════════════════╝\n\n";
  struct Case {
    std::int32_t newDays;
    std::string row;
  };
  // After "seit" come one blank and a field four wide, filled from the left: 30 becomes two blanks
  // and two digits, and the minus of -5 takes a place as well. 12345 needs five places, so it is
  // printed whole and pushes the right edge out by one, to a row of 79.
  const std::vector<Case> cases = {
      {30, "║▓▓▓▓▓▓▓▓▓▒░           Neue Dateien seit   30 Tagen.              ░▒▓▓▓▓▓▓▓▓▓║\n"},
      {5, "║▓▓▓▓▓▓▓▓▓▒░           Neue Dateien seit    5 Tagen.              ░▒▓▓▓▓▓▓▓▓▓║\n"},
      {-5, "║▓▓▓▓▓▓▓▓▓▒░           Neue Dateien seit   -5 Tagen.              ░▒▓▓▓▓▓▓▓▓▓║\n"},
      {12345, "║▓▓▓▓▓▓▓▓▓▒░           Neue Dateien seit 12345 Tagen.              ░▒▓▓▓▓▓▓▓▓▓║\n"},
  };
  for (const Case& c : cases) {
    std::string out;
    NewListBanner(out, c.newDays);
    EXPECT_EQ(out, Cp437Bytes(head + c.row + bottom)) << c.newDays;
  }
}

TEST(TextBlocks, ClosingAndSummaryBlocks) {
  EXPECT_EQ(Block(ClosingBanner), Cp437Bytes(
      "╔════════════════════════════════════════════════════════════════════════════╗\n"
      "║▓▓▓▓▓▓▓▓▓▓▓▓▓▒░  Fileliste erstellt von Velkor V 1.03  BETA  ░▒▓▓▓▓▓▓▓▓▓▓▓▓▓║\n"
      "║▓▓▓▓▓▓▓▓▓▓▓▓▓▒░    Freeware (C) 2026 - die Velkor-Autoren    ░▒▓▓▓▓▓▓▓▓▓▓▓▓▓║\n"
      "╚════════════════════════════════════════════════════════════════════════════╝\n\n"));
  EXPECT_EQ(Block(SummaryBanner), Cp437Bytes(
      "╔════════════════════════════════════════════════════════════════════════════╗\n"
      "║▓▓▓▓▓▓▓▓▓▓▓▓▓▒░         Gesamtuebersicht der Areas           ░▒▓▓▓▓▓▓▓▓▓▓▓▓▓║\n"
      "╚════════════════════════════════════════════════════════════════════════════╝\n\n\n"));
  EXPECT_EQ(Block(SummaryColumnHeader), Cp437Bytes(
      "Areaname    Beschreibung                                     Files     KBytes\n"
      "──────────  ──────────────────────────────────────────────── ─────     ──────\n"));
  EXPECT_EQ(Block(SummaryRule), Cp437Bytes(
      "──────────────────────────────────────────────────────────────────────────────\n"));
  EXPECT_EQ(Block(FileColumnHeader), Cp437Bytes(
      "Filename     Bytes    Datum     Beschreibung\n"
      "──────────── ──────── ────────  ────────────────────────────────────────────── \n\n"));
}

TEST(TextBlocks, AreaFrameFillsTheNameRow) {
  const std::string top =
      "╒════════════════════════════════════════════════════════════════════════════╕\n"
      "│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │\n";
  const std::string bottom =
      "│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │\n"
      "╘════════════════════════════════════════════════════════════════════════════╛\n\n";
  struct Case {
    std::string name;
    std::string description;
    std::string row;
  };
  // The row has 13 fixed characters before the name, 4 for the arrow, 4 blanks after the
  // description and the closing edge, 22 in all. That leaves 56 of the 78 for name and
  // description. "UPLOAD" and "Neue Uploads" take 18, so 38 blanks of fill join the 4 fixed ones.
  // Longer texts are neither cut nor wrapped, and the right edge moves out with them.
  const std::vector<Case> cases = {
      {"UPLOAD", "Neue Uploads",
       "│ FileArea : UPLOAD -> Neue Uploads                                          │\n"},
      {"", "Ohne Namen",
       "│ FileArea :  -> Ohne Namen                                                  │\n"},
      {std::string(20, 'N'), std::string(36, 'D'),  // 56 together: no fill, 78 wide
       "│ FileArea : " + std::string(20, 'N') + " -> " + std::string(36, 'D') + "    │\n"},
      {std::string(20, 'N'), std::string(37, 'D'),  // 57: 79 wide
       "│ FileArea : " + std::string(20, 'N') + " -> " + std::string(37, 'D') + "    │\n"},
      {std::string(30, 'N'), std::string(50, 'D'),  // 80: 102 wide
       "│ FileArea : " + std::string(30, 'N') + " -> " + std::string(50, 'D') + "    │\n"},
  };
  for (const Case& c : cases) {
    std::string out;
    AreaFrame(out, c.name, c.description);
    EXPECT_EQ(out, Cp437Bytes(top + c.row + bottom)) << c.name;
  }
}

// The same rows once more as the bytes they are, without the code page
// table that turns the glyphs of the tests above into bytes.
TEST(TextBlocks, FrameAndShadeRowsAsBytes) {
  const std::string rule(76, '\xCD');  // ═…═
  const std::string edge("\xB3");  // │
  const std::string wave("\xB1\xB1\xB1\xB1\xB0\xB0\xB0\xB0\xB1\xB1\xB1\xB1");  // ▒▒▒▒░░░░▒▒▒▒
  // 9 + 12 + 10 + 12 + 10 + 12 + 9 gives 74 shade bytes; a blank and an edge on either side bring
  // the row to 78, as wide as the 76 bytes of rule with their two corners.
  const std::string shades = std::string(9, '\xB2') + wave + std::string(10, '\xB2') + wave +
                             std::string(10, '\xB2') + wave + std::string(9, '\xB2');  // ▓…
  // "UTIL" and "Werkzeuge" have 13 characters, so the fill is 56 - 13 = 43, and with the 4 fixed
  // blanks 47 stand before the right edge.
  std::string frame;
  AreaFrame(frame, "UTIL", "Werkzeuge");
  EXPECT_EQ(frame, std::string("\xD5") + rule + "\xB8\n" +  // ╒═…═╕
                       edge + " " + shades + " " + edge + "\n" +
                       edge + " FileArea : UTIL -> Werkzeuge" + std::string(47, ' ') + edge + "\n" +
                       edge + " " + shades + " " + edge + "\n" +
                       "\xD4" + rule + "\xBE\n\n");  // ╘═…═╛

  // Each side of the closing banner takes 16 bytes, which leaves 46 for the text between them; the
  // blanks inside the two literals are part of that count.
  const std::string wideLeft = std::string("\xBA") + std::string(13, '\xB2') + "\xB1\xB0";  // ║▓…▓▒░
  const std::string wideRight = std::string("\xB0\xB1") + std::string(13, '\xB2') + "\xBA";  // ░▒▓…▓║
  EXPECT_EQ(Block(ClosingBanner),
            std::string("\xC9") + rule + "\xBB\n" +  // ╔═…═╗
                wideLeft + "  Fileliste erstellt von Velkor V 1.03  BETA  " + wideRight + "\n" +
                wideLeft + "    Freeware (C) 2026 - die Velkor-Autoren    " + wideRight + "\n" +
                "\xC8" + rule + "\xBC\n\n");  // ╚═…═╝

  // The dash row ends in a blank of its own before the line break, which an editor that trims line
  // ends would lose from a drawn row.
  const char dash = '\xC4';  // ─
  EXPECT_EQ(Block(FileColumnHeader), "Filename     Bytes    Datum     Beschreibung\n" +
                                         std::string(12, dash) + " " + std::string(8, dash) +
                                         " " + std::string(8, dash) + "  " +
                                         std::string(46, dash) + " \n\n");
}

TEST(TextBlocks, RowsAreSeventyEightWideAndUseTheCodePageBytes) {
  // The blocks append, so one string can collect them all. The column heads are not among them:
  // the dash row of FileColumnHeader, for one, is 79 bytes with its last blank.
  std::string all;
  MainListBanner(all);
  NewListBanner(all, 30);
  ClosingBanner(all);
  SummaryBanner(all);
  AreaFrame(all, "AREA", "Beschreibung");
  std::size_t start = 0;
  // Every block has to end in a line break: find then always hits, and end + 1 steps past it until
  // the string is used up. The width is in bytes, so a rule row left in UTF-8, at three bytes a
  // glyph, would measure 234 instead of 78. Width 0 stands for the empty lines around the blocks.
  while (start < all.size()) {
    const std::size_t end = all.find('\n', start);
    const std::size_t width = end - start;
    EXPECT_TRUE(width == 0 || width == 78) << all.substr(start, width);
    start = end + 1;
  }
  // 0xCD is the double rule in code page 437. 0xFE is the small black square there, which none of
  // these blocks may contain.
  EXPECT_NE(all.find('\xCD'), std::string::npos);
  EXPECT_EQ(all.find('\xFE'), std::string::npos);
}

}  // namespace
}  // namespace velkor
