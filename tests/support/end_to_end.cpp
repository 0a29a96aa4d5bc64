// Shared pieces of the end-to-end tests: the fixed banners, the run helper
// and the text conventions of the expected documents.
#include "support/end_to_end.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "support/folder_watch.h"
#include "support/test_support.h"

namespace velkor::end_to_end {

namespace fs = std::filesystem;

const char* const kSummaryFileName = "$$$$$$$$.$$$";

const char* const kTwoAreaBoard = R"~(
  area UP
    desc Uploads
    download UP/
    file A.ZIP
      size 100
      date 1990-02-01
      desc Erste Datei
  area ZWEI
    desc Zweite
    download Z2/
    file C.ZIP
      size 300
      desc Dritte
)~";

board::CalendarDay Today() { return {2026, 6, 15}; }

// 2026-06-15 00:00:00 UTC, the same day as Today().
std::string TodayEpoch() { return "1781481600"; }

// Expected text as written in these tests: a raw literal that starts on the
// line after its opening, "␠" for a blank that ends a line (so that it is
// seen), "→" for the byte 0x1A (Ctrl-Z, whose code page 437 glyph it is),
// UTF-8 for the other code page 437 glyphs, "\n" for the list's CR LF.
std::string Listing(std::string_view text) {
  if (!text.empty() && text.front() == '\n') text.remove_prefix(1);
  std::string plain;
  const std::string_view visibleBlank = "␠";
  const std::string_view ctrlZ = "→";
  for (std::size_t i = 0; i < text.size();) {
    if (text.substr(i, visibleBlank.size()) == visibleBlank) {
      plain += ' ';
      i += visibleBlank.size();
    } else if (text.substr(i, ctrlZ.size()) == ctrlZ) {
      plain += '\x1A';
      i += ctrlZ.size();
    } else {
      plain += text[i++];
    }
  }
  return testing::Document(plain);
}

std::string MainListBanner() {
  return Listing(R"~(

╔════════════════════════════════════════════════════════════════════════════╗
║▓▓▓▓▓▓▓▓▓▒░      Fileliste erstellt von Velkor V 1.03  BETA      ░▒▓▓▓▓▓▓▓▓▓║
║▓▓▓▓▓▓▓▓▓▒░        Freeware (C) 2026 - die Velkor-Autoren        ░▒▓▓▓▓▓▓▓▓▓║
║▓▓▓▓▓▓▓▓▓▒░  Dateien der letzten 30 Tage sind mit '+' markiert.  ░▒▓▓▓▓▓▓▓▓▓║
║▓▓▓▓▓▓▓▓▓▒░  Dateien der letzten  7 Tage sind mit '*' markiert.  ░▒▓▓▓▓▓▓▓▓▓║
╚════════════════════════════════════════════════════════════════════════════╝

)~");
}

// With the default age limit of 30 days.
std::string NewListBanner() {
  return Listing(R"~(

╔════════════════════════════════════════════════════════════════════════════╗
║▓▓▓▓▓▓▓▓▓▒░      Fileliste erstellt von Velkor V 1.03  BETA      ░▒▓▓▓▓▓▓▓▓▓║
║▓▓▓▓▓▓▓▓▓▒░        Freeware (C) 2026 - die Velkor-Autoren        ░▒▓▓▓▓▓▓▓▓▓║
║▓▓▓▓▓▓▓▓▓▒░           Neue Dateien seit   30 Tagen.              ░▒▓▓▓▓▓▓▓▓▓║
╚════════════════════════════════════════════════════════════════════════════╝

)~");
}

// The end of either list: three line ends and the closing banner.
std::string ListEnd() {
  return Listing(R"~(



╔════════════════════════════════════════════════════════════════════════════╗
║▓▓▓▓▓▓▓▓▓▓▓▓▓▒░  Fileliste erstellt von Velkor V 1.03  BETA  ░▒▓▓▓▓▓▓▓▓▓▓▓▓▓║
║▓▓▓▓▓▓▓▓▓▓▓▓▓▒░    Freeware (C) 2026 - die Velkor-Autoren    ░▒▓▓▓▓▓▓▓▓▓▓▓▓▓║
╚════════════════════════════════════════════════════════════════════════════╝

)~");
}

// The summary's banner and column header; its area lines follow.
std::string SummaryHead() {
  return Listing(R"~(
╔════════════════════════════════════════════════════════════════════════════╗
║▓▓▓▓▓▓▓▓▓▓▓▓▓▒░         Gesamtuebersicht der Areas           ░▒▓▓▓▓▓▓▓▓▓▓▓▓▓║
╚════════════════════════════════════════════════════════════════════════════╝


Areaname    Beschreibung                                     Files     KBytes
──────────  ──────────────────────────────────────────────── ─────     ──────
)~");
}

std::string ConsoleBanner(const std::string& configPath) {
  return " \xFE Velkor V 1.03 - Filelistgenerator fuer Maximus CBCS 2.0x\n"
         " \xFE Freeware (C) 2026 - die Velkor-Autoren\n"
         "\n"
         " \xFE Konfigurationsdatei : " + configPath + "\n"
         "\n";
}

std::string ConsoleEnd() { return "\nThat's all folks!\n"; }

namespace {

// Names of the folder's entries that were created, opened, changed, renamed
// or deleted while the watch was on.

}  // namespace

// Builds the board below `folder`, writes `config` as VELKOR.CFG there and runs
// "velkor VELKOR.CFG" in it on the given day. Every run also shows that the
// summary is made without any file "$$$$$$$$.$$$" in the current folder: no
// such file is created, opened, changed or deleted.
Outcome RunBoard(const fs::path& folder, std::string_view boardText, std::string_view config,
                 board::CalendarDay today, const std::string& epoch) {
  Outcome outcome;
  const std::string problem = board::BuildBoard(boardText, folder, today);
  EXPECT_EQ(problem, "");
  testing::WriteFile(folder / "VELKOR.CFG", config);
  const bool summaryFileBefore = fs::exists(folder / kSummaryFileName);

  testing::FolderWatch watch(folder, IN_CREATE | IN_OPEN | IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE |
                                         IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO);
  outcome.run = testing::RunProgram(testing::VelkorBinary(), folder, {"VELKOR.CFG"}, epoch);
  const std::set<std::string> touched = watch.Names();

  EXPECT_EQ(touched.count("LISTE.TXT"), 1u) << "the folder watch saw nothing";
  EXPECT_EQ(touched.count(kSummaryFileName), 0u) << "the run used " << kSummaryFileName;
  EXPECT_EQ(fs::exists(folder / kSummaryFileName), summaryFileBefore);
  EXPECT_EQ(outcome.run.errors, "");
  if (fs::exists(folder / "LISTE.TXT")) outcome.mainList = testing::ReadFile(folder / "LISTE.TXT");
  if (fs::exists(folder / "NEU.TXT")) outcome.newList = testing::ReadFile(folder / "NEU.TXT");
  return outcome;
}

Outcome RunBoard(const fs::path& folder, std::string_view boardText, std::string_view config) {
  return RunBoard(folder, boardText, config, Today(), TodayEpoch());
}

}  // namespace velkor::end_to_end
