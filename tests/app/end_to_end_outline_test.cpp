// Whole runs: the outline of the two lists from first byte to last. The
// header and footer texts, an area without files, new files in the middle of
// an area, a run that lists no area, and a run without the new-files list.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/end_to_end.h"
#include "support/test_support.h"

namespace velkor::end_to_end {


namespace {

// One board and one config run against several contents of KOPF.TXT, so differences between the
// cases can come from the header alone. Both lists must begin with the same header text, directly
// followed by their own banner. The footer stays the same throughout, which shows that a header
// ending early, as with Ctrl-Z, does not affect it.
TEST(EndToEndOutline, HeaderTexts) {
  // Both views refer to string literals, which live as long as the program, so they can be reused
  // in every pass of the loop.
  const std::string_view boardText = R"~(
    area UTIL
      desc Werkzeuge
      download files/util/
      file NEU.ZIP
        size 2048
        date 2026-06-12
        desc Frisch eingetroffen
  )~";
  const std::string_view config =
      "AreaDat      AREA.DAT\n"
      "Flistname    LISTE.TXT\n"
      "NeuFlistname NEU.TXT\n"
      "Flistheader  KOPF.TXT\n"
      "Flistdowner  FUSS.TXT\n";
  // 1 + 1198 + 1 gives 1200 characters. The different first and last characters make a lost
  // beginning or end visible in the comparison.
  const std::string longLine = "<" + std::string(1198, '-') + ">";

  struct Case {
    std::string what;
    // An empty optional means the file is not written although the config names it, while an empty
    // string writes a file of zero bytes. Both are expected to give a list without header text and
    // a status of 0.
    std::optional<std::string> headerFile;  // the bytes of KOPF.TXT, if there is one
    // This is passed through testing::Document before the comparison, so it is written in that
    // function's notation and not as the raw bytes of the list.
    std::string header;                     // what both lists begin with
  };
  // No line end is added to a text that lacks one: after "Willkommen in der Box" the banner
  // continues on the same line, and likewise after "Halbe Zeile", where the Ctrl-Z takes the rest
  // of its line and the following line with it. In "\x1A und" the blank is needed to end the
  // escape, since a hex digit there would be read as part of it.
  const std::vector<Case> cases = {
      {"no header file", std::nullopt, ""},
      {"empty header file", "", ""},
      {"last line without line end", "Willkommen in der Box", "Willkommen in der Box"},
      {"CR LF line ends", "Zeile eins\r\nZeile zwei\r\n", "Zeile eins\nZeile zwei\n"},
      {"two CRs before LF lose only the first", "Zwei\r\r\n", "Zwei\r\n"},
      {"a line of 1200 characters", longLine + "\nkurz\n", longLine + "\nkurz\n"},
      {"Ctrl-Z ends the text", "Vor dem Ende\nHalbe Zeile\x1A und der Rest\nnoch mehr\n",
       "Vor dem Ende\nHalbe Zeile"},
  };

