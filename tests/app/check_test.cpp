// velkor --check: every slip of a configuration reported with the line it
// comes from, the board looked at as a run would, and nothing written.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "board_builder/board_builder.h"
#include "support/end_to_end.h"
#include "support/folder_snapshot.h"
#include "support/test_support.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::RunProgram;
using testing::TempDir;
using testing::VelkorBinary;
using testing::WriteFile;

// NEU.ZIP has no date and counts as new, while ALT.ZIP from 1990 does not; that is the "2 Dateien,
// davon 1 neue" of the reports. CDROM is built without a database, so selecting it gives a finding
// of its own.
constexpr char kBoard[] = R"~(
  area UPLOAD
    desc Uploads
    download up/
    file NEU.ZIP
      desc Neu
    file ALT.ZIP
      date 1990-01-01
      desc Alt
  area PRIVAT
    desc Privat
    download priv/
    file GEHEIM.ZIP
  area CDROM
    desc CD
    nodatabase
)~";

// These are exactly six lines, and the cases below expect their added line as V.CFG:7, so adding
// or removing one here shifts the expected numbers. A part of the name is enough to exclude an
// area: PRIV drops PRIVAT and CD drops CDROM, which leaves UPLOAD.
constexpr char kCleanConfig[] =
    "AreaDat AREA.DAT\n"
    "Flistname LISTE.TXT\n"
    "NeuFlistname NEU.TXT\n"
    "Areaexclude PRIV\n"
    "Areaexclude CD\n"
    "Xfer 2400\n";

// The text stops before the number of findings, which the tests append.
constexpr char kCleanEnd[] = "Der Lauf wuerde 1 Areas mit 2 Dateien listen, davon 1 neue; ";
constexpr char kNothingNew[] = "Der Lauf wuerde 1 Areas mit 2 Dateien listen, davon 0 neue; ";

testing::ProcessResult Check(const fs::path& dir, const std::string& config) {
  // This is an EXPECT because the function returns a value, where a fatal ASSERT does not compile.
  EXPECT_EQ(board::BuildBoard(kBoard, dir, end_to_end::Today()), "");
  WriteFile(dir / "V.CFG", config);
  return RunProgram(VelkorBinary(), dir, {"--check", "V.CFG"}, end_to_end::TodayEpoch());
}

