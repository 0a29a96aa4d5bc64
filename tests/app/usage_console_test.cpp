// The options and the console as a terminal user sees it.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace velkor {
namespace {

using testing::RunProgram;
using testing::TempDir;
using testing::VelkorBinary;

// The console's opening lines as bytes; 0xFE is the code page's ■.
std::string ConsoleBanner(const std::string& configPath) {
  // The whole output is compared byte for byte, so the empty lines count too. The blank after \xFE
  // also ends the hex escape; a hex digit directly behind it would be read as part of the same
  // number.
  return " \xFE Velkor V 1.03 - Filelistgenerator fuer Maximus CBCS 2.0x\n"
         " \xFE Freeware (C) 2026 - die Velkor-Autoren\n"
         "\n"
         " \xFE Konfigurationsdatei : " + configPath + "\n"
         "\n";
}

// Every 0xFE of `text` spelled as `square`.
std::string WithSquares(const std::string& text, const std::string& square) {
  std::string out;
  // Both sides of the comparison are plain char, so 0xFE matches whether char is signed or not.
  // Other bytes pass through untouched, and the result grows when `square` is longer than one
  // byte: the UTF-8 square used below adds two bytes per mark.
  for (char c : text) {
    if (c == '\xFE') {
      out += square;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

TEST(Options, HelpAndVersion) {
  TempDir dir;
  testing::ProcessResult run = RunProgram(VelkorBinary(), dir.path, {"--version"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "Velkor 1.03\n");

  // Plain ASCII spellings, so that any console shows them.
  run = RunProgram(VelkorBinary(), dir.path, {"--help", "ignored"});
  // The extra word after --help is neither opened nor complained about: the run still succeeds,
  // and the text below is all it prints.
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, R"~(Velkor V 1.03 - Filelistgenerator fuer Maximus CBCS 2.0x

Aufruf: velkor [-q] [KONFIGURATIONSDATEI]
        velkor --check [-q] [KONFIGURATIONSDATEI]
        velkor --help | -h
        velkor --version | -V

Liest die Konfigurationsdatei (ohne Angabe VELKOR.CFG im aktuellen
Verzeichnis), die Areadatei der Mailbox und FILES.DAT und FILES.DMP jeder
gelisteten Area und schreibt die Fileliste und auf Wunsch die Liste der
neuen Dateien, eine HTML-Seite der Mailbox und einen JSON-Katalog.
Optionen stehen vor oder nach der Konfigurationsdatei, in beliebiger
Reihenfolge; nach -- ist jedes Wort ein Pfad (velkor -- -x.cfg).

-q, --quiet  nur melden, was nicht klappt: ein Lauf ohne Probleme gibt
             nichts aus; der Rueckgabewert bleibt derselbe.
--check      prueft die Konfiguration und die Mailbox, schreibt nichts und
             meldet jeden Fund mit seiner Zeile, als Fehler oder Hinweis.
             Ein Fehler laesst den Lauf scheitern oder anderes tun als
             gemeint (etwa eine ausgeschlossene Area veroeffentlichen).
             Rueckgabewert 1 bei einem Fehler, sonst 0; mit -q nur die
             Fehler. Jede Nacht: velkor --check CFG && velkor -q CFG

Schluessel der Konfigurationsdatei (Schluessel, ein Trennzeichen, Wert):
  AreaDat       Pfad der Areadatei
  Flistname     Pfad der Fileliste
  NeuFlistname  Pfad der Liste neuer Dateien (schaltet sie ein)
  NeuTage       Alter neuer Dateien in Tagen (Vorgabe 30)
  Flistheader   Kopftext fuer beide Listen
  Flistdowner   Fusstext fuer beide Listen
  Areaexclude   Areas weglassen, deren Name so beginnt
  Areainclude   nur Areas listen, deren Name so beginnt
  Areaoffline   Areas, die fehlen duerfen: mit -q keine Meldung
  Xfer          Uebertragungsrate fuer die Zeitangabe
  Laufwerk      DOS-Laufwerk auf ein Verzeichnis abbilden,
                z.B. Laufwerk D: /srv/bbs/d
  HtmlOrdner    Ordner der HTML-Seiten (schaltet sie ein)
  HtmlTitel     Name der Mailbox auf den Seiten (Vorgabe Dateiliste)
  HtmlAdresse   oeffentliche Adresse des HTML-Ordners fuer den Feed,
                z.B. HtmlAdresse https://bbs.example/dateien/
  Weblink       DOS-Pfad und URL fuer Download-Links,
                z.B. Weblink D:\FILES\ https://bbs.example/files/
  HtmlSuche     aus: keine Suchseite (suche.html) zu den HTML-Seiten
  JsonListe     Pfad des JSON-Katalogs (schaltet ihn ein)

SOURCE_DATE_EPOCH (Sekunden seit 1970) legt das heutige Datum fest.
Rueckgabewert: 0 nach vollstaendigem Lauf, 1 bei einem Fehler.
Mehr dazu: man velkor
)~");

  // The short spellings say the same.
  const std::string help = run.output;
  // `help` was copied out before `run` is overwritten here, so the long text is spelled once and
  // -h is measured against what --help really printed.
  run = RunProgram(VelkorBinary(), dir.path, {"-h"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, help);
  run = RunProgram(VelkorBinary(), dir.path, {"-V"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "Velkor 1.03\n");

}

// Options anywhere, before or after the configuration path; "--" ends them,
// and a word with a dash that is no option is a usage error that names it
// and the option probably meant.
TEST(Options, OptionsAnywhere) {
  TempDir dir;
  // `arguments` must hold at least one word, because the trace in the loop below calls front() on
  // it.
  struct Case {
    std::vector<std::string> arguments;
    std::string output;
  };
  const std::string missing = "Err: Ich kann die Datei X.CFG nicht oeffnen !?!\n";
  const std::string usage =
      "Aufruf: velkor [--check] [-q] [KONFIGURATIONSDATEI]; mehr mit velkor --help\n";
  // The directory stays empty, so an accepted command line ends at the file that cannot be opened,
  // and the name in that message shows which word was taken as the path. Whether the banner
  // precedes it shows whether -q or --check took effect: {"X.CFG", "--", "-q"} prints the banner,
  // since -q behind -- no longer silences anything, while {"-q", "--", "-x"} prints none and names
  // -x. An unambiguous beginning such as --che or --qu counts as the option; --chek is no
  // beginning of one and gets the usage error.
  const std::vector<Case> cases = {
      {{"--", "-x"}, ConsoleBanner("-x") + "Err: Ich kann die Datei -x nicht oeffnen !?!\n"},
      {{"-q", "--", "-x"}, "Err: Ich kann die Datei -x nicht oeffnen !?!\n"},
      {{"X.CFG", "-q"}, missing},
      {{"X.CFG", "--check"}, missing},
      {{"X.CFG", "--", "-q"}, ConsoleBanner("X.CFG") + missing},
      {{"-q", "X.CFG"}, missing},
      {{"--quiet", "-q", "X.CFG"}, missing},
      {{"-q"}, "Err: Ich kann die Datei VELKOR.CFG nicht oeffnen !?!\n"},
      {{"--check", "X.CFG"}, missing},
      {{"-q", "--check", "X.CFG"}, missing},
      {{"--che", "X.CFG", "--qu"}, missing},
      {{"--chek", "X.CFG"}, "Err: Unbekannte Option --chek; gemeint ist wohl --check !?!\n" + usage},
      {{"X.CFG", "-check"}, "Err: Unbekannte Option -check; gemeint ist wohl --check !?!\n" + usage},
      {{"-x"}, "Err: Unbekannte Option -x !?!\n" + usage},
      {{"-Q", "X.CFG"}, "Err: Unbekannte Option -Q; gemeint ist wohl -q !?!\n" + usage},
      {{"--quite"}, "Err: Unbekannte Option --quite; gemeint ist wohl --quiet !?!\n" + usage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    const testing::ProcessResult run = RunProgram(VelkorBinary(), dir.path, c.arguments);
    EXPECT_EQ(run.output, c.output);
    // A file that cannot be opened and a usage error both give 1, so the text compared above is
    // what tells the two apart.
    EXPECT_EQ(run.status, 1);
  }
  // --help and --version end the reading wherever they stand.
  EXPECT_EQ(RunProgram(VelkorBinary(), dir.path, {"-q", "--version"}).output, "Velkor 1.03\n");
  // X.CFG does not exist, yet no message about it is expected: the version wins even when it
  // stands after the path.
  EXPECT_EQ(RunProgram(VelkorBinary(), dir.path, {"X.CFG", "-V"}).output, "Velkor 1.03\n");
  EXPECT_EQ(RunProgram(VelkorBinary(), dir.path, {"--check", "-h"}).output,
            RunProgram(VelkorBinary(), dir.path, {"--help"}).output);
}

// Runs velkor on a pseudo-terminal and gives what the terminal received.
std::string RunOnTerminal(const TempDir& dir, const char* locale) {
  // Pending stdio output is written out before the process is doubled, so the child does not start
  // with a copy of it.
  std::fflush(nullptr);
  int master = -1;
  // forkpty returns in both processes: 0 in the child, whose standard input, output and error are
  // the new terminal, and the child's id in the parent, which reads from `master`. Output and
  // errors therefore arrive as one stream.
  const pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
  if (child < 0) {
    ADD_FAILURE() << "forkpty failed";
    return {};
  }
  // The child must never return into the test runner. It leaves through exec or through _exit,
  // which skips the exit handlers and stream buffers inherited from the parent.
  if (child == 0) {
    // The directory is changed before the exec so that NONE.CFG is looked up in the test's own
    // directory. A relative program path would be resolved from there as well.
    if (chdir(dir.path.c_str()) != 0) _exit(127);
    // LC_ALL outranks LANG and the single LC_ variables, so the caller's own locale settings
    // cannot sway the result.
    setenv("LC_ALL", locale, 1);
    const std::string program = VelkorBinary();
    // The list ends with a typed null pointer because execl is variadic and a bare NULL need not
    // be passed with a pointer's width.
    execl(program.c_str(), program.c_str(), "NONE.CFG", static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string received;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(master, buffer, sizeof buffer);
    // On Linux, reading the master fails with EIO once the child's side is closed, where a pipe
    // would give 0. Both mean the end here, so a negative result is not reported as an error.
    if (got <= 0) break;
    received.append(buffer, static_cast<std::size_t>(got));
  }
  close(master);
  int status = 0;
  // Waiting comes after the reading: a child blocked on a full terminal buffer would never exit if
  // it were waited for first. The call reaps the child; its status is not part of the result.
  waitpid(child, &status, 0);
  return received;
}

TEST(Console, Utf8TerminalSeesUtf8AndAPipeSeesTheBytes) {
  TempDir dir;
  // NONE.CFG has to match the argument that RunOnTerminal passes to the program. The three checks
  // below derive their expectations from these same bytes.
  const std::string bytes =
      ConsoleBanner("NONE.CFG") + "Err: Ich kann die Datei NONE.CFG nicht oeffnen !?!\n";
  // The terminal turns each line end into CR LF on its own.
  EXPECT_EQ(RunOnTerminal(dir, "C.UTF-8"), WithSquares(testing::Crlf(bytes), "\xE2\x96\xA0"));
  // A terminal alone does not bring the UTF-8 square: in the C locale the 0xFE bytes arrive as
  // they are.
  EXPECT_EQ(RunOnTerminal(dir, "C"), testing::Crlf(bytes));
  EXPECT_EQ(RunProgram(VelkorBinary(), dir.path, {"NONE.CFG"}).output, bytes);
}

}  // namespace
}  // namespace velkor
