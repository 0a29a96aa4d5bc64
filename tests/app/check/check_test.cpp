// velkor --check: every slip of a configuration reported with the line it
// comes from and its weight, a Fehler or a Hinweis, the board looked at as a
// run would, a verdict at the end, and nothing written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "board_builder/board_builder.h"
#include "support/child_process.h"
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

// Three areas, each there for a reason. UPLOAD holds a file without a date, which counts as new,
// and one from 1990, which does not, so a listing says 2 files, 1 new. PRIVAT is the area that
// must stay hidden, so a slip that would publish it shows in the report. CDROM has no database, so
// it brings a "FILES.DAT nicht gefunden" unless the configuration leaves it out. A change to an
// area or a file here changes the counts expected in nearly every report below.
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

constexpr char kCleanConfig[] =
    "AreaDat AREA.DAT\n"
    "Flistname LISTE.TXT\n"
    "NeuFlistname NEU.TXT\n"
    "Areaexclude PRIV\n"
    "Areaexclude CD\n"
    "Xfer 2400\n";

// The verdicts of the clean configuration's board.
std::string Listed(const std::string& counts) {
  // The numbers follow from kBoard under the clean configuration: UPLOAD alone is left, with
  // NEU.ZIP and ALT.ZIP, and of these NEU.ZIP is new. The caller passes the tail, such as "0
  // Fehler, 1 Hinweis", with singular and plural already right. This ending belongs to reports
  // without a Fehler; with one, the "Gelistet wuerden" line is absent and one of the two endings
  // below follows the counts.
  return "Gelistet wuerden: UPLOAD (2)\n"
         "Der Lauf wuerde 1 Areas mit 2 Dateien listen, davon 1 neue; " + counts + ".\n";
}
// For a Fehler that would not stop the run but would make it list or publish something other than
// intended, for example a misspelt Areaexclude that leaves UPLOAD visible. The check still exits
// with 1, although the run itself would get through.
constexpr char kNotAsMeant[] = ": der Lauf wuerde durchlaufen, aber nicht wie gedacht.\n";
// For a Fehler after which the run itself would return 1, either because it breaks off, as with a
// Flistname that has no path, or because it finishes its lists but fails at a part, as with a page
// in the site folder that is not Velkor's.
constexpr char kRunFails[] = ": der Lauf wuerde mit Rueckgabewert 1 enden.\n";

using Prepare = std::function<void(const fs::path&)>;

// The report with "{DIR}" standing for the board's folder.
std::string InFolder(std::string text, const fs::path& dir) {
  // Needed because the folder of a TempDir is not known when the tables of cases are written down.
  // A report without the marker comes back unchanged, so the loops can pass every expected text
  // through here.
  const std::string marker = "{DIR}";
  for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at)) {
    text.replace(at, marker.size(), dir.string());
    // Goes on behind the inserted path. Searching again from the same place would find the marker
    // anew if the folder's own name contained it, and the loop would not end.
    at += dir.string().size();
  }
  // The parameter was taken by value, so the edits were made on a copy and the row's own report
  // stays as written.
  return text;
}

// Who checks, and with which TMPDIR.
struct Checker {
  // File permissions do not bind root, so a row that rests on a folder or file being closed would
  // find it open when the tests run as root. Such rows set this to true.
  bool nobody = false;          // as nobody when the tests run as root, in a folder open to all
  // Lets a row name a staging folder that does not exist, such as /nonexistent/staging, and so
  // reach the finding about files that can be staged nowhere.
  std::string temporaryFolder;  // TMPDIR, when not empty
};

// Sets up the board and V.CFG in the given folder, runs the check there as a child process and
// hands back its output, errors and status for the caller to compare. Whatever a caller wants to
// find beside the board must be in the folder before this call. The board and V.CFG are written
// each time, so a file of the same name put there earlier does not count on surviving.
testing::ProcessResult Check(const fs::path& dir, const std::string& config,
                             const std::vector<std::string>& options = {},
                             const Checker& checker = {}) {
  // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so do not
  // compile in a function that returns a result. After a failure here the child still runs, and
  // the comparison of the report then fails as well.
  EXPECT_EQ(board::BuildBoard(kBoard, dir, end_to_end::Today()), "");
  WriteFile(dir / "V.CFG", config);
  std::vector<std::string> arguments = {"--check"};
  // The options go between --check and the path, so a quiet check runs as "--check -q V.CFG". The
  // opposite order of the two options is covered by the test for quiet itself.
  arguments.insert(arguments.end(), options.begin(), options.end());
  arguments.push_back("V.CFG");
  testing::ChildOptions child;
  // Fixes the day the check takes for today to the one the board was built for. With the real
  // clock NEU.ZIP would stop being new after some days, and the day number 46185 in the NeuTage
  // reports would be wrong from the next day on.
  child.sourceDateEpoch = end_to_end::TodayEpoch();
  child.unprivileged = checker.nobody;
  child.temporaryFolder = checker.temporaryFolder;
  // The limit matters for rows such as /dev/zero, which has no end, and the FIFO, where reading
  // waits for a writer: a check that fell for one of them fails the test instead of hanging the
  // whole suite.
  child.timeoutSeconds = 600;  // only for a check that would never end
  // Opened for everyone because the child no longer owns the folder when the tests run as root.
  // With it closed, each output in the board's folder would bring a Fehler of its own and cover
  // the one the row is about. Folders below it keep the modes the row gave them.
  if (checker.nobody) {
    EXPECT_EQ(chmod(dir.c_str(), 0777), 0);
  }
  return testing::RunChildProgram(VelkorBinary(), dir, arguments, child).result;
}

