// Only real days up to the run's are shown as dates among the newest: a
// packed date of no day (month 15) or of a later day (an uploader's clock
// at 2107) neither fills an area's "Neueste" column on the index nor stands
// among the newest files or in the feed. The check names the later files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/end_to_end.h"
#include "support/test_support.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;

// Run on 15 June 2026. 0x5DFF is the 31st of month 15 of 2026, which sorts
// after every real day of 2026; 0xFF9F is 31 December 2107.
constexpr char kBoard[] = R"~(
  area UTIL
    desc Echte und falsche Tage
    download util/
    file ECHT.ZIP
      date 2026-06-01
    file KAPUTT.DAT
      dosdate 0x5DFF
    file ZUKUNFT.ZIP
      dosdate 0xFF9F
  area KEINTAG
    desc Nur ein Tag, den es nicht gibt
    download keintag/
    file KAPUTT2.DAT
      dosdate 0x5DFF
  area SPAETER
    desc Nur ein Tag nach heute
    download spaeter/
    file SPAETER.ZIP
      dosdate 0xFF9F
)~";

constexpr char kConfig[] =
    "AreaDat AREA.DAT\nFlistname LISTE.TXT\nHtmlOrdner www\n"
    "HtmlAdresse https://box.example/\n";

// The texts of the cells that start with `start`, to their </td>.
std::vector<std::string> Cells(const std::string& page, const std::string& start) {
  std::vector<std::string> cells;
  for (std::size_t at = page.find(start); at != std::string::npos;
       at = page.find(start, at + 1)) {
    const std::size_t from = at + start.size();
    cells.push_back(page.substr(from, page.find("</td>", from) - from));
  }
  return cells;
}

TEST(SiteDates, NoDateOfNoDayOrOfALaterDayAmongTheNewest) {
  TempDir dir;
  const end_to_end::Outcome outcome = end_to_end::RunBoard(dir.path, kBoard, kConfig);
  ASSERT_EQ(outcome.run.status, 0) << outcome.run.output;
  const std::string echt = "<time datetime=\"2026-06-01\">01.06.2026</time>";
  // The areas' rows, then the totals.
  EXPECT_EQ(Cells(ReadFile(dir.path / "www/index.html"), "data-label=\"Neueste\">"),
            (std::vector<std::string>{echt, "–", "–", echt}));
  const std::string newFiles = ReadFile(dir.path / "www/neu.html");
  const std::string newest = newFiles.substr(0, newFiles.find("</section>"));
  EXPECT_EQ(Cells(newest, "<td class=\"name\">"),
            (std::vector<std::string>{"ECHT.ZIP"}));
  const std::string feed = ReadFile(dir.path / "www/neu.atom");
  EXPECT_EQ(Cells(feed, "<entry>").size(), 1u);
  EXPECT_NE(feed.find("<title>ECHT.ZIP</title>"), std::string::npos);
  // No page shows the day that does not exist, not even on the area's rows.
  for (const fs::directory_entry& page : fs::directory_iterator(dir.path / "www")) {
    if (page.path().extension() != ".html") continue;
    EXPECT_EQ(ReadFile(page.path()).find("31.15."), std::string::npos) << page.path();
  }
  // The lists keep every file as the board dates it.
  EXPECT_NE(outcome.mainList.find("KAPUTT.DAT          0 31.15.26"), std::string::npos);
  EXPECT_NE(outcome.mainList.find("ZUKUNFT.ZIP         0 31.12."), std::string::npos);

  testing::ChildOptions options;
  options.sourceDateEpoch = end_to_end::TodayEpoch();
  const testing::ProcessResult check =
      testing::RunChildProgram(testing::VelkorBinary(), dir.path, {"--check", "VELKOR.CFG"},
                               options)
          .result;
  EXPECT_EQ(check.status, 0) << check.output;
  EXPECT_NE(check.output.find(
                "VELKOR.CFG:1: Hinweis: Area UTIL: 1 Datei ist nach heute datiert (ZUKUNFT.ZIP "
                "vom 31.12.2107) und steht nicht unter den neuesten Dateien der Seiten und nicht "
                "im Feed\n"),
            std::string::npos)
      << check.output;
  EXPECT_NE(check.output.find("Hinweis: Area SPAETER: 1 Datei ist nach heute datiert"),
            std::string::npos)
      << check.output;
  EXPECT_EQ(check.output.find("Area KEINTAG"), std::string::npos) << check.output;
}

}  // namespace
}  // namespace velkor
