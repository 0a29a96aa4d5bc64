// Whole runs of the built program on boards made with the board builder. Each
// test reads like a transcript: the board, the configuration, the console and
// both list documents from first byte to last, written out as the sysop sees
// them (UTF-8 here, code page 437 with CR LF in the files).
//
// This file also holds the pieces the other end_to_end_*_test.cpp files share:
// the fixed banners, the run helper and the text conventions.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "board_builder/board_builder.h"
#include "support/test_support.h"

namespace velkor::end_to_end {

namespace fs = std::filesystem;

const char* const kSummaryFileName = "$$$$$$$$.$$$";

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

std::string ConsoleBanner() {
  return " \xFE Velkor V 1.03 - Filelistgenerator fuer Maximus CBCS 2.0x\n"
         " \xFE Freeware (C) 2026 - die Velkor-Autoren\n"
         "\n"
         " \xFE Konfigurationsdatei : VELKOR.CFG\n"
         "\n";
}

std::string ConsoleEnd() { return "\nThat's all folks!\n"; }

struct Outcome {
  testing::ProcessResult run;
  std::string mainList;                // LISTE.TXT
  std::optional<std::string> newList;  // NEU.TXT, when the run wrote one
};

namespace {

// Names of the folder's entries that were created, opened, changed, renamed
// or deleted while the watch was on.
class FolderWatch {
 public:
  explicit FolderWatch(const fs::path& folder) : fd_(inotify_init1(IN_NONBLOCK)) {
    EXPECT_GE(fd_, 0);
    const uint32_t events = IN_CREATE | IN_OPEN | IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE |
                            IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
    EXPECT_GE(inotify_add_watch(fd_, folder.c_str(), events), 0);
  }
  ~FolderWatch() { close(fd_); }
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  std::set<std::string> TouchedNames() {
    std::set<std::string> names;
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
      const ssize_t length = read(fd_, buffer, sizeof buffer);
      if (length <= 0) break;
      for (ssize_t at = 0; at < length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0) names.insert(event->name);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return names;
  }

 private:
  int fd_;
};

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

  FolderWatch watch(folder);
  outcome.run = testing::RunProgram(testing::VelkorBinary(), folder, {"VELKOR.CFG"}, epoch);
  const std::set<std::string> touched = watch.TouchedNames();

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

namespace {

// The entry of the file UTILS.ZIP as the entry lines are meant to look,
// dated 14 March 1995 and run on 1 April 1995: "+" in the main list, new
// with the default 30 days, and the transfer note for 2400 and 14400 wrapped
// together with the description.
TEST(EndToEnd, UtilsZipWithTwoTransferRates) {
  testing::TempDir dir;
  const Outcome outcome = RunBoard(dir.path, R"~(
    area UTIL
      desc Werkzeuge und Hilfsprogramme
      download files/util/
      file UTILS.ZIP
        size 100000
        date 1995-03-14
        desc Sammlung kleiner Hilfsprogramme fuer die Mailbox mit deutscher Anleitung und Beispielen
      file LIESMICH.TXT
        size 0
        date 1994-12-24
        desc Hinweise
  )~",
                                   "AreaDat      AREA.DAT\n"
                                   "Flistname    LISTE.TXT\n"
                                   "NeuFlistname NEU.TXT\n"
                                   "Xfer 2400\n"
                                   "Xfer 14400\n",
                                   {1995, 4, 1}, "796694400");  // 1995-04-01 00:00:00 UTC

  EXPECT_EQ(outcome.run.status, 0);
  EXPECT_EQ(outcome.run.output,
            ConsoleBanner() + "Bearbeite ... Werkzeuge und Hilfsprogramme\n" + ConsoleEnd());

