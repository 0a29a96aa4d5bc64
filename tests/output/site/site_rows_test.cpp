/*
 * Compares table rows for files and areas with the expected HTML, mostly byte for byte. The tests
 * build an entry or area in memory, let an append function write into an empty string and check
 * the text, so no files or folders are needed. They cover how dates, sizes, escaping and code page
 * 437 bytes come out, and which cells or attributes go when a value is absent.
 */
#include "output/site/site_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkor {
namespace {

// The packed date fills the upper 16 bits of the stamp and the lower 16 stay zero, so a test sets
// a day without a time.
FileEntry MakeEntry(std::string name, std::uint32_t size, std::uint16_t packedDate,
                    std::string description) {
  FileEntry entry;
  entry.record.name = std::move(name);
  entry.record.size = size;
  entry.record.stamp = std::uint32_t{packedDate} << 16;
  entry.description = std::move(description);
  return entry;
}

// The year counts from 1980 in the top seven bits, then come four bits of month and five of day:
// 15 gives 1995, and the whole is 7680 + 96 + 14 = 7790.
constexpr std::uint16_t k14March1995 = (15 << 9) | (3 << 5) | 14;

TEST(SiteRows, Dates) {
  // 127 is the largest year that seven bits hold, hence 2107. The dash cases are month 13, 30
  // February, an all-zero date and day 0.
  const std::vector<std::pair<std::uint16_t, std::string>> cases = {
      {k14March1995, "<time datetime=\"1995-03-14\">14.03.1995</time>"},
      {(127 << 9) | (12 << 5) | 31, "<time datetime=\"2107-12-31\">31.12.2107</time>"},
      // No real day: a dash, never the digits.
      {(15 << 9) | (13 << 5) | 14, "–"},
      {(15 << 9) | (2 << 5) | 30, "–"},
      {0, "–"},
      {(20 << 9) | (1 << 5) | 0, "–"},
  };
  for (const auto& [packed, expected] : cases) {
    std::string out;
    AppendPackedDate(out, packed);
    EXPECT_EQ(out, expected);
  }
}

TEST(SiteRows, FileRowWithLinkMarkerAndTransferTimes) {
  Settings settings;
  // The second rate is 0, for which no time can be worked out, so its cell shows a question mark.
  // At 2400 the 355 seconds are 5.9 minutes and show as 6 min.
  settings.xferRates = {2400, 0};
  FileAge age;
  age.marker = '+';
  std::string out;
  // The entry mixes what needs converting: & and < are escaped in name, link and description, the
  // blank in the link becomes %20, and byte 0x01 shows as its glyph. 100000 / 1024 is 97.66, shown
  // as 97,7 KB.
  AppendFileRow(out, MakeEntry("A&B.ZIP", 100000, k14March1995, "Tools <b>\x01</b>"), age,
                "https://box.example/dl/a&b <x>.zip", settings);
  EXPECT_EQ(out,
            "<tr><td class=\"name\"><a href=\"https://box.example/dl/a&amp;b%20&lt;x&gt;.zip\">"
            "A&amp;B.ZIP"
            "</a></td><td class=\"num size\" title=\"100.000 Bytes\">97,7 KB</td><td class=\"date\">"
            "14.03.1995<span class=\"mark\" aria-hidden=\"true\">+"
            "</span><span class=\"sr\"> (letzte 30 Tage)</span></td><td class=\"desc\">Tools "
            "&lt;b&gt;☺&lt;/b&gt;</td><td class=\"xfer\"><span title=\"355 Sekunden\">2400: 6 min</span> <span>0: ?"
            "</span></td></tr>\n");
}

// With no link the name stands as plain text, and with default settings the row has no transfer
// cell at all. A size of 0 is already exact, so it gets no title.
TEST(SiteRows, FileRowWithoutLinkOrRates) {
  Settings settings;
  FileAge age;
  std::string out;
  AppendFileRow(out, MakeEntry("X.ZIP", 0, 0, ""), age, std::nullopt, settings);
  EXPECT_EQ(out,
            "<tr><td class=\"name\">X.ZIP</td><td class=\"num size\">0 Bytes</td><td class=\"date\">"
            "–</td><td class=\"desc\"></td></tr>\n");
}

// A row's id, the mark of a file missing from its folder, and the link to
// its row on its area's page that the new-files pages add after the name.
TEST(SiteRows, RowPlaces) {
  const Settings settings;
  const struct {
    RowPlace place;
    std::string start;
  } cases[] = {
      {{"f-X.ZIP", {}, false}, "<tr id=\"f-X.ZIP\"><td class=\"name\">X.ZIP</td>"},
      {{"f-X.ZIP-2", {}, true}, "<tr id=\"f-X.ZIP-2\" class=\"miss\"><td class=\"name\">X.ZIP</td>"},
      {{{}, "util.2.html#f-X.ZIP", false},
       "<tr><td class=\"name\">X.ZIP <a class=\"at\" href=\"util.2.html#f-X.ZIP\" "
       "aria-label=\"Zeile in der Area\">#</a></td>"},
  };
  for (const auto& c : cases) {
    std::string out;
    AppendFileRow(out, MakeEntry("X.ZIP", 0, 0, ""), FileAge{}, std::nullopt, settings, c.place);
    // Only the start of the row is compared, as the place changes nothing but the row tag and the
    // name cell.
    EXPECT_EQ(out.substr(0, c.start.size()), c.start);
  }
}

// A name of up to 12 characters never breaks; a longer one may.
TEST(SiteRows, LongNamesMayBreak) {
  const Settings settings;
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "name"}, {"X.ZIP", "name"}, {"KOMPAK21.EXE", "name"}, {"KOMPAK21.EXE1", "name long"},
      {"EIN_LANGER_NAME_VON_28_BYTES", "name long"},
  };
  for (const auto& [name, cellClass] : cases) {
    std::string out;
    AppendFileRow(out, MakeEntry(name, 1, 0, ""), FileAge{}, std::nullopt, settings);
    // The search starts at 4 to pass the '>' that ends "<tr>" at index 3, so the cut falls after
    // the opening tag of the name cell.
    EXPECT_EQ(out.substr(0, out.find('>', 4) + 1), "<tr><td class=\"" + cellClass + "\">") << name;
  }
}

