// Whole runs: areas whose file database is missing or whose FILES.DMP ends
// before every file has its description.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "support/end_to_end.h"
#include "support/test_support.h"

namespace velkor::end_to_end {


namespace {

// TEXTE lacks its FILES.DAT, BILDER (found through its list path) its
// FILES.DMP: each is named on the console and leaves nothing in the lists or
// the summary. The run goes on and ends as usual.
TEST(EndToEndDatabase, MissingFileDatabase) {
  testing::TempDir dir;
  // Two intact areas stand around the two broken ones, so the run has to get past both gaps to
  // reach SPIELE. T.TXT and B.GIF are dated 13 June 2026, the same day as A.ZIP. With their
  // databases complete they would count as new, so their absence from the new-files list comes
  // from the missing files and not from their age. SPIELE holds an old file, which keeps the
  // expected new-files list down to one area.
  const Outcome outcome = RunBoard(dir.path, R"~(
    area UTIL
      desc Werkzeuge
      download files/util/
      file A.ZIP
        size 100
        date 2026-06-13
        desc Neu
    area TEXTE
      desc Texte
      download files/texte/
      nodat
      file T.TXT
        date 2026-06-13
    area BILDER
      desc Bilder
      download files/bilder/
      listpath lists/BILDER.BBS
      nodmp
      file B.GIF
        date 2026-06-13
    area SPIELE
      desc Spiele
      download files/spiele/
      file S.ZIP
        size 200
        date 2026-01-10
        desc Alt
  )~",
                                   "AreaDat      AREA.DAT\n"
                                   "Flistname    LISTE.TXT\n"
                                   "NeuFlistname NEU.TXT\n");

  // A missing file database does not change the exit status, so a caller can learn of it from the
  // console text but not from the status. EXPECT_EQ lets the test go on after a mismatch, so the
  // console text and both lists are still compared when this fails.
  EXPECT_EQ(outcome.run.status, 0);
  // For TEXTE and BILDER the message stands in place of the "Bearbeite" line, so neither area is
  // announced as being worked on. The path for BILDER comes from its list path with the extension
  // exchanged: lists/BILDER.BBS gives lists/BILDER.DMP, although its download directory is
  // files/bilder/. Each message ends in a blank before the line break, which belongs to the
  // expected text.
  EXPECT_EQ(outcome.run.output, ConsoleBanner() +
                                    "Bearbeite ... Werkzeuge\n"
                                    "files/texte/FILES.DAT nicht gefunden! \n"
                                    "lists/BILDER.DMP nicht gefunden! \n"
                                    "Bearbeite ... Spiele\n" +
                                    ConsoleEnd());