// The baseline for the tables below: no finding, status 0, and nothing on the error stream. If
// this fails, look here first, since rows that add one slip to the same configuration will fail
// along with it.
TEST(Check, CleanConfigurationReportsOnlyWhatTheRunWouldDo) {
  TempDir dir;
  const testing::ProcessResult run = Check(dir.path, kCleanConfig);
  // The whole output is compared, not searched for a part, so an additional finding fails the test
  // as much as a missing one.
  EXPECT_EQ(run.output, Listed("0 Fehler, 0 Hinweise"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, "");
}

// Each row: lines put after the clean configuration's six, and the whole
// report. Exit status 1 exactly when the report has a Fehler.
TEST(Check, EverySlipWithItsLevelAndLine) {
  // One row of the table. The last two members have defaults, so a row that needs no extra files
  // and no other user gives just the added lines and the report. The status is not a member,
  // because it follows from the report.
  struct Case {
    std::string added;
    std::string report;
    Prepare prepare = nullptr;
    Checker checker = {};
  };
  // A folder that takes no new file but holds a list that may be overwritten: the case in which a
  // list cannot be replaced by renaming a new file over it and has to be written in place. Rows
  // using it run as nobody, as root could create files there in spite of the mode.
  const Prepare closedListFolder = [](const fs::path& dir) {
    WriteFile(dir / "RO/L.TXT", "alt\r\n");
    // Set by chmod and not left to the creation of the file, where the umask could take away the
    // write permission for others. Without that permission nobody could not write the list in
    // place either, and the row would test something else.
    chmod((dir / "RO/L.TXT").c_str(), 0666);
    // Closed last: once the folder has lost its write permission, an ordinary user could not
    // create L.TXT in it any more. The loop at the end of the test opens it again.
    chmod((dir / "RO").c_str(), 0555);
  };
  // Opening a FIFO to read normally waits until somebody opens it to write, and nobody does here.
  // So the row also shows that the check reports the FIFO without waiting on it.
  const Prepare fifo = [](const fs::path& dir) {
    ASSERT_EQ(mkfifo((dir / "KOPF.FIFO").c_str(), 0644), 0);
  };
  std::vector<Case> cases = {
      // Lines that do not say what they seem to.
      {"Xfer-Raten fuer die Modems:\n",
       "V.CFG:7: Hinweis: die Zeile beginnt mit dem Schluessel Xfer, gefolgt von \"-\", und gilt "
       "als Einstellung mit dem Wert \"Raten fuer die Modems:\"\n"
       "V.CFG:7: Hinweis: Xfer \"Raten fuer die Modems:\" ist keine Zahl; gelesen wird die Rate 0\n"
       "V.CFG:7: Hinweis: Xfer mit der Rate 0: jede Zeitangabe dieser Rate wird \"?\"\n" +
           Listed("0 Fehler, 3 Hinweise")},
      {"NeuFlistname-Datei steht oben\n",
       "V.CFG:7: Fehler: die Zeile beginnt mit dem Schluessel NeuFlistname, gefolgt von \"-\", "
       "und gilt als Einstellung mit dem Wert \"Datei steht oben\"\n"
       "1 Fehler, 0 Hinweise" + std::string(kNotAsMeant)},
      {"Areaexclude-Liste folgt\n",
       "V.CFG:7: Hinweis: die Zeile beginnt mit dem Schluessel Areaexclude, gefolgt von \"-\", "
       "und gilt als Einstellung mit dem Wert \"Liste folgt\"\n"
       "V.CFG:7: Hinweis: Areaexclude \"Liste folgt\" passt auf keine Area\n" +
           Listed("0 Fehler, 2 Hinweise")},
      {"NeuTag 7\n",
       "V.CFG:7: Hinweis: \"NeuTag\" ist kein Schluessel und wird nicht beachtet; gemeint ist "
       "wohl NeuTage\n" +
           Listed("0 Fehler, 1 Hinweis")},
      {"flistnam X\n",
       "V.CFG:7: Hinweis: \"flistnam\" ist kein Schluessel und wird nicht beachtet; gemeint ist "
       "wohl Flistname\n" +
           Listed("0 Fehler, 1 Hinweis")},
      // A misspelt Areaexclude is a Fehler when what it meant to hide is listed.
      {"Areaexclud UP\n",
       "V.CFG:7: Fehler: \"Areaexclud\" ist kein Schluessel und wird nicht beachtet; gemeint ist "
       "wohl Areaexclude\n"
       "1 Fehler, 0 Hinweise" + std::string(kNotAsMeant)},
      {"Areaexclud ZZ\n",
       "V.CFG:7: Hinweis: \"Areaexclud\" ist kein Schluessel und wird nicht beachtet; gemeint ist "
       "wohl Areaexclude\n" +
           Listed("0 Fehler, 1 Hinweis")},
      // A misspelt Areainclude publishes UPLOAD, which "Areainclude CD" leaves out...
      {"Areainclud CD\n",
       "V.CFG:7: Fehler: \"Areainclud\" ist kein Schluessel und wird nicht beachtet; gemeint ist "
       "wohl Areainclude\n"
       "1 Fehler, 0 Hinweise" + std::string(kNotAsMeant)},
      // ... but nothing that "Areainclude UP" leaves out.
      {"Areainclud UP\n",
       "V.CFG:7: Hinweis: \"Areainclud\" ist kein Schluessel und wird nicht beachtet; gemeint ist "
       "wohl Areainclude\n" +
           Listed("0 Fehler, 1 Hinweis")},
      {"Weblnk up/ https://box.example/up/\n",
       "V.CFG:7: Fehler: \"Weblnk\" ist kein Schluessel und wird nicht beachtet; gemeint ist wohl "
       "Weblink\n"
       "1 Fehler, 0 Hinweise" + std::string(kNotAsMeant)},
      // A German comment is no slip, though "Der" is two edits from "Xfer".
      {"Der Pfad der Liste\n", Listed("0 Fehler, 0 Hinweise")},
      {"Flistheader = KOPF.TXT\n",
       "V.CFG:7: Hinweis: der Wert \"= KOPF.TXT\" beginnt mit \"=\": nach dem Schluessel wird nur "
       "ein Trennzeichen uebersprungen\n"
       "V.CFG:7: Hinweis: der Kopftext = KOPF.TXT ist nicht zu oeffnen und wird ausgelassen\n" +
           Listed("0 Fehler, 2 Hinweise")},
      {"Areaexclude ALT \n",
       "V.CFG:7: Hinweis: Leerzeichen am Ende gehoeren zum Wert \"ALT \"\n"
       "V.CFG:7: Hinweis: Areaexclude \"ALT \" passt auf keine Area\n" +
           Listed("0 Fehler, 2 Hinweise")},
      {"Areaexclude UP \n",
       "V.CFG:7: Fehler: Leerzeichen am Ende gehoeren zum Wert \"UP \"\n"
       "V.CFG:7: Hinweis: Areaexclude \"UP \" passt auf keine Area\n"
       "1 Fehler, 1 Hinweis" + std::string(kNotAsMeant)},
      {"Areaexclude ZZ   ; privat\n",
       "V.CFG:7: Hinweis: \";\" ist hier kein Kommentar, sondern Teil des Werts \"ZZ   ; privat\"\n"
       "V.CFG:7: Hinweis: Areaexclude \"ZZ   ; privat\" passt auf keine Area\n" +
           Listed("0 Fehler, 2 Hinweise")},
      {"Areaexclude = UP ; Uploads\n",
       "V.CFG:7: Fehler: der Wert \"= UP ; Uploads\" beginnt mit \"=\": nach dem Schluessel wird "
       "nur ein Trennzeichen uebersprungen\n"
       "V.CFG:7: Fehler: \";\" ist hier kein Kommentar, sondern Teil des Werts \"= UP ; Uploads\"\n"
       "V.CFG:7: Hinweis: Areaexclude \"= UP ; Uploads\" passt auf keine Area\n"
       "2 Fehler, 1 Hinweis" + std::string(kNotAsMeant)},
      {"Flistname LISTE.TXT \n",
       "V.CFG:7: Fehler: Leerzeichen am Ende gehoeren zum Wert \"LISTE.TXT \"\n"
       "1 Fehler, 0 Hinweise" + std::string(kNotAsMeant)},
      // Include mode sets every Areaexclude aside.
      {"Areainclude P\n",
       "V.CFG:4: Fehler: Areaexclude \"PRIV\" gilt nicht, weil es Areainclude-Zeilen gibt: die "
       "Area PRIVAT wird trotzdem gelistet\n"
       "1 Fehler, 0 Hinweise" + std::string(kNotAsMeant)},
      {"Areainclude U\n", "Gelistet wuerden: UPLOAD (2)\nDer Lauf wuerde 1 Areas mit 2 Dateien listen, davon 1 neue; "
                          "0 Fehler, 0 Hinweise.\n"},
      // NeuTage.
      {"NeuTage vierzehn\n",
       "V.CFG:7: Hinweis: NeuTage \"vierzehn\" ist keine Zahl; gelesen wird 0\n"
       "V.CFG:7: Fehler: NeuTage 0: keine Datei gilt als neu, die Liste neuer Dateien bleibt "
       "leer\n"
       "1 Fehler, 1 Hinweis" + std::string(kNotAsMeant)},
      {"NeuTage -3\n",
       "V.CFG:7: Fehler: NeuTage -3: keine Datei gilt als neu, die Liste neuer Dateien bleibt "
       "leer\n"
       "1 Fehler, 0 Hinweise" + std::string(kNotAsMeant)},
      // 15 June 2026 is day 15 + 30 x 6 + 365 x 126.
      {"NeuTage 99999\n",
       "V.CFG:7: Fehler: NeuTage 99999 ist groesser als die Tageszahl von heute (46185) und "
       "laeuft ueber: keine Datei gilt als neu; jede Datei ist neu schon mit NeuTage 46185\n"
       "1 Fehler, 0 Hinweise" + std::string(kNotAsMeant)},
      {"NeuTage 46185\n", "Gelistet wuerden: UPLOAD (2)\nDer Lauf wuerde 1 Areas mit 2 Dateien listen, davon 2 neue; "
                          "0 Fehler, 0 Hinweise.\n"},
      // Only the NeuTage that counts.
      {"NeuTage 0\nNeuTage 14\n", Listed("0 Fehler, 0 Hinweise")},
      // Xfer and Laufwerk.
      // A reading that changes the number is a Fehler; a word after it is not.
      {"Xfer 115200\n",
       "V.CFG:7: Fehler: Xfer 115200 liegt nicht zwischen 1 und 65535; gelesen wird die Rate "
       "49664 (Rest nach 65536)\n"
       "1 Fehler, 0 Hinweise" + std::string(kNotAsMeant)},
      {"Xfer 14.400\n",
       "V.CFG:7: Fehler: Xfer \"14.400\" ist keine Zahl; gelesen wird die Rate 14\n"
       "1 Fehler, 0 Hinweise" + std::string(kNotAsMeant)},
      {"Xfer 2400 bps\n",
       "V.CFG:7: Hinweis: Xfer \"2400 bps\" ist keine Zahl; gelesen wird die Rate 2400\n" +
           Listed("0 Fehler, 1 Hinweis")},
      {"NeuTage 1.000\n",
       "V.CFG:7: Fehler: NeuTage \"1.000\" ist keine Zahl; gelesen wird 1\n"
       "1 Fehler, 0 Hinweise" + std::string(kNotAsMeant)},
      {"Xfer 0\n",
       "V.CFG:7: Hinweis: Xfer mit der Rate 0: jede Zeitangabe dieser Rate wird \"?\"\n" +
           Listed("0 Fehler, 1 Hinweis")},
      {"Laufwerk D:/srv/bbs\n",
       "V.CFG:7: Hinweis: Laufwerk \"D:/srv/bbs\" wird nicht beachtet: nach dem Doppelpunkt fehlt "
       "ein Leerzeichen vor dem Ordner\n" +
           Listed("0 Fehler, 1 Hinweis")},
      {"Laufwerk 1: /srv\n",
       "V.CFG:7: Hinweis: Laufwerk \"1: /srv\" wird nicht beachtet: \"1:\" ist kein Laufwerk wie "
       "D:\n" +
           Listed("0 Fehler, 1 Hinweis")},
      {"Laufwerk D: FEHLT\n",
       "V.CFG:7: Hinweis: der Ordner von Laufwerk D: \"FEHLT\" fehlt\n" +
           Listed("0 Fehler, 1 Hinweis")},
      {std::string(510, 'x') + "\n",
       "V.CFG:7: Hinweis: die Zeile ist laenger als 500 Zeichen; der Rest wird als eigene Zeile "
       "gelesen\n" +
           Listed("0 Fehler, 1 Hinweis")},
      // A setting cut at 500 characters would name something else: refused.
      {"Flistname " + std::string(495, 'L') + "/FILES.TXT\n",
       "V.CFG:7: Fehler: die Zeile mit Flistname ist laenger als 500 Zeichen; gekuerzt wuerde der "
       "Wert etwas anderes nennen, und der Lauf bricht ab, bevor er etwas schreibt\n"
       "1 Fehler, 0 Hinweise" + std::string(kRunFails)},
      // 500 characters and the line end: nothing is cut.
      {"Flistname " + [] {
         // Built by a lambda called on the spot, since the length must come out exactly.
         // "Flistname " has 10 characters, 240 times "./" gives 480 and "/LISTE.TXT" another 10,
         // together 500 before the line end.
         std::string path;
         // "./" lengthens the path without leading anywhere else, so the value still names
         // LISTE.TXT in the board's folder. It also needs no folder to exist, and no single name
         // in the path grows too long for the file system, as a run of 480 letters would.
         for (int i = 0; i < 240; ++i) path += "./";
         return path + "/LISTE.TXT";
       }() + "\n",
       Listed("0 Fehler, 0 Hinweise")},
      // A backslash separates no folders on Linux.
      {"Flistname listen\\FILES.TXT\n",
       "V.CFG:7: Fehler: Flistname listen\\FILES.TXT enthaelt einen Backslash, der unter Linux "
       "keine Ordner trennt; gemeint ist wohl listen/FILES.TXT; der Lauf bricht ab, bevor er "
       "etwas schreibt\n"
       "1 Fehler, 0 Hinweise" + std::string(kRunFails)},

      // Header and footer.
      {"Flistheader UTF8.TXT\n",
       "V.CFG:7: Hinweis: der Kopftext UTF8.TXT ist UTF-8 und erscheint in den Listen (Codepage "
       "437) verstuemmelt, auf den Seiten richtig; umwandeln mit: iconv -f UTF-8 -t "
       "CP437//TRANSLIT UTF8.TXT > UTF8.TXT.cp437 && mv UTF8.TXT.cp437 UTF8.TXT\n" +
           Listed("0 Fehler, 1 Hinweis")},
      {"Flistheader W1252.TXT\n",
       "V.CFG:7: Hinweis: der Kopftext W1252.TXT ist wohl Windows-1252 und erscheint in den "
       "Listen und auf den Seiten verstuemmelt; umwandeln mit: iconv -f WINDOWS-1252 -t "
       "CP437//TRANSLIT W1252.TXT > W1252.TXT.cp437 && mv W1252.TXT.cp437 W1252.TXT\n" +
           Listed("0 Fehler, 1 Hinweis")},
      // Box drawing in code page 437 is no Windows-1252.
      {"Flistheader RAHMEN.TXT\n", Listed("0 Fehler, 0 Hinweise")},
      {"Flistdowner ANSI.TXT\n",
       "V.CFG:7: Hinweis: der Fusstext ANSI.TXT enthaelt ANSI-Farbfolgen (ESC [ ... m): die "
       "Listen behalten sie, die Seiten lassen sie weg\n" +
           Listed("0 Fehler, 1 Hinweis")},
      {"Flistdowner FEHLT.TXT\n",
       "V.CFG:7: Hinweis: der Fusstext FEHLT.TXT ist nicht zu oeffnen und wird ausgelassen\n" +
           Listed("0 Fehler, 1 Hinweis")},
      {"Flistheader KOPF.FIFO\n",
       "V.CFG:7: Hinweis: der Kopftext KOPF.FIFO ist keine gewoehnliche Datei: die Listen lesen "
       "ihn, die Seiten zeigen ihn nicht\n" +
           Listed("0 Fehler, 1 Hinweis"),
       fifo},
      {"Flistdowner /dev/null\n",
       "V.CFG:7: Hinweis: der Fusstext /dev/null ist keine gewoehnliche Datei: die Listen lesen "
       "ihn, die Seiten zeigen ihn nicht\n" +
           Listed("0 Fehler, 1 Hinweis")},
      // A device that is not one of the kernel's memory devices is not even opened.
      {"Flistheader /dev/ptmx\n",
       "V.CFG:7: Hinweis: der Kopftext /dev/ptmx ist keine gewoehnliche Datei: die Listen lesen "
       "ihn, die Seiten zeigen ihn nicht\n" +
           Listed("0 Fehler, 1 Hinweis")},
      {"Flistheader /dev/zero\n",
       "V.CFG:7: Fehler: der Kopftext /dev/zero endet nie (1 MiB ohne Ende und ohne Ctrl-Z): der "
       "Lauf wuerde die Listen fuellen, bis die Platte voll ist\n"
       "1 Fehler, 0 Hinweise" + std::string(kRunFails)},
      // Outputs the run could not create.
      {"NeuFlistname FEHLT/NEU.TXT\n",
       "V.CFG:7: Fehler: die Liste neuer Dateien FEHLT/NEU.TXT liegt in einem fehlenden Ordner "
       "(FEHLT)\n"
       "1 Fehler, 0 Hinweise" + std::string(kRunFails)},
      {"Flistname LINK.TXT\n",
       "V.CFG:7: Fehler: die Fileliste LINK.TXT (ein Link auf fehlt/L.TXT) liegt in einem "
       "fehlenden Ordner (fehlt)\n"
       "1 Fehler, 0 Hinweise" + std::string(kRunFails),
       [](const fs::path& dir) { fs::create_symlink("fehlt/L.TXT", dir / "LINK.TXT"); }},
      {"Flistname up\n",
       "V.CFG:7: Fehler: die Fileliste up ist ein Ordner\n"
       "1 Fehler, 0 Hinweise" + std::string(kRunFails)},
      // A list whose folder takes no new file is staged outside and copied in
      // place, so the staging folder must take one.
      {"Flistname RO/L.TXT\n", Listed("0 Fehler, 0 Hinweise"), closedListFolder, {true, ""}},
      {"Flistname RO/L.TXT\n",
       "V.CFG:7: Fehler: die Fileliste RO/L.TXT muss an Ort und Stelle geschrieben werden, weil "
       "der Ordner RO keine neue Datei aufnimmt, und dafuer nimmt auch der Ordner fuer "
       "Zwischendateien /nonexistent/staging (TMPDIR) keine Datei auf\n"
       "1 Fehler, 0 Hinweise" + std::string(kRunFails),
       closedListFolder, {true, "/nonexistent/staging"}},
      {"Flistname /proc/LISTE.TXT\n",
       "V.CFG:7: Fehler: die Fileliste /proc/LISTE.TXT kann im Ordner /proc nicht angelegt "
       "werden: ein Dateisystem des Kernels nimmt keine Dateien auf\n"
       "1 Fehler, 0 Hinweise" + std::string(kRunFails)},
      {"Flistname\n",
       "V.CFG:7: Fehler: Flistname ohne Pfad: ohne Fileliste bricht der Lauf ab\n"
       "1 Fehler, 0 Hinweise" + std::string(kRunFails)},
      {"NeuFlistname\n",
       "V.CFG:7: Fehler: NeuFlistname ohne Pfad: die Zeile schaltet die Liste neuer Dateien ein, "
       "die dann nicht geschrieben werden kann, und der Lauf bricht ab; zum Abschalten die Zeile "
       "weglassen\n"
       "1 Fehler, 0 Hinweise" + std::string(kRunFails)},
      {"JsonListe \n",
       "V.CFG:7: Fehler: JsonListe ohne Pfad: die Zeile schaltet den Katalog ein, der dann nicht "
       "geschrieben werden kann, und der Lauf bricht ab; zum Abschalten die Zeile weglassen\n"
       "1 Fehler, 0 Hinweise" + std::string(kRunFails)},
      // Clashes, each on the line of the output that would be refused.
      {"Flistname AREA.DAT\n",
       "V.CFG:7: Fehler: die Fileliste AREA.DAT ist dieselbe Datei wie die Areadatei AREA.DAT; "
       "der Lauf bricht ab, bevor er etwas schreibt\n"
       "1 Fehler, 0 Hinweise" + std::string(kRunFails)},
      {"JsonListe ./AREA.DAT\n",
       "V.CFG:7: Fehler: der Katalog ./AREA.DAT ist dieselbe Datei wie die Areadatei AREA.DAT; "
       "der Lauf bricht ab, bevor er etwas schreibt\n"
       "1 Fehler, 0 Hinweise" + std::string(kRunFails)},
      {"JsonListe LISTE.TXT\n",
       "V.CFG:7: Fehler: der Katalog LISTE.TXT ist dieselbe Datei wie die Fileliste LISTE.TXT; "
       "der Lauf bricht ab, bevor er etwas schreibt\n"
       "1 Fehler, 0 Hinweise" + std::string(kRunFails)},
      {"NeuFlistname V.CFG\n",
       "V.CFG:7: Fehler: die Liste neuer Dateien V.CFG ist dieselbe Datei wie die "
       "Konfigurationsdatei V.CFG; der Lauf bricht ab, bevor er etwas schreibt\n"
       "1 Fehler, 0 Hinweise" + std::string(kRunFails)},
      {"Flistdowner FUSS.TXT\nFlistname FUSS.TXT\n",
       "V.CFG:8: Fehler: die Fileliste FUSS.TXT ist dieselbe Datei wie der Fusstext FUSS.TXT; "
       "der Lauf bricht ab, bevor er etwas schreibt\n"
       "1 Fehler, 0 Hinweise" + std::string(kRunFails),
       [](const fs::path& dir) { WriteFile(dir / "FUSS.TXT", "Fuss\n"); }},
      // Every clash in one pass.
      {"Flistheader KOPF.TXT\nFlistname NEU.TXT\nJsonListe KOPF.TXT\n",
       "V.CFG:8: Fehler: die Fileliste NEU.TXT ist dieselbe Datei wie die Liste neuer Dateien "
       "NEU.TXT; der Lauf bricht ab, bevor er etwas schreibt\n"
       "V.CFG:9: Fehler: der Katalog KOPF.TXT ist dieselbe Datei wie der Kopftext KOPF.TXT; der "
       "Lauf bricht ab, bevor er etwas schreibt\n"
       "2 Fehler, 0 Hinweise" + std::string(kRunFails),
       [](const fs::path& dir) { WriteFile(dir / "KOPF.TXT", "Kopf\n"); }},
      // A list on a page of the site.
      {"HtmlOrdner up\nJsonListe up/index.html\nHtmlAdresse https://box.example/\n",
       "V.CFG:8: Fehler: der Katalog up/index.html ist dieselbe Datei wie die Seite up/index.html; "
       "der Lauf bricht ab, bevor er etwas schreibt\n"
       "1 Fehler, 0 Hinweise" + std::string(kRunFails)},
      // An output that is an area's database: the run passes the area over.
      {"NeuFlistname up/FILES.DMP\n",
       "V.CFG:1: Fehler: keine Area wuerde gelistet\n"
       "V.CFG:7: Fehler: die Liste neuer Dateien up/FILES.DMP ist dieselbe Datei wie die "
       "Datenbank der Area UPLOAD (up/FILES.DMP); der Lauf uebergeht die Area und endet mit "
       "Rueckgabewert 1\n"
       "2 Fehler, 0 Hinweise" + std::string(kRunFails)},
      {"JsonListe up/FILES.DAT\n",
       "V.CFG:1: Fehler: keine Area wuerde gelistet\n"
       "V.CFG:7: Fehler: der Katalog up/FILES.DAT ist dieselbe Datei wie die Datenbank der Area "
       "UPLOAD (up/FILES.DAT); der Lauf uebergeht die Area und endet mit Rueckgabewert 1\n"
       "2 Fehler, 0 Hinweise" + std::string(kRunFails)},
      // Weblink.
      {"Weblink up/ https://box.example/up/\nWeblink UP\\ /dateien/\n",
       Listed("0 Fehler, 0 Hinweise")},
      {"Weblink\n",
       "V.CFG:7: Fehler: Weblink ohne Pfad und Adresse: die Zeile wird nicht beachtet\n"
       "1 Fehler, 0 Hinweise" + std::string(kNotAsMeant)},
      {"Weblink up/https://box.example/up/\n",
       "V.CFG:7: Fehler: Weblink \"up/https://box.example/up/\" hat nur ein Feld: es fehlt die "
       "Adresse oder das Leerzeichen zwischen Pfad und Adresse; die Zeile wird nicht beachtet\n"
       "1 Fehler, 0 Hinweise" + std::string(kNotAsMeant)},
      {"Weblink up/ htps://box.example/up/\n",
       "V.CFG:7: Fehler: die Weblink-Adresse \"htps://box.example/up/\" taugt nicht: die Adresse "
       "ist weder http://, https:// noch ftp:// noch ein Pfad; die Zeile gibt keine Links\n"
       "1 Fehler, 0 Hinweise" + std::string(kNotAsMeant)},
      {"Weblink up/ //box.example/up/\n",
       "V.CFG:7: Fehler: die Weblink-Adresse \"//box.example/up/\" taugt nicht: ein Pfad, der mit "
       "// beginnt, fuehrt zu einem anderen Rechner; die Zeile gibt keine Links\n"
       "1 Fehler, 0 Hinweise" + std::string(kNotAsMeant)},
      {"Weblink up/ https://box.example/up ; alt\n",
       "V.CFG:7: Hinweis: \";\" ist hier kein Kommentar, sondern Teil des Werts "
       "\"up/ https://box.example/up ; alt\"\n"
       "V.CFG:7: Fehler: die Weblink-Adresse \"https://box.example/up ; alt\" taugt nicht: die "
       "Adresse enthaelt einen Backslash, ein Leerzeichen oder ein Steuerzeichen; die Zeile gibt "
       "keine Links\n"
       "1 Fehler, 1 Hinweis" + std::string(kNotAsMeant)},
      {"Weblink up\\ https://box.example/dateien\n",
       "V.CFG:7: Fehler: die Weblink-Adresse \"https://box.example/dateien\" endet nicht mit "
       "\"/\": die Namen unter \"up\\\" wuerden direkt angehaengt, etwa "
       "\"https://box.example/dateienDATEI.ZIP\"\n"
       "1 Fehler, 0 Hinweise" + std::string(kNotAsMeant)},
      {"Weblink up\\ https://box.example\n",
       "V.CFG:7: Fehler: die Weblink-Adresse \"https://box.example\" endet nicht mit \"/\": die "
       "Namen unter \"up\\\" wuerden an den Rechnernamen gehaengt; die Zeile gibt fuer sie keine "
       "Links\n"
       "1 Fehler, 0 Hinweise" + std::string(kNotAsMeant)},
      {"Weblink up https://box.example\n", Listed("0 Fehler, 0 Hinweise")},
      // PRIVAT is not listed.
      {"Weblink priv/ https://box.example/priv/\n",
       "V.CFG:7: Fehler: Weblink \"priv/\" passt auf den Download-Pfad keiner gelisteten Area\n"
       "1 Fehler, 0 Hinweise" + std::string(kNotAsMeant)},
      // The site.
      {"HtmlOrdner www\nHtmlAdresse https://box.example/\n", Listed("0 Fehler, 0 Hinweise")},
      {"HtmlOrdner\n",
       "V.CFG:7: Fehler: HtmlOrdner ohne Ordner: die Seiten koennen nicht geschrieben werden\n"
       "1 Fehler, 0 Hinweise" + std::string(kRunFails)},
      {"HtmlOrdner AREA.DAT/www\n",
       "V.CFG:7: Fehler: der Seitenordner AREA.DAT/www kann nicht angelegt werden: "
       "{DIR}/AREA.DAT ist kein Ordner\n"
       "1 Fehler, 0 Hinweise" + std::string(kRunFails)},
      {"HtmlOrdner /proc/nope/www\n",
       "V.CFG:7: Fehler: der Seitenordner /proc/nope/www kann nicht angelegt werden: /proc liegt "
       "auf einem Dateisystem des Kernels, das keine Dateien aufnimmt\n"
       "1 Fehler, 0 Hinweise" + std::string(kRunFails)},
      // Pages are never written in place.
      {"HtmlOrdner www\n",
       "V.CFG:7: Fehler: in den Seitenordner www darf nicht geschrieben werden; Seiten werden nie "
       "an Ort und Stelle geschrieben, und der Lauf bricht vor den Listen ab\n"
       "1 Fehler, 0 Hinweise" + std::string(kRunFails),
       [](const fs::path& dir) {
         // The site folder must exist already: were it absent, the question would be whether it
         // can be created in the board's folder, which is open here, and not whether it can be
         // written to.
         fs::create_directory(dir / "www");
         // Takes the write permission from the owner as well, so the row holds also when the tests
         // run as an ordinary user and the check runs as that same user.
         chmod((dir / "www").c_str(), 0555);
       },
       {true, ""}},
      // The site's own files that the sysop holds: nothing of the site is written.
      {"HtmlOrdner www\n",
       "V.CFG:7: Fehler: www/index.html ist nicht von Velkor (eine Datei, die nicht in der "
       "Seitenliste steht): der Lauf schreibt keine Seite und aendert nichts im Seitenordner, "
       "schreibt die Listen und endet mit Rueckgabewert 1\n"
       "1 Fehler, 0 Hinweise" + std::string(kRunFails),
       [](const fs::path& dir) { WriteFile(dir / "www/index.html", "<p>Meine Seite</p>\n"); }},
      {"HtmlOrdner www\n",
       "V.CFG:7: Fehler: www/index.html ist nicht von Velkor (ein Ordner): der Lauf schreibt keine "
       "Seite und aendert nichts im Seitenordner, schreibt die Listen und endet mit Rueckgabewert "
       "1\n"
       "1 Fehler, 0 Hinweise" + std::string(kRunFails),
       [](const fs::path& dir) { fs::create_directories(dir / "www/index.html"); }},
      {"HtmlOrdner www\n",
       "V.CFG:7: Fehler: www/neu.html ist nicht von Velkor (ein Link): der Lauf schreibt keine "
       "Seite und aendert nichts im Seitenordner, schreibt die Listen und endet mit Rueckgabewert "
       "1\n"
       "V.CFG:7: Fehler: www/.velkor-seiten ist nicht von Velkor (ein Ordner): der Lauf schreibt "
       "keine Seite und aendert nichts im Seitenordner, schreibt die Listen und endet mit "
       "Rueckgabewert 1\n"
       "2 Fehler, 0 Hinweise" + std::string(kRunFails),
       [](const fs::path& dir) {
         // Makes www and, where the list of pages belongs, a folder of that name. It has to come
         // first, because creating a link does not create the folder the link goes into.
         fs::create_directories(dir / "www/.velkor-seiten");
         // The target is the file list beside the site folder. A program that followed the link
         // would write a page over that list, which is why the report speaks of the link itself
         // and not of what it leads to.
         fs::create_symlink("../LISTE.TXT", dir / "www/neu.html");
       }},
      // An area page the sysop holds: the area takes the next free name.
      {"HtmlOrdner www\nHtmlAdresse https://box.example/\n",
       "V.CFG:7: Hinweis: Area UPLOAD: www/upload.html ist nicht von Velkor (ein Ordner); die "
       "Area bekommt die Seite www/upload-2.html\n" +
           Listed("0 Fehler, 1 Hinweis"),
       [](const fs::path& dir) { fs::create_directories(dir / "www/upload.html"); }},
      {"HtmlOrdner www\nHtmlAdresse https://box.example/\n",
       "V.CFG:7: Hinweis: Area UPLOAD: www/upload.html ist nicht von Velkor (eine Datei, die nicht "
       "in der Seitenliste steht); die Area bekommt die Seite www/upload-2.html\n" +
           Listed("0 Fehler, 1 Hinweis"),
       [](const fs::path& dir) {
         // The area UPLOAD would get the page upload.html, and this file already has that name.
         // Unlike index.html or neu.html, an area's page can take another name, so the report is a
         // Hinweis and the status 0.
         WriteFile(dir / "www/upload.html", "<p>Meine Uploads</p>\n");
         // A list of pages is there, but upload.html is not in it, and that is what makes the page
         // the sysop's. The next row has the same page with its name in the list and expects no
         // finding.
         WriteFile(dir / "www/.velkor-seiten", "index.html\nneu.html\n");
       }},
      // The program's own pages are replaced.
      {"HtmlOrdner www\nHtmlAdresse https://box.example/\n", Listed("0 Fehler, 0 Hinweise"),
       [](const fs::path& dir) {
         // The content plays no part in whose page it is. It looks as foreign as the sysop's page
         // in the row before, and the name in the list alone makes the difference.
         WriteFile(dir / "www/upload.html", "<p>alt</p>\n");
         // The list names index.html and neu.html too, which are not on disk. A listed page that
         // is gone brings no finding.
         WriteFile(dir / "www/.velkor-seiten", "index.html\nneu.html\nupload.html\n");
       }},
      {"HtmlOrdner www\nHtmlTitel Mailbox \u201EZum \u00C4ffchen\u201C\n"
       "HtmlAdresse http://b.example\n",
       "V.CFG:8: Hinweis: HtmlTitel ist UTF-8 und wird auf den Seiten als UTF-8 gezeigt, nicht "
       "als Codepage 437\n" +
           Listed("0 Fehler, 1 Hinweis")},
      {"HtmlOrdner www\nHtmlTitel Mailbox \x84Zum \x8E" "ffchen\nHtmlAdresse http://b.example\n",
       Listed("0 Fehler, 0 Hinweise")},
      // The feed and its address.
      {"HtmlOrdner www\n",
       "V.CFG:7: Hinweis: ohne HtmlAdresse wird kein Feed (neu.atom) geschrieben\n" +
           Listed("0 Fehler, 1 Hinweis")},
      {"HtmlOrdner www\nHtmlAdresse box.example/dateien/\n",
       "V.CFG:8: Fehler: HtmlAdresse \"box.example/dateien/\" taugt nicht: die Adresse beginnt "
       "nicht mit http:// oder https://; es wird kein Feed geschrieben\n"
       "1 Fehler, 0 Hinweise" + std::string(kNotAsMeant)},
      // The later new-files pages and the feed are the site's own names...
      {"HtmlOrdner www\nHtmlAdresse https://box.example/\n",
       "V.CFG:7: Fehler: www/neu.2.html ist nicht von Velkor (eine Datei, die nicht in der "
       "Seitenliste steht): der Lauf schreibt keine Seite und aendert nichts im Seitenordner, "
       "schreibt die Listen und endet mit Rueckgabewert 1\n"
       "V.CFG:7: Fehler: www/neu.atom ist nicht von Velkor (ein Ordner): der Lauf schreibt keine "
       "Seite und aendert nichts im Seitenordner, schreibt die Listen und endet mit Rueckgabewert "
       "1\n"
       "2 Fehler, 0 Hinweise" + std::string(kRunFails),
       [](const fs::path& dir) {
         // There is no list of pages in this row, so a page found under one of the site's names
         // counts as not Velkor's. HtmlAdresse is set, which makes the feed's name one of them as
         // well and gives the second Fehler.
         WriteFile(dir / "www/neu.2.html", "<p>Meine zweite Seite</p>\n");
         // A folder and not a file, so the two findings of this row give two different reasons in
         // brackets. The row after the next comment puts a file of this name there, leaves out
         // HtmlAdresse and gets no Fehler.
         fs::create_directories(dir / "www/neu.atom");
       }},
      // ... but without an address the feed is not, and the sysop's stays.
      {"HtmlOrdner www\n",
       "V.CFG:7: Hinweis: ohne HtmlAdresse wird kein Feed (neu.atom) geschrieben\n" +
           Listed("0 Fehler, 1 Hinweis"),
       [](const fs::path& dir) { WriteFile(dir / "www/neu.atom", "<feed/>\n"); }},
      // Links come from the names on disk: a file missing there gets none.
      {"HtmlOrdner www\nHtmlAdresse https://box.example/\nWeblink up/ https://box.example/up/\n",
       "V.CFG:1: Hinweis: Area UPLOAD: 1 Datei fehlt in up/ und bekommt keinen Download-Link\n" +
           Listed("0 Fehler, 1 Hinweis"),
       [](const fs::path& dir) { WriteFile(dir / "up/neu.zip", "zip"); }},
      {"JsonListe K.JSON\nWeblink up/ https://box.example/up/\n",
       "V.CFG:1: Hinweis: Area UPLOAD: 2 Dateien fehlen in up/ und bekommen keinen "
       "Download-Link\n" +
           Listed("0 Fehler, 1 Hinweis")},
      // Without a rendering that links, nothing is looked for.
      {"Weblink up/ https://box.example/up/\n", Listed("0 Fehler, 0 Hinweise")},
  };
  // Files of the site that root holds in a sticky folder, which the check,
  // as nobody, may neither remove nor replace.
  const auto stickySite = [](const std::string& manifest, const std::vector<std::string>& roots) {
    // Captured by copy, because the manifest and the names are references to temporaries that are
    // gone by the time the loop calls the function. Captured by reference, they would dangle.
    return [=](const fs::path& dir) {
      fs::create_directory(dir / "www");
      // The leading 1 is the sticky bit: anyone may create files in the folder, but a file may be
      // removed or renamed over just by its owner, the folder's owner or root. Without the bit
      // nobody could replace root's files, since that depends on the folder and not on the file,
      // and the rows would have nothing to report. Set by chmod because the umask would cut the
      // mode of a new folder.
      chmod((dir / "www").c_str(), 01777);
      WriteFile(dir / "www/.velkor-seiten", manifest);
      // Handed to nobody, so that the list of pages can be replaced and a row gets the one finding
      // about the file it names. This has to come before the loop, which gives the list back to
      // root in the row that is about the list itself.
      chown((dir / "www/.velkor-seiten").c_str(), testing::kNobody, testing::kNobody);
      for (const std::string& name : roots) {
        // The list has been written already with its real content; writing the page text over it
        // would leave a list without usable names.
        if (name != ".velkor-seiten") WriteFile(dir / "www" / name, "<p>alt</p>\n");
        // For a page this confirms the owner it has from being written by root. For the list of
        // pages it undoes the change of owner above.
        chown((dir / "www" / name).c_str(), 0, 0);
      }
    };
  };
  // Giving files to another user takes root. In a run as an ordinary user the three rows are left
  // out of the table, not counted as failed, so changes to these findings need a test run as root
  // to be checked.
  if (geteuid() == 0) {
    // alt.html is in the list but belongs to no area of this board, so the run would delete it as
    // an old page. The sticky folder forbids that to nobody, as root owns the file. index.html and
    // neu.html are listed without being on disk and can simply be created.
    cases.push_back({"HtmlOrdner www\nHtmlAdresse https://box.example/\n",
                     "V.CFG:7: Fehler: die alte Seite www/alt.html kann nicht geloescht werden: "
                     "sie bleibt in der Seitenliste, und der Lauf endet mit Rueckgabewert 1\n"
                     "1 Fehler, 0 Hinweise" + std::string(kRunFails),
                     stickySite("index.html\nneu.html\nalt.html\n", {"alt.html"}), {true, ""}});
    // The counterpart for a page that is still wanted: upload.html is in the list and is the page
    // of UPLOAD, so the run would replace it and not delete it. The wording of the Fehler differs,
    // the effect on the exit status does not.
    cases.push_back({"HtmlOrdner www\nHtmlAdresse https://box.example/\n",
                     "V.CFG:7: Fehler: die Seite www/upload.html kann nicht ersetzt werden: die "
                     "alte bleibt, und der Lauf endet mit Rueckgabewert 1\n"
                     "1 Fehler, 0 Hinweise" + std::string(kRunFails),
                     stickySite("upload.html\n", {"upload.html"}), {true, ""}});
    // Root holds just the list of pages here. The consequence is harder than for a single page:
    // the run stops before the lists, where in the two rows above it goes on and ends with status
    // 1.
    cases.push_back({"HtmlOrdner www\nHtmlAdresse https://box.example/\n",
                     "V.CFG:7: Fehler: die Seitenliste www/.velkor-seiten kann nicht ersetzt "
                     "werden, und der Lauf bricht vor den Listen ab\n"
                     "1 Fehler, 0 Hinweise" + std::string(kRunFails),
                     stickySite("upload.html\n", {".velkor-seiten"}), {true, ""}});
  }
  // Each row gets a folder of its own, so files, links and modes from one row cannot change the
  // report of the next. The trace shows the added lines when a comparison fails, which is how a
  // failing row is found.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.added);
    TempDir dir;
    // The four sample texts are written for every row, also where none is used; a file no setting
    // names brings no finding. The literal is split before the "e" because a hex escape takes in
    // all hex digits that follow, and \x9Fe would be one number too large for a character.
    WriteFile(dir.path / "UTF8.TXT", "Gr\xC3\xBC\xC3\x9F" "e\n");
    // FC and DF are the umlaut u and the sharp s in Windows-1252, 96 is its dash. FC cannot occur
    // in UTF-8 at all, so this text cannot pass for the one above.
    WriteFile(dir.path / "W1252.TXT", "Gr\xFC\xDF" "e aus der Box \x96 f\xFCr alle\n");
    // Code page 437: DA C4 C4 BF draws the top of a box, B3 its side, 81 and E1 are the umlaut u
    // and the sharp s, DC is a half block. Read as Windows-1252, C4 would be a capital A umlaut,
    // so a guess made from single letters could go wrong here, and the row expects no finding.
    WriteFile(dir.path / "RAHMEN.TXT", "\xDA\xC4\xC4\xBF\n\xB3 Gr\x81\xE1" "e \xDC\xDC\n");
    // The first sequence switches to bright yellow, the second back to normal. The text is
    // otherwise plain ASCII, so the colours are the single thing to report.
    WriteFile(dir.path / "ANSI.TXT", "\x1B[1;33mGelb\x1B[0m\n");
    // Runs before Check builds the board, so a row may not rely on the board's files being there;
    // a row that wants a file in up/ puts it there ahead of the board. A row without a function
    // leaves this empty, and calling an empty std::function would throw.
    if (c.prepare) c.prepare(dir.path);
    const testing::ProcessResult run = Check(dir.path, kCleanConfig + c.added, {}, c.checker);
    EXPECT_EQ(run.output, InFolder(c.report, dir.path));
    // Searches for the word with a colon on both sides, as it stands in a finding like "V.CFG:7:
    // Fehler: ...". The closing line has "0 Fehler," or "1 Fehler," and does not match, so a
    // report with Hinweise alone expects status 0.
    const bool hasError = c.report.find(": Fehler: ") != std::string::npos;
    EXPECT_EQ(run.status, hasError ? 1 : 0);
    // Gives the owner the write permission back, as an ordinary user could not empty a closed
    // folder when the TempDir is cleared away. Most rows have neither folder; chmod then fails,
    // and the result is ignored on purpose.
    for (const char* folder : {"RO", "www"}) chmod((dir.path / folder).c_str(), 0755);
  }
}

