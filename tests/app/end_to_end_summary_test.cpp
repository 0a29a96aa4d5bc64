// Whole runs: the area summary at the end of the main list. Kilobyte figures
// per area with the remainder dropped, totals beyond 4 GiB, and a summary
// that is kept in memory, so that a file "$$$$$$$$.$$$" of the sysop's stays
// as it is and a Ctrl-Z byte in an area's description does not cut the table.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/end_to_end.h"
#include "support/test_support.h"

namespace velkor::end_to_end {


namespace {

// Each area's byte sum is divided by 1024 and the remainder dropped before the total is formed, so
// the "Summe" row adds the figures printed above it. Dividing the bytes of all areas together
// would give a different total in both cases. Each area here holds one file, so these boards do
// not tell rounding per file from rounding per area; the GROSS area of the next test does.
TEST(EndToEndSummary, KilobytesDropTheRemainderPerArea) {
  struct Case {
    std::string what;
    // Each case brings its own board because the file sizes are what varies; the configuration is
    // the same for both and stands in the loop.
    std::string board;
    std::string console;
    // Holds the sizes twice: in bytes in the entries and the "Gesamt" lines, where nothing is
    // rounded, and in kilobytes in the summary table.
    std::string mainList;
  };
  // The first case sits around the edge: 1023 / 1024 gives 0, 1024 / 1024 gives 1, and 1536 / 1024
  // = 1.5 gives 1. The total is 0 + 1 + 1 = 2, whereas all 3583 bytes divided at once would give
  // 3. In the second case 1500 and 1600 bytes are 1.46 and 1.56 kilobytes. Rounding to the nearest
  // would turn the latter into 2, and their sum of 3100 bytes would give 3, so a total of 2 rules
  // out both other ways.
  const std::vector<Case> cases = {
      {"1023 bytes are 0 kilobytes, 1024 and 1536 bytes are 1",
       R"~(
         area K1023
           desc Genau 1023 Bytes
           download files/k1023/
           file DATEN.BIN
             size 1023
             date 2026-01-10
             desc Eine Datei
         area K1024
           desc Genau 1024 Bytes
           download files/k1024/
           file DATEN.BIN
             size 1024
             date 2026-01-10
             desc Eine Datei
         area K1536
           desc Genau 1536 Bytes
           download files/k1536/
           file DATEN.BIN
             size 1536
             date 2026-01-10
             desc Eine Datei
       )~",
       "Bearbeite ... Genau 1023 Bytes\n"
       "Bearbeite ... Genau 1024 Bytes\n"
       "Bearbeite ... Genau 1536 Bytes\n",
       MainListBanner() + Listing(R"~(


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : K1023 -> Genau 1023 Bytes                                       │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

DATEN.BIN        1023 10.01.26  Eine Datei


( *** Gesamt : 1023 Bytes in 1 Dateien *** )


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : K1024 -> Genau 1024 Bytes                                       │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

DATEN.BIN        1024 10.01.26  Eine Datei


( *** Gesamt : 1024 Bytes in 1 Dateien *** )


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : K1536 -> Genau 1536 Bytes                                       │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

DATEN.BIN        1536 10.01.26  Eine Datei


( *** Gesamt : 1536 Bytes in 1 Dateien *** )


)~") + SummaryHead() + Listing(R"~(
K1023       Genau 1023 Bytes                                     1          0
K1024       Genau 1024 Bytes                                     1          1
K1536       Genau 1536 Bytes                                     1          1
──────────────────────────────────────────────────────────────────────────────
Summe :                                                          3          2

)~") + ListEnd()},

      {"1500 and 1600 bytes are 1 kilobyte each, 2 together",
       R"~(
         area A1500
           desc Genau 1500 Bytes
           download files/a1500/
           file DATEN.BIN
             size 1500
             date 2026-01-10
             desc Eine Datei
         area A1600
           desc Genau 1600 Bytes
           download files/a1600/
           file DATEN.BIN
             size 1600
             date 2026-01-10
             desc Eine Datei
       )~",
       "Bearbeite ... Genau 1500 Bytes\n"
       "Bearbeite ... Genau 1600 Bytes\n",
       MainListBanner() + Listing(R"~(


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : A1500 -> Genau 1500 Bytes                                       │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

DATEN.BIN        1500 10.01.26  Eine Datei


( *** Gesamt : 1500 Bytes in 1 Dateien *** )


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : A1600 -> Genau 1600 Bytes                                       │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

DATEN.BIN        1600 10.01.26  Eine Datei


( *** Gesamt : 1600 Bytes in 1 Dateien *** )


)~") + SummaryHead() + Listing(R"~(
A1500       Genau 1500 Bytes                                     1          1
A1600       Genau 1600 Bytes                                     1          1
──────────────────────────────────────────────────────────────────────────────
Summe :                                                          2          2

)~") + ListEnd()},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new directory per case, since both boards are written under the same names and both runs
    // produce LISTE.TXT.
    testing::TempDir dir;
    // Without an Xfer line the entries carry no transfer note, and without NeuFlistname there is
    // no new list. The files are dated 2026-01-10, too old for the "+" and "*" markers on the
    // default run date, so the entries show nothing but size, date and description.
    const Outcome outcome = RunBoard(dir.path, c.board,
                                     "AreaDat      AREA.DAT\n"
                                     "Flistname    LISTE.TXT\n");
    EXPECT_EQ(outcome.run.status, 0);
    EXPECT_EQ(outcome.run.output, ConsoleBanner() + c.console + ConsoleEnd());
    // The summary is the last table of this document, so the kilobyte figures are checked here,
    // together with the exact byte totals they are derived from.
    EXPECT_EQ(outcome.mainList, c.mainList);
    EXPECT_EQ(outcome.newList, std::nullopt);
  }
}

// Sizes are unsigned: a file of 3000000000 bytes shows that size, widening
// its entry line by two columns, and its transfer time. Two of them make
// 6000000000 bytes, printed in full, and 5859375 kilobytes.
TEST(EndToEndSummary, TotalsBeyondFourGibibytes) {
  testing::TempDir dir;
  // GROSS goes past 4294967296 bytes only as a sum, while each of its files still fits 32 unsigned
  // bits. DVD holds a single file of 3 GiB, which is below that limit but above 2147483647, so a
  // signed 32-bit size would turn negative. The Xfer line brings the transfer time into the test,
  // another calculation that has to cope with sizes of this order.
  const Outcome outcome = RunBoard(dir.path, R"~(
    area GROSS
      desc Grosse Abbilder
      download files/gross/
      file CD1.ISO
        size 3000000000
        date 2026-01-10
        desc Erste Haelfte
      file CD2.ISO
        size 3000000000
        date 2026-01-10
        desc Zweite Haelfte
    area DVD
      desc Ein Abbild
      download files/dvd/
      file DVD.ISO
        size 3221225472
        date 2026-01-10
        desc Ganze Scheibe
  )~",
                                   "AreaDat      AREA.DAT\n"
                                   "Flistname    LISTE.TXT\n"
                                   "Xfer 28800\n");