  for (const Case& c : cases) {
    // The cases share all their checks, so this name is what tells in a failure message which one
    // was running.
    SCOPED_TRACE(c.what);
    // A directory per pass keeps a KOPF.TXT written for one case from being found by another,
    // above all by the case that must have none.
    testing::TempDir dir;
    // Both texts have to be in place before RunBoard, since the run reads them while it writes the
    // lists.
    if (c.headerFile) testing::WriteFile(dir.path / "KOPF.TXT", *c.headerFile);
    testing::WriteFile(dir.path / "FUSS.TXT", "Ende der Liste\n");
    const Outcome outcome = RunBoard(dir.path, boardText, config);

    EXPECT_EQ(outcome.run.status, 0);
    EXPECT_EQ(outcome.run.output, ConsoleBanner() + "Bearbeite ... Werkzeuge\n" + ConsoleEnd());

    // The frame and the column headings are the same in both lists, so one text serves both
    // checks. It ends with the empty line after the headings, and the entries follow directly.
    const std::string frame = Listing(R"~(


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : UTIL -> Werkzeuge                                               │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

)~");
    const std::string header = testing::Document(c.header);

    // The footer comes after the last area's total and before the summary. The 2048 bytes appear
    // there as 2, in units of 1024. The asterisk depends on the run's day being close to 12.06.26,
    // so another day for the runs would change this text.
    EXPECT_EQ(outcome.mainList, header + MainListBanner() + frame + Listing(R"~(
NEU.ZIP          2048 12.06.26* Frisch eingetroffen


( *** Gesamt : 2048 Bytes in 1 Dateien *** )


Ende der Liste
)~") + SummaryHead() + Listing(R"~(
UTIL        Werkzeuge                                            1          2
──────────────────────────────────────────────────────────────────────────────
Summe :                                                          1          2

)~") + ListEnd());

    // Comparing the optional itself needs no check beforehand: without a new-files list the
    // comparison fails and nothing is dereferenced. This list has neither totals nor a summary,
    // and the date is followed by a blank instead of the marker.
    EXPECT_EQ(outcome.newList, header + NewListBanner() + frame + Listing(R"~(
NEU.ZIP          2048 12.06.26  Frisch eingetroffen
Ende der Liste
)~") + ListEnd());
  }
}

// An area without files is framed and totalled in the main list and absent
// from the new-files list. Of the ten files of the next area (counted from 0)
// numbers 5, 8 and 9 are new: the area is framed once in the new-files list,
// right before file 5. The footer follows the last entry there directly, while
// the main list has two empty lines before it.
TEST(EndToEndOutline, EmptyAreaAndNewFilesFiveEightAndNine) {
  // Header and footer are written before the run, so this one test covers how they fit around two
  // areas: the header comes once before the banner, the footer once after the last area and not
  // after each.
  testing::TempDir dir;
  testing::WriteFile(dir.path / "KOPF.TXT", "Dateiliste der Box\n");
  testing::WriteFile(dir.path / "FUSS.TXT", "Ende der Liste\n");
  const Outcome outcome = RunBoard(dir.path, R"~(
    area LEER
      desc Noch keine Dateien
      download files/leer/
    area ARCHIV
      desc Archiv mit zehn Dateien
      download files/archiv/
      file DATEI0.ZIP
        size 1000
        date 2026-01-10
        desc Teil 0 des Archivs
      file DATEI1.ZIP
        size 2000
        date 2026-01-10
        desc Teil 1 des Archivs
      file DATEI2.ZIP
        size 3000
        date 2026-01-10
        desc Teil 2 des Archivs
      file DATEI3.ZIP
        size 4000
        date 2026-01-10
        desc Teil 3 des Archivs
      file DATEI4.ZIP
        size 5000
        date 2026-01-10
        desc Teil 4 des Archivs
      file DATEI5.ZIP
        size 6000
        date 2026-06-14
        desc Teil 5 des Archivs
      file DATEI6.ZIP
        size 7000
        date 2026-01-10
        desc Teil 6 des Archivs
      file DATEI7.ZIP
        size 8000
        date 2026-01-10
        desc Teil 7 des Archivs
      file DATEI8.ZIP
        size 9000
        date 2026-05-20
        desc Teil 8 des Archivs
      file DATEI9.ZIP
        size 10000
        date 2026-06-15
        desc Teil 9 des Archivs
  )~",
                                   "AreaDat      AREA.DAT\n"
                                   "Flistname    LISTE.TXT\n"
                                   "NeuFlistname NEU.TXT\n"
                                   "Flistheader  KOPF.TXT\n"
                                   "Flistdowner  FUSS.TXT\n");

  EXPECT_EQ(outcome.run.status, 0);
  // The empty area is announced as well, because the console reports each area that is worked on,
  // whether or not it has files.
  EXPECT_EQ(outcome.run.output, ConsoleBanner() +
                                    "Bearbeite ... Noch keine Dateien\n"
                                    "Bearbeite ... Archiv mit zehn Dateien\n" +
                                    ConsoleEnd());

  // LEER keeps its headings, a total of 0 bytes in 0 files and a summary row of zeros. Dates of
  // 10.01.26 are too old for a marker, 14.06.26 and 15.06.26 get the asterisk, and 20.05.26 gets
  // the plus. The sizes from 1000 to 10000 add up to 55000, which the summary shows as 53, since
  // 55000 / 1024 is 53.7 and the fraction is dropped.
  EXPECT_EQ(outcome.mainList, Listing(R"~(
Dateiliste der Box
)~") + MainListBanner() + Listing(R"~(


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : LEER -> Noch keine Dateien                                      │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠



( *** Gesamt : 0 Bytes in 0 Dateien *** )


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : ARCHIV -> Archiv mit zehn Dateien                               │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

DATEI0.ZIP       1000 10.01.26  Teil 0 des Archivs
DATEI1.ZIP       2000 10.01.26  Teil 1 des Archivs
DATEI2.ZIP       3000 10.01.26  Teil 2 des Archivs
DATEI3.ZIP       4000 10.01.26  Teil 3 des Archivs
DATEI4.ZIP       5000 10.01.26  Teil 4 des Archivs
DATEI5.ZIP       6000 14.06.26* Teil 5 des Archivs
DATEI6.ZIP       7000 10.01.26  Teil 6 des Archivs
DATEI7.ZIP       8000 10.01.26  Teil 7 des Archivs
DATEI8.ZIP       9000 20.05.26+ Teil 8 des Archivs
DATEI9.ZIP      10000 15.06.26* Teil 9 des Archivs


( *** Gesamt : 55000 Bytes in 10 Dateien *** )


Ende der Liste
)~") + SummaryHead() + Listing(R"~(
LEER        Noch keine Dateien                                   0          0
ARCHIV      Archiv mit zehn Dateien                             10         53
──────────────────────────────────────────────────────────────────────────────
Summe :                                                         10         53

)~") + ListEnd());

  // Files 6 and 7 are old and lie between new ones, yet the frame is not repeated before file 8:
  // it belongs to the area and not to a run of adjacent new files.
  EXPECT_EQ(outcome.newList, Listing(R"~(
Dateiliste der Box
)~") + NewListBanner() + Listing(R"~(


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : ARCHIV -> Archiv mit zehn Dateien                               │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

DATEI5.ZIP       6000 14.06.26  Teil 5 des Archivs
DATEI8.ZIP       9000 20.05.26  Teil 8 des Archivs
DATEI9.ZIP      10000 15.06.26  Teil 9 des Archivs
Ende der Liste
)~") + ListEnd());
}

// No area passes the selection: the lists keep only their fixed parts, the
// header and footer texts, and a summary of zeros.
TEST(EndToEndOutline, NoListedArea) {
  testing::TempDir dir;
  testing::WriteFile(dir.path / "KOPF.TXT", "Dateiliste der Box\n");
  testing::WriteFile(dir.path / "FUSS.TXT", "Ende der Liste\n");
  // Areainclude names a tag that neither area has. Both files are dated 14.06.26, recent enough to
  // be new, so their absence from the new-files list comes from the selection and not from their
  // age.
  const Outcome outcome = RunBoard(dir.path, R"~(
    area UTIL
      desc Werkzeuge
      download files/util/
      file A.ZIP
        date 2026-06-14
    area SPIELE
      desc Spiele
      download files/spiele/
      file B.ZIP
        date 2026-06-14
  )~",
                                   "AreaDat      AREA.DAT\n"
                                   "Flistname    LISTE.TXT\n"
                                   "NeuFlistname NEU.TXT\n"
                                   "Flistheader  KOPF.TXT\n"
                                   "Flistdowner  FUSS.TXT\n"
                                   "Areainclude  NICHTS\n");

  EXPECT_EQ(outcome.run.status, 0);
  // Areas that are left out are not announced either, so the end text follows the banner directly.
  EXPECT_EQ(outcome.run.output, ConsoleBanner() + ConsoleEnd());

  // The two empty lines before the footer remain even without an area's total above them. The
  // summary has no rows for the areas left out, just its rule and the sum line.
  EXPECT_EQ(outcome.mainList, Listing(R"~(
Dateiliste der Box
)~") + MainListBanner() + Listing(R"~(


Ende der Liste
)~") + SummaryHead() + Listing(R"~(
──────────────────────────────────────────────────────────────────────────────
Summe :                                                          0          0

)~") + ListEnd());

  // The footer follows the banner directly here, without the two empty lines of the main list.
  EXPECT_EQ(outcome.newList, Listing(R"~(
Dateiliste der Box
)~") + NewListBanner() + Listing(R"~(
Ende der Liste
)~") + ListEnd());
}

// Without a NeuFlistname line only the main list is written, and the header
// and footer texts go into it alone.
TEST(EndToEndOutline, WithoutNewFilesList) {
  testing::TempDir dir;
  testing::WriteFile(dir.path / "KOPF.TXT", "Dateiliste der Box\n");
  testing::WriteFile(dir.path / "FUSS.TXT", "Ende der Liste\n");
  const Outcome outcome = RunBoard(dir.path, R"~(
    area UTIL
      desc Werkzeuge
      download files/util/
      file NEU.ZIP
        size 2048
        date 2026-06-12
        desc Frisch eingetroffen
  )~",
                                   "AreaDat      AREA.DAT\n"
                                   "Flistname    LISTE.TXT\n"
                                   "Flistheader  KOPF.TXT\n"
                                   "Flistdowner  FUSS.TXT\n");

  EXPECT_EQ(outcome.run.status, 0);
  EXPECT_EQ(outcome.run.output, ConsoleBanner() + "Bearbeite ... Werkzeuge\n" + ConsoleEnd());

  // The recent file still gets its asterisk, so the marker does not depend on a new-files list
  // being written.
  EXPECT_EQ(outcome.mainList, Listing(R"~(
Dateiliste der Box
)~") + MainListBanner() + Listing(R"~(


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : UTIL -> Werkzeuge                                               │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

NEU.ZIP          2048 12.06.26* Frisch eingetroffen


( *** Gesamt : 2048 Bytes in 1 Dateien *** )


Ende der Liste
)~") + SummaryHead() + Listing(R"~(
UTIL        Werkzeuge                                            1          2
──────────────────────────────────────────────────────────────────────────────
Summe :                                                          1          2

)~") + ListEnd());

  // A missing list is an empty optional, which is different from a list that exists and has no
  // entries.
  EXPECT_EQ(outcome.newList, std::nullopt);
  std::set<std::string> names;
  // The iterator does not descend, so the download tree shows up as the single name "files". It
  // gives no fixed order, which is why the names go into a set before they are compared.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path)) {
    names.insert(entry.path().filename().string());
  }
  // The exact set shows more than the missing NEU.TXT: the run must leave no other file behind in
  // the directory either. A support file added to RunBoard's directory has to be added here too.
  EXPECT_EQ(names, (std::set<std::string>{"AREA.DAT", "FUSS.TXT", "KOPF.TXT", "LISTE.TXT",
                                          "VELKOR.CFG", "files"}));
}

}  // namespace
}  // namespace velkor::end_to_end