TEST(Check, WholeConfigurationAndBoardFindings) {
  // Here config is the whole file and not an addition, so line numbers count from the row's own
  // first line. The expected status is written out in each row.
  struct Case {
    std::string config;
    std::string report;
    int status;
  };
  // The three bytes of the UTF-8 byte order mark. They stand in front of the first line, so what
  // the mark does depends on what that line says: the rows try it before AreaDat, before an
  // Areaexclude and before a comment.
  const std::string bom = "\xEF\xBB\xBF";
  // Findings about a setting that is absent altogether have no line to point to and begin with
  // "V.CFG:" alone. Rows that do not leave out CDROM expect its missing database as a Hinweis on
  // the AreaDat line. With Areainclude UP that Hinweis is gone too, since CDROM is then no longer
  // among the areas to list.
  const std::vector<Case> cases = {
      {"",
       "V.CFG: Fehler: kein AreaDat: ohne Areadatei bricht der Lauf ab\n"
       "V.CFG: Fehler: kein Flistname: ohne Fileliste bricht der Lauf ab\n"
       "2 Fehler, 0 Hinweise" + std::string(kRunFails),
       1},
      // The mark hides the only AreaDat line from the run; the check reads on
      // as meant, so the board is looked at in the same pass.
      {bom + "AreaDat AREA.DAT\nFlistname L.TXT\n",
       "V.CFG:1: Fehler: die Datei beginnt mit einer UTF-8-Byte-Order-Mark; die erste Zeile wird "
       "deshalb nicht erkannt\n"
       "V.CFG:1: Hinweis: Area CDROM: FILES.DAT nicht gefunden\n"
       "1 Fehler, 1 Hinweis" + std::string(kRunFails),
       1},
      // It hides an Areaexclude: PRIVAT would be published.
      {bom + "Areaexclude PRIV\nAreaDat AREA.DAT\nFlistname L.TXT\nAreaexclude CD\n",
       "V.CFG:1: Fehler: die Datei beginnt mit einer UTF-8-Byte-Order-Mark; die erste Zeile wird "
       "deshalb nicht erkannt\n"
       "1 Fehler, 0 Hinweise" + std::string(kNotAsMeant),
       1},
      // It hides a comment, which does no harm.
      {bom + "; Velkor\nAreaDat AREA.DAT\nFlistname L.TXT\nAreaexclude PRIV\nAreaexclude CD\n",
       "V.CFG:1: Hinweis: die Datei beginnt mit einer UTF-8-Byte-Order-Mark; die erste Zeile "
       "wird deshalb nicht erkannt\n" +
           Listed("0 Fehler, 1 Hinweis"),
       0},
      {"AreaDat FEHLT.DAT\nFlistname L.TXT\n",
       "V.CFG:1: Fehler: die Areadatei FEHLT.DAT ist nicht zu oeffnen (gesucht im Ordner {DIR})\n"
       "1 Fehler, 0 Hinweise" + std::string(kRunFails),
       1},
      {"AreaDat\nFlistname L.TXT\n",
       "V.CFG:1: Fehler: AreaDat ohne Pfad: ohne Areadatei bricht der Lauf ab\n"
       "1 Fehler, 0 Hinweise" + std::string(kRunFails),
       1},
      // A missing database is a Hinweis; a board with no area listed a Fehler.
      {"AreaDat AREA.DAT\nFlistname L.TXT\nAreainclude CD\n",
       "V.CFG:1: Hinweis: Area CDROM: FILES.DAT nicht gefunden\n"
       "V.CFG:1: Fehler: keine Area wuerde gelistet\n"
       "1 Fehler, 1 Hinweis" + std::string(kNotAsMeant),
       1},
      {"AreaDat AREA.DAT\nFlistname L.TXT\nAreaexclude PRIV\n",
       "V.CFG:1: Hinweis: Area CDROM: FILES.DAT nicht gefunden\n"
       "Gelistet wuerden: UPLOAD (2)\n"
       "Der Lauf wuerde 1 Areas mit 2 Dateien listen, davon 1 neue; 0 Fehler, 1 Hinweis.\n",
       0},
      // An area known to be offline.
      {"AreaDat AREA.DAT\nFlistname L.TXT\nAreaexclude PRIV\nAreaoffline CD\n",
       "V.CFG:1: Hinweis: Area CDROM: FILES.DAT nicht gefunden; nach Areaoffline erwartet, ein "
       "Lauf mit -q meldet es nicht\n" +
           Listed("0 Fehler, 1 Hinweis"),
       0},
      {"AreaDat AREA.DAT\nFlistname L.TXT\nAreainclude XY\nAreainclude UP\n",
       "V.CFG:3: Hinweis: Areainclude \"XY\" passt auf keine Area\n" +
           Listed("0 Fehler, 1 Hinweis"),
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    TempDir dir;
    const testing::ProcessResult run = Check(dir.path, c.config);
    // Goes through InFolder for the row with the missing area file, whose report names the folder
    // it was looked for in.
    EXPECT_EQ(run.output, InFolder(c.report, dir.path));
    EXPECT_EQ(run.status, c.status);
  }
}

// Quiet, the check shows its Fehler and the verdict, and nothing at all
// without a Fehler; -q and --check come in either order.
TEST(Check, QuietShowsOnlyFehler) {
  // The options are a list because Check takes one; each row has exactly one, and the second run
  // below relies on the first element being there.
  struct Case {
    std::vector<std::string> options;
    std::string added;
    std::string report;
    int status;
  };
  const std::vector<Case> cases = {
      {{"-q"}, "", "", 0},
      {{"--quiet"}, "NeuTag 7\n", "", 0},
      {{"-q"},
       "NeuTag 7\nFlistname up\n",
       "V.CFG:8: Fehler: die Fileliste up ist ein Ordner\n"
       "1 Fehler, 1 Hinweis" + std::string(kRunFails),
       1},
      // A number read as another one needs the sysop, also under -q.
      {{"-q"},
       "Xfer 14.400\n",
       "V.CFG:7: Fehler: Xfer \"14.400\" ist keine Zahl; gelesen wird die Rate 14\n"
       "1 Fehler, 0 Hinweise" + std::string(kNotAsMeant),
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.added);
    TempDir dir;
    // Besides the first run, this leaves the board and V.CFG in the folder, which the second run
    // below uses again.
    const testing::ProcessResult run = Check(dir.path, kCleanConfig + c.added, c.options);
    EXPECT_EQ(run.output, c.report);
    EXPECT_EQ(run.status, c.status);
    // The other order says the same.
    const testing::ProcessResult swapped =
        RunProgram(VelkorBinary(), dir.path, {c.options[0], "--check", "V.CFG"},
                   end_to_end::TodayEpoch());
    // Compared with the same expected text and not with the first run's output, so a mistake
    // common to both orders is noticed as well.
    EXPECT_EQ(swapped.output, c.report);
    EXPECT_EQ(swapped.status, c.status);
  }
}

// Runs the program directly and not through Check, which would write a V.CFG and a board. The
// folder stays empty, and the path given to --check leads nowhere.
TEST(Check, MissingConfiguration) {
  TempDir dir;
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--check", "FEHLT.CFG"}, {"-q", "--check", "FEHLT.CFG"}}) {
    const testing::ProcessResult run =
        RunProgram(VelkorBinary(), dir.path, arguments, end_to_end::TodayEpoch());
    // The message comes on the normal output, without the "V.CFG:" form of a finding and without a
    // verdict. It is the same under -q, since a check that could not even begin must not look like
    // one that found nothing.
    EXPECT_EQ(run.output, "Err: Ich kann die Datei FEHLT.CFG nicht oeffnen !?!\n");
    EXPECT_EQ(run.status, 1);
  }
}