  EXPECT_EQ(outcome.run.status, 0);
  // The console names the areas without any sizes, so large files leave these lines in their usual
  // form.
  EXPECT_EQ(outcome.run.output, ConsoleBanner() +
                                    "Bearbeite ... Grosse Abbilder\n"
                                    "Bearbeite ... Ein Abbild\n" +
                                    ConsoleEnd());

  // A 32-bit sum would wrap 6000000000 to 1705032704 bytes and show 1665071 kilobytes for GROSS.
  // The value 5859375 also shows that the remainder is dropped per area and not per file: one file
  // is 2929687.5 kilobytes, and two truncated halves would make 5859374. The total is 5859375 +
  // 3145728 = 9005103. The transfer times agree with size * 8.5 / 28800 taken up to the next whole
  // second: 885416.67 becomes 885417 and 950708.9 becomes 950709.
  EXPECT_EQ(outcome.mainList, MainListBanner() + Listing(R"~(


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : GROSS -> Grosse Abbilder                                        │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

CD1.ISO      3000000000 10.01.26  Erste Haelfte  (Xfer 28800 - 885417 sec )
CD2.ISO      3000000000 10.01.26  Zweite Haelfte  (Xfer 28800 - 885417 sec )


( *** Gesamt : 6000000000 Bytes in 2 Dateien *** )


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : DVD -> Ein Abbild                                               │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

DVD.ISO      3221225472 10.01.26  Ganze Scheibe  (Xfer 28800 - 950709 sec )


( *** Gesamt : 3221225472 Bytes in 1 Dateien *** )


)~") + SummaryHead() + Listing(R"~(
GROSS       Grosse Abbilder                                      2    5859375
DVD         Ein Abbild                                           1    3145728
──────────────────────────────────────────────────────────────────────────────
Summe :                                                          3    9005103

)~") + ListEnd());
}

// The sysop keeps a file named "$$$$$$$$.$$$" in the folder the run starts
// in. It is neither read nor written: same bytes, same time stamp. The first
// area's description holds the byte 0x1A (the glyph →), which goes into the
// frame, the console and the summary unchanged, and the table goes on after it.
TEST(EndToEndSummary, SysopsDollarFileStaysUntouched) {
  testing::TempDir dir;
  // The file has to lie in the run's own directory under exactly this name; anywhere else a run
  // that used the name for scratch data would not touch it and the test would prove nothing.
  const std::filesystem::path dollarFile = dir.path / "$$$$$$$$.$$$";
  // The escape \x1A stands at the end of the literal because a hex escape takes in every hex digit
  // that follows it. Text appended behind it could change the byte.
  const std::string dollarBytes = "Notizen des Sysops\r\nnicht loeschen!\r\n\x1A";
  testing::WriteFile(dollarFile, dollarBytes);
  // 400 days back, so that a write during the run moves the stamp by a wide margin. With a stamp
  // of the present moment, a quick rewrite could fall within the file system's time resolution and
  // go unnoticed.
  const auto stamp = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400);
  // Must come after WriteFile, since writing the contents sets the time stamp anew.
  std::filesystem::last_write_time(dollarFile, stamp);
  // Read back instead of comparing with stamp later: the file system may store times more coarsely
  // than the clock delivers them, and an untouched file would then seem changed.
  const auto stampBefore = std::filesystem::last_write_time(dollarFile);

