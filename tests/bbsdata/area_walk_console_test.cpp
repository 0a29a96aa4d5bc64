// Runs the built program over boards made by the board builder and checks
// the whole console output of the area walk byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board_builder/board_builder.h"
#include "support/test_support.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;

// The builder resolves dates such as today-3 against this day, and the program is given the same
// day as kTodayEpoch: 9203 days of 86400 seconds are 795139200. Change both together or the two
// sides disagree about today.
constexpr board::CalendarDay kToday{1995, 3, 14};
constexpr char kTodayEpoch[] = "795139200";  // 1995-03-14, 00:00 UTC

std::string Banner(const std::string& configPath) {
  return " \xFE Velkor V 1.03 - Filelistgenerator fuer Maximus CBCS 2.0x\n"
         " \xFE Freeware (C) 2026 - die Velkor-Autoren\n\n"
         " \xFE Konfigurationsdatei : " + configPath + "\n\n";
}

// The leading line end makes an empty line after the last area's message, and it is there even
// when the walk prints nothing.
constexpr char kEnd[] = "\nThat's all folks!\n";

// `board` and `config` are appended to fixed lines as they stand, so each has to bring its own
// line ends; either may be empty. The order of the members matters, because the cases are written
// as plain brace lists.
struct Case {
  std::string what;
  std::string board;   // builder description; the area file is AREA.DAT
  std::string config;  // lines after AreaDat and Flistname
  std::string walk;    // console lines between the banner and the end
};

// Each case gets its own directory, so no list or area file is left over from the one before. A
// board that cannot be built ends the whole loop, while a wrong output is noted and the next case
// still runs.
void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    testing::TempDir dir;
    ASSERT_EQ(board::BuildBoard("areafile AREA.DAT\n" + c.board, dir.path, kToday), "") << c.what;
    testing::WriteFile(dir.path / "VELKOR.CFG",
                       "AreaDat AREA.DAT\nFlistname LISTE.TXT\n" + c.config);
    const testing::ProcessResult run =
        testing::RunProgram(testing::VelkorBinary(), dir.path, {"VELKOR.CFG"}, kTodayEpoch);
    EXPECT_EQ(run.output, Banner("VELKOR.CFG") + c.walk + kEnd) << c.what;
    // Messages about missing or short area files belong to the normal output checked above; the
    // error stream stays empty and the run still counts as a success.
    EXPECT_EQ(run.errors, "") << c.what;
    EXPECT_EQ(run.status, 0) << c.what;
  }
}

// OHNE has no description and never shows up, not even when it is included by name. WEG lacks
// FILES.DAT, HALB lacks FILES.DMP, and the FILES.DMP of KURZ is cut short. UPLOAD has a list path
// beside its DOS download path, and the download path of DOS ends without a separator. The 500
// bytes at the end are less than a record and add no area.
const char kMixedBoard[] =
    "area UTIL\n"
    "  desc Werkzeuge für DOS ░▒▓\n"
    "  download files/util/\n"
    "  file PACKER20.EXE\n"
    "    size 202574\n"
    "    date 1995-03-14\n"
    "    desc Packer 2.0\n"
    "  file NEU.ZIP\n"
    "    date today-3\n"
    "area OHNE\n"
    "  download files/ohne/\n"
    "  file X.ZIP\n"
    "area PRIVAT\n"
    "  desc Geheim\n"
    "  download files/privat/\n"
    "area WEG\n"
    "  desc Verschwunden\n"
    "  download files/weg/\n"
    "  nodat\n"
    "area HALB\n"
    "  desc Ohne Beschreibungen\n"
    "  download files/halb/\n"
    "  nodmp\n"
    "  file A.ZIP\n"
    "area UPLOAD\n"
    "  desc Neue Dateien\n"
    "  download D:\\FILES\\UPLOAD\\\n"
    "  listpath lists/UPLOAD.BBS\n"
    "  dattail 00*10\n"
    "  file A.ZIP\n"
    "  file B.ZIP\n"
    "area KURZ\n"
    "  desc Abgeschnitten\n"
    "  download files/kurz/\n"
    "  dmpcut 10\n"
    "  file A.ZIP\n"
    "    desc Hallo Welt\n"
    "  file B.ZIP\n"
    "    desc Zweite\n"
    "area LEER\n"
    "  desc Leer\n"
    "  download files/leer/\n"
    "area DOS\n"
    "  desc Ohne Trenner\n"
    "  download D:\\FILES\n"
    "  file A.ZIP\n"
    "areatail 00*500\n";

