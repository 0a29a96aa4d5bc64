// An HtmlAdresse or a Weblink address with a user or password before its
// host, with an empty host or with a port that is none gives no feed or no
// links: the run says why, the check reports a Fehler, and neither ever
// shows the password, nor does any page, the feed or the catalogue.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board_builder/board_builder.h"
#include "support/child_process.h"
#include "support/end_to_end.h"
#include "support/test_support.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

testing::ProcessResult RunIn(const fs::path& root, const std::vector<std::string>& arguments) {
  testing::ChildOptions options;
  options.sourceDateEpoch = end_to_end::TodayEpoch();
  return testing::RunChildProgram(testing::VelkorBinary(), root, arguments, options).result;
}

// Every file below `root`, and whether one holds `text`.
bool AnyFileHolds(const fs::path& root, const std::string& text) {
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file() && ReadFile(entry.path()).find(text) != std::string::npos) {
      return true;
    }
  }
  return false;
}

TEST(AddressFaultsRun, GiveNoFeedOrLinksAndNeverShowThePassword) {
  struct Case {
    std::string line;     // the fourth line of the configuration
    std::string finding;  // the run's line and the check's Fehler, after "V.CFG:4: Fehler: "
    bool feed;            // a feed is written
    bool links = false;   // A.ZIP gets a download link
  };
  const std::string noFeed = "; es wird kein Feed geschrieben";
  const std::string noLinks = "; die Zeile gibt keine Links";
  const std::vector<Case> cases = {
      // As it should be: a feed and links.
      {"Weblink UP/ https://box.example/up/", "", true, true},
      {"HtmlAdresse https://sysop:geheim@box.example/dateien/",
       "HtmlAdresse \"https://***@box.example/dateien/\" taugt nicht: die Adresse nennt vor dem "
       "Rechner einen Benutzer oder ein Passwort (vor dem @), die der Feed jedem zeigen wuerde" +
           noFeed,
       false},
      {"HtmlAdresse https://sysop@box.example/dateien/",
       "HtmlAdresse \"https://***@box.example/dateien/\" taugt nicht: die Adresse nennt vor dem "
       "Rechner einen Benutzer oder ein Passwort (vor dem @), die der Feed jedem zeigen wuerde" +
           noFeed,
       false},
      {"HtmlAdresse https://@/",
       "HtmlAdresse \"https://***@/\" taugt nicht: der Name des Rechners ist leer" + noFeed, false},
      {"HtmlAdresse https://box.example:99999999/dateien/",
       "HtmlAdresse \"https://box.example:99999999/dateien/\" taugt nicht: der Port ist keine "
       "Zahl von 1 bis 65535" + noFeed,
       false},
      {"Weblink UP/ https://sysop:geheim@box.example/up/",
       "die Weblink-Adresse \"https://***@box.example/up/\" taugt nicht: die Adresse nennt vor "
       "dem Rechner einen Benutzer oder ein Passwort (vor dem @), die jeder Link zeigen wuerde" +
           noLinks,
       true},
      {"Weblink UP/ ftp://:21/up/",
       "die Weblink-Adresse \"ftp://:21/up/\" taugt nicht: der Name des Rechners ist leer" +
           noLinks,
       true},
      {"Weblink UP/ http://box.example:0/up/",
       "die Weblink-Adresse \"http://box.example:0/up/\" taugt nicht: der Port ist keine Zahl von "
       "1 bis 65535" + noLinks,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TempDir dir;
    ASSERT_EQ(board::BuildBoard(end_to_end::kTwoAreaBoard, dir.path, end_to_end::Today()), "");
    WriteFile(dir.path / "UP/A.ZIP", "zip");
    const bool weblink = c.line.starts_with("Weblink");
    WriteFile(dir.path / "V.CFG",
              "AreaDat AREA.DAT\nFlistname L.TXT\nJsonListe K.JSON\n" + c.line + "\nHtmlOrdner www\n" +
                  (weblink ? "HtmlAdresse https://box.example/dateien/\n" : ""));

    const testing::ProcessResult check = RunIn(dir.path, {"--check", "-q", "V.CFG"});
    const testing::ProcessResult run = RunIn(dir.path, {"V.CFG"});

    const bool fault = !c.finding.empty();
    EXPECT_EQ(check.output, fault ? "V.CFG:4: Fehler: " + c.finding +
                                        "\n1 Fehler, 0 Hinweise: der Lauf wuerde durchlaufen, aber "
                                        "nicht wie gedacht.\n"
                                  : "");
    EXPECT_EQ(check.status, fault ? 1 : 0);
    std::string line = fault ? c.finding + "\n" : "";
    if (fault) line[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
    EXPECT_EQ(run.output, end_to_end::ConsoleBanner("V.CFG") + line +
                              "Bearbeite ... Uploads\nBearbeite ... Zweite\n\nThat's all folks!\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(fs::exists(dir.path / "www/neu.atom"), c.feed);
    EXPECT_EQ(ReadFile(dir.path / "www/index.html").find("neu.atom") != std::string::npos, c.feed);
    EXPECT_EQ(ReadFile(dir.path / "K.JSON").find("\"url\"") != std::string::npos, c.links);
    EXPECT_EQ(ReadFile(dir.path / "www/up.html").find("A.ZIP</a>") != std::string::npos, c.links);
    EXPECT_FALSE(AnyFileHolds(dir.path / "www", "geheim"));
    EXPECT_FALSE(AnyFileHolds(dir.path / "www", "sysop@"));
    EXPECT_EQ(ReadFile(dir.path / "K.JSON").find("geheim"), std::string::npos);
  }
}

}  // namespace
}  // namespace velkor