// Compares the folder before and after, times included, so that rewriting a file with the same
// content would be noticed too.
TEST(Check, WritesNothing) {
  TempDir dir;
  ASSERT_EQ(board::BuildBoard(kBoard, dir.path, end_to_end::Today()), "");
  // An old list with a content of its own: the run would replace it, so a check that tried the
  // output by opening it for writing would show here.
  WriteFile(dir.path / "LISTE.TXT", "alte Liste");
  // Switches on outputs that do not exist yet: the site folder with a parent that is absent too,
  // the catalogue, and the list of new files from the clean configuration. A check that tested
  // them by creating them would leave traces.
  WriteFile(dir.path / "V.CFG", std::string(kCleanConfig) +
                                    "HtmlOrdner site/neu\nJsonListe K.JSON\nFlistheader K.TXT\n");
  // Written before the snapshot, as everything the test itself puts into the folder has to be; a
  // later write would count as a change made by the check.
  WriteFile(dir.path / "K.TXT", "Kopf\n");
  // Taken once for both orders of the arguments. The second comparison therefore also covers
  // anything the first check might have left behind.
  const std::map<std::string, testing::FileState> before = testing::Snapshot(dir.path);
  // The option may also follow the configuration's path.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--check", "V.CFG"}, {"V.CFG", "--check"}}) {
    const testing::ProcessResult run =
        RunProgram(VelkorBinary(), dir.path, arguments, end_to_end::TodayEpoch());
    // The report is printed if the status is wrong, because it names the finding responsible. The
    // lack of an HtmlAdresse gives a Hinweis here, which leaves the status at 0.
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(testing::SameIncludingTimes(testing::Snapshot(dir.path), before))
        << "the check created, changed or removed a file";
  }
}