TEST(Check, CleanConfigurationReportsOnlyWhatTheRunWouldDo) {
  TempDir dir;
  const testing::ProcessResult run = Check(dir.path, kCleanConfig);
  EXPECT_EQ(run.output, std::string(kCleanEnd) + "0 Hinweise.\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, "");
}

TEST(Check, EverySlipWithItsLine) {
  struct Case {
    std::string added;     // lines put after the clean configuration's six
    std::string findings;  // the report before its last line
    // A case that gives two strings gets this ending; the ones that change what counts as new name
    // kNothingNew.
    std::string end = kCleanEnd;
  };
  // One line can give several findings, in a fixed order. For "Xfer-Raten" the "-" is taken as the
  // separator after the key, the rest is not a number and is read as 0, and rate 0 brings its own
  // warning, so three are expected. Rate 115200 is kept modulo 65536: 115200 - 65536 = 49664. The
  // last case adds two lines, hence V.CFG:8.
  const std::vector<Case> cases = {
      {"Xfer-Raten fuer die Modems:\n",
       "V.CFG:7: die Zeile beginnt mit dem Schluessel Xfer, gefolgt von \"-\", und gilt als "
       "Einstellung mit dem Wert \"Raten fuer die Modems:\"\n"
       "V.CFG:7: Xfer \"Raten fuer die Modems:\" ist keine Zahl; gelesen wird die Rate 0\n"
       "V.CFG:7: Xfer mit der Rate 0: jede Zeitangabe dieser Rate wird \"?\"\n"},
      {"NeuTag 7\n",
       "V.CFG:7: \"NeuTag\" ist kein Schluessel und wird nicht beachtet; gemeint ist wohl "
       "NeuTage\n"},
      {"flistnam X\n",
       "V.CFG:7: \"flistnam\" ist kein Schluessel und wird nicht beachtet; gemeint ist wohl "
       "Flistname\n"},
      {"Areainclud UP\n",
       "V.CFG:7: \"Areainclud\" ist kein Schluessel und wird nicht beachtet; gemeint ist wohl "
       "Areainclude\n"},
      // A German comment is no slip, though "Der" is two edits from "Xfer".
      {"Der Pfad der Liste\n", ""},
      {"Flistheader = KOPF.TXT\n",
       "V.CFG:7: der Wert \"= KOPF.TXT\" beginnt mit \"=\": nach dem Schluessel wird nur ein "
       "Trennzeichen uebersprungen\n"
       "V.CFG:7: der Kopftext = KOPF.TXT ist nicht zu oeffnen und wird ausgelassen\n"},
      {"Areaexclude ALT \n",
       "V.CFG:7: Leerzeichen am Ende gehoeren zum Wert \"ALT \"\n"
       "V.CFG:7: Areaexclude \"ALT \" passt auf keine Area\n"},
      {"Areaexclude ZZ   ; privat\n",
       "V.CFG:7: \";\" ist hier kein Kommentar, sondern Teil des Werts \"ZZ   ; privat\"\n"
       "V.CFG:7: Areaexclude \"ZZ   ; privat\" passt auf keine Area\n"},
      {"NeuTage vierzehn\n",
       "V.CFG:7: NeuTage \"vierzehn\" ist keine Zahl; gelesen wird 0\n"
       "V.CFG:7: NeuTage 0: keine Datei gilt als neu, die Liste neuer Dateien bleibt leer\n",
       kNothingNew},
      {"NeuTage -3\n",
       "V.CFG:7: NeuTage -3: keine Datei gilt als neu, die Liste neuer Dateien bleibt leer\n",
       kNothingNew},
      {"Xfer 115200\n",
       "V.CFG:7: Xfer 115200 liegt nicht zwischen 1 und 65535; gelesen wird die Rate 49664 "
       "(Rest nach 65536)\n"},
      {"Xfer 0\n", "V.CFG:7: Xfer mit der Rate 0: jede Zeitangabe dieser Rate wird \"?\"\n"},
      {"Laufwerk D:/srv/bbs\n",
       "V.CFG:7: Laufwerk \"D:/srv/bbs\" wird nicht beachtet: nach dem Doppelpunkt fehlt ein "
       "Leerzeichen vor dem Ordner\n"},
      {"Laufwerk 1: /srv\n",
       "V.CFG:7: Laufwerk \"1: /srv\" wird nicht beachtet: \"1:\" ist kein Laufwerk wie D:\n"},
      {"Laufwerk D: FEHLT\n", "V.CFG:7: der Ordner von Laufwerk D: \"FEHLT\" fehlt\n"},
      {std::string(510, 'x') + "\n",
       "V.CFG:7: die Zeile ist laenger als 500 Zeichen; der Rest wird als eigene Zeile "
       "gelesen\n"},
      {"Flistheader UTF8.TXT\n",
       "V.CFG:7: der Kopftext UTF8.TXT ist UTF-8 und erscheint in den Listen (Codepage 437) "
       "verstuemmelt; umwandeln mit: iconv -f UTF-8 -t CP437 UTF8.TXT\n"},
      {"Flistdowner FEHLT.TXT\n",
       "V.CFG:7: der Fusstext FEHLT.TXT ist nicht zu oeffnen und wird ausgelassen\n"},
      {"NeuFlistname FEHLT/NEU.TXT\n",
       "V.CFG:7: die Liste neuer Dateien FEHLT/NEU.TXT liegt in einem fehlenden Ordner "
       "(FEHLT)\n"},
      {"Flistname up\n", "V.CFG:7: die Fileliste up ist ein Ordner\n"},
      {"Flistname AREA.DAT\n",
       "V.CFG:7: die Liste AREA.DAT ist dieselbe Datei wie AREA.DAT; der Lauf bricht ab, "
       "bevor er etwas schreibt\n"},
      // The catalogue's own line, also when it names the main list.
      {"JsonListe ./AREA.DAT\n",
       "V.CFG:7: die Liste ./AREA.DAT ist dieselbe Datei wie AREA.DAT; der Lauf bricht ab, "
       "bevor er etwas schreibt\n"},
      {"JsonListe LISTE.TXT\n",
       "V.CFG:7: die Liste LISTE.TXT ist dieselbe Datei wie LISTE.TXT; der Lauf bricht ab, "
       "bevor er etwas schreibt\n"},
      // A list on a page of the site.
      {"HtmlOrdner up\nJsonListe up/index.html\n",
       "V.CFG:8: die Liste up/index.html ist dieselbe Datei wie up/index.html; der Lauf bricht "
       "ab, bevor er etwas schreibt\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.added);
    TempDir dir;
    // The file is there in every case, though only the Flistheader case names it. The literal is
    // split before the e, which would otherwise be read as part of the hex escape \x9F.
    WriteFile(dir.path / "UTF8.TXT", "Gr\xC3\xBC\xC3\x9F" "e\n");
    const testing::ProcessResult run = Check(dir.path, kCleanConfig + c.added);
    // Every finding ends in one newline and has none inside, so the newlines give the number of
    // findings. Keep new expected texts to that rule.
    const std::size_t count = std::count(c.findings.begin(), c.findings.end(), '\n');
    EXPECT_EQ(run.output, c.findings + c.end + std::to_string(count) +
                              (count == 1 ? " Hinweis.\n" : " Hinweise.\n"));
    // A single finding is enough for exit status 1. The German comment line is the case that
    // expects none, and so status 0 and "0 Hinweise.".
    EXPECT_EQ(run.status, count == 0 ? 0 : 1);
  }
}

TEST(Check, WholeConfigurationAndBoardFindings) {
  struct Case {
    std::string config;
    std::string output;
  };
  const std::vector<Case> cases = {
      {"", "V.CFG: kein AreaDat: ohne Areadatei bricht der Lauf ab\n"
           "V.CFG: kein Flistname: ohne Fileliste bricht der Lauf ab\n"
           "Der Lauf wuerde 0 Areas mit 0 Dateien listen, davon 0 neue; 2 Hinweise.\n"},
      {"\xEF\xBB\xBF" "AreaDat AREA.DAT\nFlistname L.TXT\n",
       "V.CFG:1: die Datei beginnt mit einer UTF-8-Byte-Order-Mark; die erste Zeile wird "
       "deshalb nicht erkannt\n"
       "V.CFG: kein AreaDat: ohne Areadatei bricht der Lauf ab\n"
       "Der Lauf wuerde 0 Areas mit 0 Dateien listen, davon 0 neue; 2 Hinweise.\n"},
      {"AreaDat FEHLT.DAT\nFlistname L.TXT\n",
       "V.CFG:1: die Areadatei FEHLT.DAT ist nicht zu oeffnen\n"
       "Der Lauf wuerde 0 Areas mit 0 Dateien listen, davon 0 neue; 1 Hinweis.\n"},
      // Every selected area whose database is missing, and a board with no area listed.
      {"AreaDat AREA.DAT\nFlistname L.TXT\nAreainclude CD\n",
       "Area CDROM: FILES.DAT nicht gefunden\n"
       "keine Area wuerde gelistet\n"
       "Der Lauf wuerde 0 Areas mit 0 Dateien listen, davon 0 neue; 2 Hinweise.\n"},
      {"AreaDat AREA.DAT\nFlistname L.TXT\nAreainclude XY\nAreainclude UP\n",
       "V.CFG:3: Areainclude \"XY\" passt auf keine Area\n"
       "Der Lauf wuerde 1 Areas mit 2 Dateien listen, davon 1 neue; 1 Hinweis.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    TempDir dir;
    const testing::ProcessResult run = Check(dir.path, c.config);
    EXPECT_EQ(run.output, c.output);
    // Each of these cases has at least one finding, so the status is 1 throughout.
    EXPECT_EQ(run.status, 1);
  }
}

TEST(Check, MissingConfiguration) {
  TempDir dir;
  const testing::ProcessResult run =
      RunProgram(VelkorBinary(), dir.path, {"--check", "FEHLT.CFG"}, end_to_end::TodayEpoch());
  // Without a configuration the output is this one message, with no closing line about what the
  // run would do.
  EXPECT_EQ(run.output, "Err: Ich kann die Datei FEHLT.CFG nicht oeffnen !?!\n");
  EXPECT_EQ(run.status, 1);
}

TEST(Check, WritesNothing) {
  TempDir dir;
  ASSERT_EQ(board::BuildBoard(kBoard, dir.path, end_to_end::Today()), "");
  // An existing list with old content would show a rewrite, while the missing NEU.TXT, K.JSON and
  // site/neu would show a creation.
  WriteFile(dir.path / "LISTE.TXT", "alte Liste");
  WriteFile(dir.path / "V.CFG", std::string(kCleanConfig) +
                                    "HtmlOrdner site/neu\nJsonListe K.JSON\nFlistheader K.TXT\n");
  // The header text has to exist, or its absence would be a finding and the status below would be
  // 1.
  WriteFile(dir.path / "K.TXT", "Kopf\n");
  // The snapshot comes after all files of the test are in place, since anything written later
  // would look like the program's doing.
  const std::map<std::string, testing::FileState> before = testing::Snapshot(dir.path);
  const testing::ProcessResult run =
      RunProgram(VelkorBinary(), dir.path, {"--check", "V.CFG"}, end_to_end::TodayEpoch());
  // Status 0 also shows that a site folder which does not exist yet is no finding, unlike the
  // missing folder of a NeuFlistname.
  EXPECT_EQ(run.status, 0) << run.output;
  // Times are compared as well, so a file rewritten with the same content is noticed too.
  EXPECT_TRUE(testing::SameIncludingTimes(testing::Snapshot(dir.path), before))
      << "the check created, changed or removed a file";
}

}  // namespace
}  // namespace velkor