// Messages come in the order of the records. An area with a missing file gets the not-found line
// in place of "Bearbeite ...", whereas a short FILES.DMP is reported after that line, once per
// area however many entries it affects.
TEST(AreaWalkConsole, Boards) {
  // The paths in the messages show how names are formed: FILES.DAT is put straight behind the
  // download path, so D:\FILES gives D:\FILESFILES.DAT, and a list path lists/DREI.BBS leads to
  // lists/DREI.DAT. In include mode the exclude prefix UP has no effect and "up" finds UPLOAD
  // regardless of case. An empty exclude prefix begins every name, so that walk is silent. The
  // last description fills its 402 bytes and must end there.
  RunCases({
      {"area file of length 0", "", "", ""},
      {"area file shorter than one record", "areatail 41*1119\n", "", ""},
      {"every area lacking FILES.DAT",
       "area EINS\n  desc Eins\n  download files/eins/\n  nodat\n"
       "area ZWEI\n  desc Zwei\n  download D:\\FILES\n  nodatabase\n"
       "area DREI\n  desc Drei\n  listpath lists/DREI.BBS\n  nodatabase\n",
       "",
       "files/eins/FILES.DAT nicht gefunden! \n"
       "D:\\FILESFILES.DAT nicht gefunden! \n"
       "lists/DREI.DAT nicht gefunden! \n"},
      {"only areas without a description", "area EINS\n  nodatabase\narea ZWEI\n  nodatabase\n",
       "Areainclude EINS\n", ""},
      {"mixed board, exclude mode", kMixedBoard, "Areaexclude PRIV\n",
       "Bearbeite ... Werkzeuge f\x81r DOS \xB0\xB1\xB2\n"
       "files/weg/FILES.DAT nicht gefunden! \n"
       "files/halb/FILES.DMP nicht gefunden! \n"
       "Bearbeite ... Neue Dateien\n"
       "Bearbeite ... Abgeschnitten\n"
       "files/kurz/FILES.DMP ist unvollstaendig! \n"
       "Bearbeite ... Leer\n"
       "Bearbeite ... Ohne Trenner\n"},
      {"mixed board, no prefixes", kMixedBoard, "",
       "Bearbeite ... Werkzeuge f\x81r DOS \xB0\xB1\xB2\n"
       "Bearbeite ... Geheim\n"
       "files/weg/FILES.DAT nicht gefunden! \n"
       "files/halb/FILES.DMP nicht gefunden! \n"
       "Bearbeite ... Neue Dateien\n"
       "Bearbeite ... Abgeschnitten\n"
       "files/kurz/FILES.DMP ist unvollstaendig! \n"
       "Bearbeite ... Leer\n"
       "Bearbeite ... Ohne Trenner\n"},
      {"mixed board, include mode", kMixedBoard,
       "Areaexclude UP\nAreainclude up\nAreainclude KURZ\nAreainclude OHNE\n",
       "Bearbeite ... Neue Dateien\n"
       "Bearbeite ... Abgeschnitten\n"
       "files/kurz/FILES.DMP ist unvollstaendig! \n"},
      {"mixed board, empty exclude prefix", kMixedBoard, "Areaexclude\n", ""},
      {"two short FILES.DMP, one message each",
       "area EINS\n  desc Eins\n  download files/eins/\n  dmpcut 3\n"
       "  file A.ZIP\n  file B.ZIP\n"
       "area ZWEI\n  desc Zwei\n  download files/zwei/\n  dmpcut 0\n  file A.ZIP\n",
       "",
       "Bearbeite ... Eins\n"
       "files/eins/FILES.DMP ist unvollstaendig! \n"
       "Bearbeite ... Zwei\n"
       "files/zwei/FILES.DMP ist unvollstaendig! \n"},
      {"description without NUL in its span",
       "area VOLL\n  desc* 402 \\xB0\n  download files/voll/\n", "",
       "Bearbeite ... " + std::string(402, '\xB0') + "\n"},
  });
}

}  // namespace
}  // namespace velkor