// A site written before, with a stale page, a sysop's page and a leftover
// of a killed run: the check looks at all of them and changes none.
TEST(Check, WritesNothingInTheSiteFolder) {
  // The test above has no site yet; here the folder is full, and the files in it are ones a real
  // run would replace, delete or clear away.
  TempDir dir;
  ASSERT_EQ(board::BuildBoard(kBoard, dir.path, end_to_end::Today()), "");
  WriteFile(dir.path / "V.CFG", std::string(kCleanConfig) + "HtmlOrdner www\n");
  // A real run, without --check, so that the pages and their list are as the program itself writes
  // them. ASSERT, because without a site the rest of the test would show nothing.
  ASSERT_EQ(RunProgram(VelkorBinary(), dir.path, {"V.CFG"}, end_to_end::TodayEpoch()).status, 0);
  // Replaces the list the run has just written with one that names alt.html as well. Together with
  // the next line this makes alt.html a page the program takes for its own but no longer needs.
  WriteFile(dir.path / "www/.velkor-seiten", "index.html\nneu.html\nupload.html\nalt.html\n");
  WriteFile(dir.path / "www/alt.html", "<p>alt</p>\n");
  // Not in the list and not under a name the site needs, so it is no clash, and the check still
  // expects status 0.
  WriteFile(dir.path / "www/info.html", "<p>des Sysops</p>\n");
  // Stands for a page that was being written when a run was killed: a temporary name and half a
  // content.
  WriteFile(dir.path / "www/.velkor-tmp.index.html.Ab12Cd", "halb");
  // Taken after the real run and after the changes made by hand, so the lists, the pages and the
  // extra files all belong to the state that must stay the same.
  const std::map<std::string, testing::FileState> before = testing::Snapshot(dir.path);
  const testing::ProcessResult run =
      RunProgram(VelkorBinary(), dir.path, {"--check", "V.CFG"}, end_to_end::TodayEpoch());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(testing::SameIncludingTimes(testing::Snapshot(dir.path), before))
      << "the check created, changed or removed a file";
}

}  // namespace
}  // namespace velkor