TEST(SiteRows, AreaRowsAndTotals) {
  AreaRecord area;
  area.name = "SPIELE";
  area.description = "Spiele f\x81r DOS";
  std::string out;
  // The figures are the file count, the bytes, the new files and the newest date; 1234567 /
  // 1048576 is 1.18, shown as 1,2 MB.
  AppendAreaRow(out, area, "spiele.html", AreaFigures{2, 1234567, 1, k14March1995});
  // The totals come from the figures passed here and not from the rows before: after a row of 2
  // files the foot still says 0. Without a newest date it shows a dash.
  AppendAreaTableEnd(out, AreaFigures{0, 0, 0, std::nullopt});
  EXPECT_EQ(out,
            "<tr><td class=\"name\"><a href=\"spiele.html\">SPIELE</a></td><td class=\"desc\">"
            "Spiele für DOS</td><td class=\"num\" data-label=\"Dateien\">2</td><td class=\"num\" "
            "data-label=\"Größe\"><span title=\"1.234.567 Bytes\">1,2 MB</span></td><td class=\"num\" data-label=\"Neu\">1</td><td "
            "class=\"date\" data-label=\"Neueste\"><time datetime=\"1995-03-14\">14.03.1995"
            "</time></td></tr>\n"
            "</tbody>\n<tfoot><tr><td class=\"name\">Gesamt</td><td class=\"desc\"></td><td "
            "class=\"num\" data-label=\"Dateien\">0</td><td class=\"num\" data-label=\"Größe\">0 "
            "Bytes</td><td class=\"num\" data-label=\"Neu\">0</td><td class=\"date\" "
            "data-label=\"Neueste\">–</td></tr></tfoot>\n</table>\n");
}

}  // namespace
}  // namespace velkor