  // PFEIL comes first so that a frame, an entry and a summary row still follow its 0x1A byte; with
  // the areas swapped, less of the list would be lost if output stopped at that byte. Both sizes
  // are multiples of 1024, which keeps rounding out of this test.
  const Outcome outcome = RunBoard(dir.path, R"~(
    area PFEIL
      desc Pfeil → Ziel
      download files/pfeil/
      file WEG.TXT
        size 2048
        date 2026-01-10
        desc Wegbeschreibung
    area UTIL
      desc Werkzeuge
      download files/util/
      file A.ZIP
        size 3072
        date 2026-01-10
        desc Archiv
  )~",
                                   "AreaDat      AREA.DAT\n"
                                   "Flistname    LISTE.TXT\n");

  // Catches a run that rewrites or extends the file, even if it were to put the old time stamp
  // back.
  EXPECT_EQ(testing::ReadFile(dollarFile), dollarBytes);
  // Catches a rewrite with identical bytes, which the comparison of the contents cannot see. This
  // overload throws when the file is gone, so a deleted file fails the test as well.
  EXPECT_EQ(std::filesystem::last_write_time(dollarFile), stampBefore);

  EXPECT_EQ(outcome.run.status, 0);
  // This literal does not pass through Listing, so the byte is written as \x1A and not as the
  // arrow glyph. The blank behind it ends the hex escape and is also part of the expected text.
  EXPECT_EQ(outcome.run.output, ConsoleBanner() +
                                    "Bearbeite ... Pfeil \x1A Ziel\n"
                                    "Bearbeite ... Werkzeuge\n" +
                                    ConsoleEnd());

  // The arrow takes one column in the frame and in the summary row, so the right border and the
  // figures stay aligned with those of UTIL. The UTIL row and the "Summe" row with 2 + 3 = 5
  // kilobytes stand behind the byte and would be missing if the table were cut there. Had the run
  // taken its summary from the sysop's file, his notes would turn up in this document.
  EXPECT_EQ(outcome.mainList, MainListBanner() + Listing(R"~(


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : PFEIL -> Pfeil → Ziel                                           │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

WEG.TXT          2048 10.01.26  Wegbeschreibung


( *** Gesamt : 2048 Bytes in 1 Dateien *** )


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : UTIL -> Werkzeuge                                               │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

A.ZIP            3072 10.01.26  Archiv


( *** Gesamt : 3072 Bytes in 1 Dateien *** )


)~") + SummaryHead() + Listing(R"~(
PFEIL       Pfeil → Ziel                                         1          2
UTIL        Werkzeuge                                            1          3
──────────────────────────────────────────────────────────────────────────────
Summe :                                                          2          5

)~") + ListEnd());
}

}  // namespace
}  // namespace velkor::end_to_end