  // LIESMICH.TXT: "Hinweise", two blanks and a 36-character note make exactly
  // 46 characters, one line.
  EXPECT_EQ(outcome.mainList, MainListBanner() + Listing(R"~(


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : UTIL -> Werkzeuge und Hilfsprogramme                            │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

UTILS.ZIP      100000 14.03.95+ Sammlung kleiner Hilfsprogramme fuer die␠
                                Mailbox mit deutscher Anleitung und Beispielen␠
                                (Xfer 2400 - 355 sec ; 14400 - 60 sec )
LIESMICH.TXT        0 24.12.94  Hinweise  (Xfer 2400 - 1 sec ; 14400 - 1 sec )


( *** Gesamt : 100000 Bytes in 2 Dateien *** )


)~") + SummaryHead() + Listing(R"~(
UTIL        Werkzeuge und Hilfsprogramme                         2         97
──────────────────────────────────────────────────────────────────────────────
Summe :                                                          2         97

)~") + ListEnd());

  EXPECT_EQ(outcome.newList, NewListBanner() + Listing(R"~(


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : UTIL -> Werkzeuge und Hilfsprogramme                            │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

UTILS.ZIP      100000 14.03.95  Sammlung kleiner Hilfsprogramme fuer die␠
                                Mailbox mit deutscher Anleitung und Beispielen␠
                                (Xfer 2400 - 355 sec ; 14400 - 60 sec )
)~") + ListEnd());
}

// A typical board on 15 June 2026: header and footer texts, the three age
// markers, a description with umlauts and box glyphs wrapped over three lines,
// a path without blanks cut after 46 characters, a rate that gives no
// transfer time, and a file in the future.
TEST(EndToEnd, TypicalBoardWithHeaderFooterAndMarkers) {
  testing::TempDir dir;
  testing::WriteFile(dir.path / "KOPF.TXT", testing::Cp437Bytes("░▒▓ Die Box am Deich ▓▒░\n"
                                                                "Dateiliste für Gäste\n"));
  testing::WriteFile(dir.path / "FUSS.TXT", "Viel Spass beim Saugen!\n");
  const Outcome outcome = RunBoard(dir.path, R"~(
    area DOS
      desc Programme für DOS
      download files/dos/
      file HEUTE.ZIP
        size 4096
        date today
        desc Frisch hochgeladen
      file WOCHE.ARJ
        size 1800
        date 2026-06-08
        desc Acht Tage alt: also noch ein Plus und kein Stern, obwohl es knapp war. ╔═╗ Größe geprüft.
      file ALT.ZIP
        size 123
        date 2026-05-16
        desc Alt
      file LANG.TXT
        size 5000
        date 2026-01-10
        desc Pfad: /box/dateien/upload/neu/geprueft/freigegeben/archiv/2026/juni/ ist ein langer Pfad
      file MORGEN.ZIP
        size 1
        date 2026-06-20
  )~",
                                   "; Die Box am Deich\n"
                                   "AreaDat      AREA.DAT\n"
                                   "Flistname    LISTE.TXT\n"
                                   "NeuFlistname NEU.TXT\n"
                                   "Flistheader  KOPF.TXT\n"
                                   "Flistdowner  FUSS.TXT\n"
                                   "Xfer 9600\n"
                                   "Xfer 0\n");

  // 15 June 2026 is day number 46185: "+" above 46155, "*" above 46178, new
  // above 46155. WOCHE.ARJ (46178) is "+", ALT.ZIP (16 May, 46156) just "+",
  // LANG.TXT is old and in the main list only, MORGEN.ZIP lies ahead and is "*".
  EXPECT_EQ(outcome.run.status, 0);
  EXPECT_EQ(outcome.run.output,
            ConsoleBanner() + testing::Cp437Bytes("Bearbeite ... Programme für DOS\n") +
                ConsoleEnd());

  const std::string header = Listing(R"~(
░▒▓ Die Box am Deich ▓▒░
Dateiliste für Gäste
)~");
  const std::string frame = Listing(R"~(


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : DOS -> Programme für DOS                                        │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

)~");

  EXPECT_EQ(outcome.mainList, header + MainListBanner() + frame + Listing(R"~(
HEUTE.ZIP        4096 15.06.26* Frisch hochgeladen  (Xfer 9600 - 4 sec ; 0 - ?␠
                                sec )
WOCHE.ARJ        1800 08.06.26+ Acht Tage alt: also noch ein Plus und kein␠
                                Stern, obwohl es knapp war. ╔═╗ Größe geprüft.␠
                                (Xfer 9600 - 2 sec ; 0 - ? sec )
ALT.ZIP           123 16.05.26+ Alt  (Xfer 9600 - 1 sec ; 0 - ? sec )
LANG.TXT         5000 10.01.26  Pfad:␠
                                /box/dateien/upload/neu/geprueft/freigegeben/a
                                rchiv/2026/juni/ ist ein langer Pfad  (Xfer␠
                                9600 - 5 sec ; 0 - ? sec )
MORGEN.ZIP          1 20.06.26*   (Xfer 9600 - 1 sec ; 0 - ? sec )


( *** Gesamt : 11020 Bytes in 5 Dateien *** )


Viel Spass beim Saugen!
)~") + SummaryHead() + Listing(R"~(
DOS         Programme für DOS                                    5         10
──────────────────────────────────────────────────────────────────────────────
Summe :                                                          5         10

)~") + ListEnd());

  EXPECT_EQ(outcome.newList, header + NewListBanner() + frame + Listing(R"~(
HEUTE.ZIP        4096 15.06.26  Frisch hochgeladen  (Xfer 9600 - 4 sec ; 0 - ?␠
                                sec )
WOCHE.ARJ        1800 08.06.26  Acht Tage alt: also noch ein Plus und kein␠
                                Stern, obwohl es knapp war. ╔═╗ Größe geprüft.␠
                                (Xfer 9600 - 2 sec ; 0 - ? sec )
ALT.ZIP           123 16.05.26  Alt  (Xfer 9600 - 1 sec ; 0 - ? sec )
MORGEN.ZIP          1 20.06.26    (Xfer 9600 - 1 sec ; 0 - ? sec )
Viel Spass beim Saugen!
)~") + ListEnd());
}

}  // namespace
}  // namespace velkor::end_to_end
