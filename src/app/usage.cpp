/*
 * Prints the console texts for help, version and a mistyped option. The functions hold no state
 * and only write to the stream they are given; Run picks one by the parsed action and sets the
 * exit status itself, 0 after help or version and 1 after a usage error.
 */
#include "app/usage.h"

#include "text/version.h"

namespace velkor {

// The options are spelled out in the text and not taken from the constants in usage.h, so a
// renamed option has to be changed in both places. The same goes for the setting keys, four of
// which FindSettingRefusals also names, and for defaults such as the 30 days: nothing here reads
// the real values. Umlauts are written as ae, oe and ue, which keeps the text plain ASCII whatever
// the console's character set. A doubled backslash in a literal prints as one, and the columns are
// lined up with spaces by hand.
void PrintUsage(std::ostream& console) {
  console << "Velkor V " << VersionText() << " - Filelistgenerator fuer Maximus CBCS 2.0x\n"
          << "\n"
          << "Aufruf: velkor [-q] [KONFIGURATIONSDATEI]\n"
          << "        velkor --check [-q] [KONFIGURATIONSDATEI]\n"
          << "        velkor --help | -h\n"
          << "        velkor --version | -V\n"
          << "\n"
          << "Liest die Konfigurationsdatei (ohne Angabe VELKOR.CFG im aktuellen\n"
          << "Verzeichnis), die Areadatei der Mailbox und FILES.DAT und FILES.DMP jeder\n"
          << "gelisteten Area und schreibt die Fileliste und auf Wunsch die Liste der\n"
          << "neuen Dateien, eine HTML-Seite der Mailbox und einen JSON-Katalog.\n"
          << "Optionen stehen vor oder nach der Konfigurationsdatei, in beliebiger\n"
          << "Reihenfolge; nach -- ist jedes Wort ein Pfad (velkor -- -x.cfg).\n"
          << "\n"
          << "-q, --quiet  nur melden, was nicht klappt: ein Lauf ohne Probleme gibt\n"
          << "             nichts aus; der Rueckgabewert bleibt derselbe.\n"
          << "--check      prueft die Konfiguration und die Mailbox, schreibt nichts und\n"
          << "             meldet jeden Fund mit seiner Zeile, als Fehler oder Hinweis.\n"
          << "             Ein Fehler laesst den Lauf scheitern oder anderes tun als\n"
          << "             gemeint (etwa eine ausgeschlossene Area veroeffentlichen).\n"
          << "             Rueckgabewert 1 bei einem Fehler, sonst 0; mit -q nur die\n"
          << "             Fehler. Jede Nacht: velkor --check CFG && velkor -q CFG\n"
          << "\n"
          << "Schluessel der Konfigurationsdatei (Schluessel, ein Trennzeichen, Wert):\n"
          << "  AreaDat       Pfad der Areadatei\n"
          << "  Flistname     Pfad der Fileliste\n"
          << "  NeuFlistname  Pfad der Liste neuer Dateien (schaltet sie ein)\n"
          << "  NeuTage       Alter neuer Dateien in Tagen (Vorgabe 30)\n"
          << "  Flistheader   Kopftext fuer beide Listen\n"
          << "  Flistdowner   Fusstext fuer beide Listen\n"
          << "  Areaexclude   Areas weglassen, deren Name so beginnt\n"
          << "  Areainclude   nur Areas listen, deren Name so beginnt\n"
          << "  Areaoffline   Areas, die fehlen duerfen: mit -q keine Meldung\n"
          << "  Xfer          Uebertragungsrate fuer die Zeitangabe\n"
          << "  Laufwerk      DOS-Laufwerk auf ein Verzeichnis abbilden,\n"
          << "                z.B. Laufwerk D: /srv/bbs/d\n"
          << "  HtmlOrdner    Ordner der HTML-Seiten (schaltet sie ein)\n"
          << "  HtmlTitel     Name der Mailbox auf den Seiten (Vorgabe Dateiliste)\n"
          << "  HtmlAdresse   oeffentliche Adresse des HTML-Ordners fuer den Feed,\n"
          << "                z.B. HtmlAdresse https://bbs.example/dateien/\n"
          << "  Weblink       DOS-Pfad und URL fuer Download-Links,\n"
          << "                z.B. Weblink D:\\FILES\\ https://bbs.example/files/\n"
          << "  HtmlSuche     aus: keine Suchseite (suche.html) zu den HTML-Seiten\n"
          << "  JsonListe     Pfad des JSON-Katalogs (schaltet ihn ein)\n"
          << "\n"
          << "SOURCE_DATE_EPOCH (Sekunden seit 1970) legt das heutige Datum fest.\n"
          << "Rueckgabewert: 0 nach vollstaendigem Lauf, 1 bei einem Fehler.\n"
          << "Mehr dazu: man velkor\n";
}

// For "--chek" with "--check" meant, the first line reads "Err: Unbekannte Option --chek; gemeint
// ist wohl --check !?!". The short call line below it repeats the start of PrintUsage and has to
// follow a change there.
void PrintUsageError(std::ostream& console, const std::string& option, const std::string& meant) {
  console << "Err: Unbekannte Option " << option;
  // Without a likely option the hint is left out, and the line still gets its ending from the next
  // statement.
  if (!meant.empty()) console << "; gemeint ist wohl " << meant;
  console << " !?!\n"
          << "Aufruf: velkor [--check] [-q] [KONFIGURATIONSDATEI]; mehr mit velkor --help\n";
}

void PrintVersion(std::ostream& console) {
  console << "Velkor " << VersionText() << "\n";
}

}  // namespace velkor