  // A.ZIP carries "*" for its recent date, S.ZIP of January has a blank in that column. The last
  // summary column counts whole units of 1024 bytes, rounded down, so 100 and 200 bytes both show
  // as 0. The sum line counts 2 files, which shows that the skipped areas add nothing to the
  // totals either.
  EXPECT_EQ(outcome.mainList, MainListBanner() + Listing(R"~(


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : UTIL -> Werkzeuge                                               │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

A.ZIP             100 13.06.26* Neu


( *** Gesamt : 100 Bytes in 1 Dateien *** )


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : SPIELE -> Spiele                                                │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

S.ZIP             200 10.01.26  Alt


( *** Gesamt : 200 Bytes in 1 Dateien *** )


)~") + SummaryHead() + Listing(R"~(
UTIL        Werkzeuge                                            1          0
SPIELE      Spiele                                               1          0
──────────────────────────────────────────────────────────────────────────────
Summe :                                                          2          0

)~") + ListEnd());

  // SPIELE was read without trouble but has no frame here, because its single file is too old. The
  // row of A.ZIP has no "*": the marker column stays blank in this list. The area also ends
  // without a "Gesamt" line, and no summary follows.
  EXPECT_EQ(outcome.newList, NewListBanner() + Listing(R"~(


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : UTIL -> Werkzeuge                                               │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

A.ZIP             100 13.06.26  Neu
)~") + ListEnd());
}

// KAPUTT's FILES.DMP ends six bytes into the second description, KURZ's in
// the middle of the second length. Every FILES.DAT record is still listed:
// the cut description with what could be read, every later one empty. The
// console names each such FILES.DMP once, after the area's progress line.
TEST(EndToEndDatabase, FileDescriptionsEndingEarly) {
  testing::TempDir dir;
  // The cuts are byte offsets into FILES.DMP, where each description follows a four-byte length.
  // "Erste Datei" has 11 characters, so the first entry takes 4 + 11 = 15 bytes in both areas. A
  // cut at 25 leaves 4 + 6 bytes of the second entry, which is its length and "Zweite"; a cut at
  // 18 leaves 3 of the 4 length bytes. Changing the first description of KAPUTT or KURZ moves
  // these points, so dmpcut has to change with it.
  const Outcome outcome = RunBoard(dir.path, R"~(
    area KAPUTT
      desc Beschaedigte Beschreibungen
      download files/kaputt/
      dmpcut 25
      file EINS.ZIP
        size 100
        date 2026-01-10
        desc Erste Datei
      file ZWEI.ZIP
        size 200
        date 2026-01-10
        desc Zweite Beschreibung
      file DREI.ZIP
        size 300
        date 2026-01-10
        desc Dritte Datei
    area KURZ
      desc Abgeschnittene Laenge
      download files/kurz/
      dmpcut 18
      file VIER.ZIP
        size 400
        date 2026-01-10
        desc Erste Datei
      file FUENF.ZIP
        size 500
        date 2026-01-10
        desc Fuenfte Datei
    area HEIL
      desc Alles in Ordnung
      download files/heil/
      file SECHS.ZIP
        size 600
        date 2026-01-10
        desc Sechste Datei
  )~",
                                   "AreaDat      AREA.DAT\n"
                                   "Flistname    LISTE.TXT\n");

  // An incomplete FILES.DMP also ends with status 0, just as a missing one does in the test above.
  EXPECT_EQ(outcome.run.status, 0);
  // Here the area's progress line does appear, followed by the message, unlike the missing
  // database above, where the message replaces it. KAPUTT has two descriptions affected, the cut
  // one and the one after it, yet its file is named a single time. HEIL gets no message, so the
  // state of one area's file does not carry over to the next.
  EXPECT_EQ(outcome.run.output, ConsoleBanner() +
                                    "Bearbeite ... Beschaedigte Beschreibungen\n"
                                    "files/kaputt/FILES.DMP ist unvollstaendig! \n"
                                    "Bearbeite ... Abgeschnittene Laenge\n"
                                    "files/kurz/FILES.DMP ist unvollstaendig! \n"
                                    "Bearbeite ... Alles in Ordnung\n" +
                                    ConsoleEnd());

  // ZWEI.ZIP keeps the six characters that were present. DREI.ZIP and FUENF.ZIP have none, so
  // their rows end after the marker column and the blank that comes before a description. Sizes
  // and dates stay right for these files, and the totals count them in full: 100 + 200 + 300 = 600
  // bytes in 3 files, and 400 + 500 = 900 in 2.
  EXPECT_EQ(outcome.mainList, MainListBanner() + Listing(R"~(


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : KAPUTT -> Beschaedigte Beschreibungen                           │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

EINS.ZIP          100 10.01.26  Erste Datei
ZWEI.ZIP          200 10.01.26  Zweite
DREI.ZIP          300 10.01.26 ␠


( *** Gesamt : 600 Bytes in 3 Dateien *** )


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : KURZ -> Abgeschnittene Laenge                                   │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

VIER.ZIP          400 10.01.26  Erste Datei
FUENF.ZIP         500 10.01.26 ␠


( *** Gesamt : 900 Bytes in 2 Dateien *** )


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : HEIL -> Alles in Ordnung                                        │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

SECHS.ZIP         600 10.01.26  Sechste Datei


( *** Gesamt : 600 Bytes in 1 Dateien *** )


)~") + SummaryHead() + Listing(R"~(
KAPUTT      Beschaedigte Beschreibungen                          3          0
KURZ        Abgeschnittene Laenge                                2          0
HEIL        Alles in Ordnung                                     1          0
──────────────────────────────────────────────────────────────────────────────
Summe :                                                          6          0

)~") + ListEnd());
}

}  // namespace
}  // namespace velkor::end_to_end
