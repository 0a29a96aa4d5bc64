// Whole runs with the numbers of the entry lines at the edges of their
// widths: sizes of seven to ten digits, the date's fields from 1980 to 2107
// and days that do not exist, the markers at their limits, names of 11 to 28
// characters, transfer seconds where they gain a digit and where there are
// none, and the transfer note where the description is cut. Every entry is
// there twice: with a plain description, and with one that holds a line end
// (written as CR LF), which takes another way through the program.
#include <gtest/gtest.h>

#include <string>

#include "support/end_to_end.h"
#include "support/test_support.h"

namespace velkor::end_to_end {
namespace {

// These lines name the area file and the two lists. Each must end in \n, because two tests below
// append their Xfer lines directly behind the last one. The NeuFlistname line is what gives a run
// its second list, so the newList checks in all three tests depend on it.
constexpr char kLists[] =
    "AreaDat      AREA.DAT\n"
    "Flistname    LISTE.TXT\n"
    "NeuFlistname NEU.TXT\n";

// The name column is 12 places wide and the right-aligned size column 8, and both are minimum
// widths: a longer value is printed whole and pushes the rest of its line to the right. The nine
// digits of S9.ZIP move its date by one place, the ten of S10.ZIP by two, and the 28 characters of
// ACHTUNDZWANZIG_ZEICHEN_1.ZIP by sixteen. The two entries of a pair share a name and are still
// listed and counted separately, so 15 names give 30 files.
TEST(EndToEndNumberWidths, SizesDatesMarkersAndNames) {
  testing::TempDir dir;
  // The board text is a raw string, so \x0A is handed over as four characters and becomes a line
  // end only when the text is interpreted. A dosdate gives the 16 packed bits of a DOS date
  // directly: the day in the low five, the month in the next four, the years since 1980 in the
  // upper seven. So 0x0000 is printed as 00.00.80, and 0xFFFF as 31.15.07, meaning day 31 of month
  // 15 in 2107. Neither is checked against the calendar or corrected on its way into the list.
  const Outcome outcome = RunBoard(dir.path, R"~(
  area ZAHLEN
    desc Zahlen an ihren Grenzen
    download files/zahlen/
    file S0.ZIP
      size 0
      date 1980-01-01
      desc Groesse
    file S0.ZIP
      size 0
      date 1980-01-01
      desc Zeilen\x0Aende
    file S7.ZIP
      size 9999999
      date 1999-12-31
      desc Groesse
    file S7.ZIP
      size 9999999
      date 1999-12-31
      desc Zeilen\x0Aende
    file S8.ZIP
      size 99999999
      date 2000-02-29
      desc Groesse
    file S8.ZIP
      size 99999999
      date 2000-02-29
      desc Zeilen\x0Aende
    file S9.ZIP
      size 100000000
      dosdate 0x0000
      desc Groesse
    file S9.ZIP
      size 100000000
      dosdate 0x0000
      desc Zeilen\x0Aende
    file S10.ZIP
      size 4294967295
      dosdate 0xFFFF
      desc Groesse
    file S10.ZIP
      size 4294967295
      dosdate 0xFFFF
      desc Zeilen\x0Aende
    file D07.ZIP
      size 1
      date 2107-12-31
      desc Groesse
    file D07.ZIP
      size 1
      date 2107-12-31
      desc Zeilen\x0Aende
    file M6.ZIP
      size 1
      date today-6
      desc Groesse
    file M6.ZIP
      size 1
      date today-6
      desc Zeilen\x0Aende
    file M7.ZIP
      size 1
      date today-7
      desc Groesse
    file M7.ZIP
      size 1
      date today-7
      desc Zeilen\x0Aende
    file M30.ZIP
      size 1
      date today-30
      desc Groesse
    file M30.ZIP
      size 1
      date today-30
      desc Zeilen\x0Aende
    file M31.ZIP
      size 1
      date today-31
      desc Groesse
    file M31.ZIP
      size 1
      date today-31
      desc Zeilen\x0Aende
    file ELF45678.ZI
      size 1
      date 1995-03-14
      desc Groesse
    file ELF45678.ZI
      size 1
      date 1995-03-14
      desc Zeilen\x0Aende
    file ZWOELF78.ZIP
      size 1
      date 1995-03-14
      desc Groesse
    file ZWOELF78.ZIP
      size 1
      date 1995-03-14
      desc Zeilen\x0Aende
    file DREIZEHN.ZIPX
      size 1
      date 1995-03-14
      desc Groesse
    file DREIZEHN.ZIPX
      size 1
      date 1995-03-14
      desc Zeilen\x0Aende
    file SIEBENUNDZWANZIG_ZEICHEN.ZP
      size 1
      date 1995-03-14
      desc Groesse
    file SIEBENUNDZWANZIG_ZEICHEN.ZP
      size 1
      date 1995-03-14
      desc Zeilen\x0Aende
    file ACHTUNDZWANZIG_ZEICHEN_1.ZIP
      size 1
      date 1995-03-14
      desc Groesse
    file ACHTUNDZWANZIG_ZEICHEN_1.ZIP
      size 1
      date 1995-03-14
      desc Zeilen\x0Aende
  )~", kLists);

  EXPECT_EQ(outcome.run.status, 0);
  // The console gets one line per area, with the area's description and not its tag. In the main
  // list checked after it, each half of the pairs adds up to 4504967303 bytes, and twice that is
  // the 9009934606 of the total line. The summary counts in units of 1024 bytes and drops the
  // remainder: 9009934606 / 1024 is 8798764 and a rest of 270.
  EXPECT_EQ(outcome.run.output,
            ConsoleBanner() + "Bearbeite ... Zahlen an ihren Grenzen\n" + ConsoleEnd());

  // The sizes add up beyond 32 bits in the total line.
  EXPECT_EQ(outcome.mainList, MainListBanner() + Listing(R"~(


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : ZAHLEN -> Zahlen an ihren Grenzen                               │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

S0.ZIP              0 01.01.80  Groesse
S0.ZIP              0 01.01.80  Zeilen
ende
S7.ZIP        9999999 31.12.99  Groesse
S7.ZIP        9999999 31.12.99  Zeilen
ende
S8.ZIP       99999999 29.02.00  Groesse
S8.ZIP       99999999 29.02.00  Zeilen
ende
S9.ZIP       100000000 00.00.80  Groesse
S9.ZIP       100000000 00.00.80  Zeilen
ende
S10.ZIP      4294967295 31.15.07* Groesse
S10.ZIP      4294967295 31.15.07* Zeilen
ende
D07.ZIP             1 31.12.07* Groesse
D07.ZIP             1 31.12.07* Zeilen
ende
M6.ZIP              1 09.06.26* Groesse
M6.ZIP              1 09.06.26* Zeilen
ende
M7.ZIP              1 08.06.26+ Groesse
M7.ZIP              1 08.06.26+ Zeilen
ende
M30.ZIP             1 16.05.26+ Groesse
M30.ZIP             1 16.05.26+ Zeilen
ende
M31.ZIP             1 15.05.26  Groesse
M31.ZIP             1 15.05.26  Zeilen
ende
ELF45678.ZI         1 14.03.95  Groesse
ELF45678.ZI         1 14.03.95  Zeilen
ende
ZWOELF78.ZIP        1 14.03.95  Groesse
ZWOELF78.ZIP        1 14.03.95  Zeilen
ende
DREIZEHN.ZIPX        1 14.03.95  Groesse
DREIZEHN.ZIPX        1 14.03.95  Zeilen
ende
SIEBENUNDZWANZIG_ZEICHEN.ZP        1 14.03.95  Groesse
SIEBENUNDZWANZIG_ZEICHEN.ZP        1 14.03.95  Zeilen
ende
ACHTUNDZWANZIG_ZEICHEN_1.ZIP        1 14.03.95  Groesse
ACHTUNDZWANZIG_ZEICHEN_1.ZIP        1 14.03.95  Zeilen
ende


( *** Gesamt : 9009934606 Bytes in 30 Dateien *** )


)~") + SummaryHead() + Listing(R"~(
ZAHLEN      Zahlen an ihren Grenzen                             30    8798764
──────────────────────────────────────────────────────────────────────────────
Summe :                                                         30    8798764

)~") + ListEnd());

  // This has to be an ASSERT: it leaves the test when there is no new-files list, and the next
  // check dereferences the optional, which is undefined for an empty one.
  ASSERT_TRUE(outcome.newList.has_value());
  // The date printed for today-6 is 09.06.26, so the run's day is 15.06.26. The main list marks an
  // entry with * up to 6 days back, with + from 7 to 30 days, and not at all from 31 days on. The
  // marked entries are the ones repeated here, in the same order and with a blank in the marker's
  // place. Dates after the run's day count as new as well, which brings in S10.ZIP and D07.ZIP
  // from 2107.
  EXPECT_EQ(*outcome.newList, NewListBanner() + Listing(R"~(


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : ZAHLEN -> Zahlen an ihren Grenzen                               │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

S10.ZIP      4294967295 31.15.07  Groesse
S10.ZIP      4294967295 31.15.07  Zeilen
ende
D07.ZIP             1 31.12.07  Groesse
D07.ZIP             1 31.12.07  Zeilen
ende
M6.ZIP              1 09.06.26  Groesse
M6.ZIP              1 09.06.26  Zeilen
ende
M7.ZIP              1 08.06.26  Groesse
M7.ZIP              1 08.06.26  Zeilen
ende
M30.ZIP             1 16.05.26  Groesse
M30.ZIP             1 16.05.26  Zeilen
ende
)~") + ListEnd());
}

// 17000 a second is 2000 bytes a second and a hair more, so 18000 bytes take
// 9 seconds and 18001 take 10, 198000 take 99 and 198001 take 100; at 0 a
// second there is no time. The descriptions of 44 to 47 characters put the
// note's two leading blanks before, at and after the 47th place. An entry
// without a description starts its line with the note's blanks.
TEST(EndToEndNumberWidths, TransferSecondsAndTheNoteAtTheCut) {
  testing::TempDir dir;
  // In the C entries the \x0A replaces the letter u, so both halves of a pair have the same
  // length. A line end takes one place in the count and does not start it afresh, hence the equal
  // cuts. In the name E\x0AL.ZIP it likewise fills one of the 12 places: seven characters are
  // padded with five blanks, although the second printed line then looks two places short. Both
  // Xfer rates share one note, in the order of their config lines. kLists becomes a std::string
  // first because two character arrays cannot be joined with +.
  const Outcome outcome = RunBoard(dir.path, R"~(
  area ZEIT
    desc Transferzeiten
    download files/zeit/
    file T0.ZIP
      size 0
      date 1995-03-14
      desc Zeit
    file T0L.ZIP
      size 0
      date 1995-03-14
      desc Ze\x0Ait
    file T9.ZIP
      size 18000
      date 1995-03-14
      desc Zeit
    file T9L.ZIP
      size 18000
      date 1995-03-14
      desc Ze\x0Ait
    file T10.ZIP
      size 18001
      date 1995-03-14
      desc Zeit
    file T10L.ZIP
      size 18001
      date 1995-03-14
      desc Ze\x0Ait
    file T99.ZIP
      size 198000
      date 1995-03-14
      desc Zeit
    file T99L.ZIP
      size 198000
      date 1995-03-14
      desc Ze\x0Ait
    file T100.ZIP
      size 198001
      date 1995-03-14
      desc Zeit
    file T100L.ZIP
      size 198001
      date 1995-03-14
      desc Ze\x0Ait
    file C44.ZIP
      size 0
      date 1995-03-14
      desc abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGH
    file C44L.ZIP
      size 0
      date 1995-03-14
      desc abcdefghijklmnopqrst\x0Avwxyz0123456789ABCDEFGH
    file C45.ZIP
      size 0
      date 1995-03-14
      desc abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHI
    file C45L.ZIP
      size 0
      date 1995-03-14
      desc abcdefghijklmnopqrst\x0Avwxyz0123456789ABCDEFGHI
    file C46.ZIP
      size 0
      date 1995-03-14
      desc abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ
    file C46L.ZIP
      size 0
      date 1995-03-14
      desc abcdefghijklmnopqrst\x0Avwxyz0123456789ABCDEFGHIJ
    file C47.ZIP
      size 0
      date 1995-03-14
      desc abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJK
    file C47L.ZIP
      size 0
      date 1995-03-14
      desc abcdefghijklmnopqrst\x0Avwxyz0123456789ABCDEFGHIJK
    file E.ZIP
      size 0
      date 1995-03-14
    file E\x0AL.ZIP
      size 0
      date 1995-03-14
  )~",
                                   std::string(kLists) + "Xfer 17000\nXfer 0\n");

  EXPECT_EQ(outcome.run.status, 0);
  // The first line takes 46 characters of description and note, and a 47th if that is a blank. C44
  // breaks before the note's parenthesis, which would be character 47. C45 has its blanks at 46
  // and 47 and keeps both. C46 keeps one at 47, and the other is dropped at the break. C47 has no
  // blank to break at, so its K moves down. Continuations are indented by 32, the start of the
  // description: 12 + 1 + 8 + 1 + 8 + 2. Size 0 still shows 1 sec.
  EXPECT_EQ(outcome.mainList, MainListBanner() + Listing(R"~(


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : ZEIT -> Transferzeiten                                          │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

T0.ZIP              0 14.03.95  Zeit  (Xfer 17000 - 1 sec ; 0 - ? sec )
T0L.ZIP             0 14.03.95  Ze
it  (Xfer 17000 - 1 sec ; 0 - ? sec )
T9.ZIP          18000 14.03.95  Zeit  (Xfer 17000 - 9 sec ; 0 - ? sec )
T9L.ZIP         18000 14.03.95  Ze
it  (Xfer 17000 - 9 sec ; 0 - ? sec )
T10.ZIP         18001 14.03.95  Zeit  (Xfer 17000 - 10 sec ; 0 - ? sec )
T10L.ZIP        18001 14.03.95  Ze
it  (Xfer 17000 - 10 sec ; 0 - ? sec )
T99.ZIP        198000 14.03.95  Zeit  (Xfer 17000 - 99 sec ; 0 - ? sec )
T99L.ZIP       198000 14.03.95  Ze
it  (Xfer 17000 - 99 sec ; 0 - ? sec )
T100.ZIP       198001 14.03.95  Zeit  (Xfer 17000 - 100 sec ; 0 - ? sec )
T100L.ZIP      198001 14.03.95  Ze
it  (Xfer 17000 - 100 sec ; 0 - ? sec )
C44.ZIP             0 14.03.95  abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGH ␠
                                (Xfer 17000 - 1 sec ; 0 - ? sec )
C44L.ZIP            0 14.03.95  abcdefghijklmnopqrst
vwxyz0123456789ABCDEFGH ␠
                                (Xfer 17000 - 1 sec ; 0 - ? sec )
C45.ZIP             0 14.03.95  abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHI ␠
                                (Xfer 17000 - 1 sec ; 0 - ? sec )
C45L.ZIP            0 14.03.95  abcdefghijklmnopqrst
vwxyz0123456789ABCDEFGHI ␠
                                (Xfer 17000 - 1 sec ; 0 - ? sec )
C46.ZIP             0 14.03.95  abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ␠
                                (Xfer 17000 - 1 sec ; 0 - ? sec )
C46L.ZIP            0 14.03.95  abcdefghijklmnopqrst
vwxyz0123456789ABCDEFGHIJ␠
                                (Xfer 17000 - 1 sec ; 0 - ? sec )
C47.ZIP             0 14.03.95  abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ
                                K  (Xfer 17000 - 1 sec ; 0 - ? sec )
C47L.ZIP            0 14.03.95  abcdefghijklmnopqrst
vwxyz0123456789ABCDEFGHIJ
                                K  (Xfer 17000 - 1 sec ; 0 - ? sec )
E.ZIP               0 14.03.95    (Xfer 17000 - 1 sec ; 0 - ? sec )
E
L.ZIP             0 14.03.95    (Xfer 17000 - 1 sec ; 0 - ? sec )


( *** Gesamt : 864004 Bytes in 20 Dateien *** )


)~") + SummaryHead() + Listing(R"~(
ZEIT        Transferzeiten                                      20        843
──────────────────────────────────────────────────────────────────────────────
Summe :                                                         20        843

)~") + ListEnd());
  ASSERT_TRUE(outcome.newList.has_value());
  // With every entry dated 1995 nothing is new, so the area gets no frame here and the banner is
  // followed directly by the list's end.
  EXPECT_EQ(*outcome.newList, NewListBanner() + ListEnd());
}

// At 18 a second the largest size takes ten digits of seconds; at 17 it
// takes more than 32 bits hold. That note ends one character past the 47th
// place.
TEST(EndToEndNumberWidths, TenDigitsOfSeconds) {
  // The rates scale like 17000 to 2000, so 18 a second is about 2.12 bytes and 4294967295 bytes
  // take 2028179000.4 seconds, shown as 2028179001. At 17 it is about 2 bytes a second and the
  // result is near 2147483648, just above the signed 32-bit limit of 2147483647, so a question
  // mark is expected. G0 shows that the rate itself is usable: size 0 gives 1 sec at both rates.
  testing::TempDir dir;
  const Outcome outcome = RunBoard(dir.path, R"~(
  area GROSS
    desc Zehn Stellen Sekunden
    download files/gross/
    file G0.ZIP
      size 0
      date 1995-03-14
      desc Gross
    file G0L.ZIP
      size 0
      date 1995-03-14
      desc Gr\x0Aoss
    file G10.ZIP
      size 4294967295
      date 1995-03-14
      desc Gross
    file G10L.ZIP
      size 4294967295
      date 1995-03-14
      desc Gr\x0Aoss
  )~",
                                   std::string(kLists) + "Xfer 18\nXfer 17\n");

  EXPECT_EQ(outcome.run.status, 0);
  // The cut counts places from the start of the description, not screen columns, so the two places
  // by which the ten-digit size shifts the line change nothing. G10 keeps 46 characters and G10L
  // 47, its line end included; each keeps the blank before the closing parenthesis, which alone
  // moves down to column 32. The summary shows that units are cut off and not rounded: 8589934590
  // / 1024 is just under 8388608 and gives 8388607.
  EXPECT_EQ(outcome.mainList, MainListBanner() + Listing(R"~(


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : GROSS -> Zehn Stellen Sekunden                                  │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

G0.ZIP              0 14.03.95  Gross  (Xfer 18 - 1 sec ; 17 - 1 sec )
G0L.ZIP             0 14.03.95  Gr
oss  (Xfer 18 - 1 sec ; 17 - 1 sec )
G10.ZIP      4294967295 14.03.95  Gross  (Xfer 18 - 2028179001 sec ; 17 - ? sec␠
                                )
G10L.ZIP     4294967295 14.03.95  Gr
oss  (Xfer 18 - 2028179001 sec ; 17 - ? sec␠
                                )


( *** Gesamt : 8589934590 Bytes in 4 Dateien *** )


)~") + SummaryHead() + Listing(R"~(
GROSS       Zehn Stellen Sekunden                                4    8388607
──────────────────────────────────────────────────────────────────────────────
Summe :                                                          4    8388607

)~") + ListEnd());
}

}  // namespace
}  // namespace velkor::end_to_end
