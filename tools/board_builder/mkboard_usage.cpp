/*
 * Holds the German usage text that RunMakeBoard prints for a help request; its synopsis, default
 * root and exit statuses restate what RunMakeBoard does, so the two must change together.
 */
#include "board_builder/mkboard_usage.h"

namespace velkor::board {

void PrintMakeBoardUsage(std::ostream& out) {
  // Umlauts are spelled out (fuer, Rueckgabewert), which keeps the text plain ASCII and readable
  // under differing terminal character sets.
  out << "velkor-mkboard - baut eine kleine Maximus-Mailbox fuer Tests und Beispiele\n"
      << "\n"
      << "Aufruf: velkor-mkboard BESCHREIBUNGSDATEI [WURZEL]\n"
      << "        velkor-mkboard --help\n"
      << "\n"
      << "Liest die Beschreibung der Mailbox (UTF-8-Text, beschrieben in\n"
      << "tools/README.md) und schreibt die Areadatei und FILES.DAT und FILES.DMP\n"
      << "jeder Area. Relative Pfade beginnen in WURZEL (Vorgabe: das aktuelle\n"
      << "Verzeichnis); fehlende Verzeichnisse werden angelegt.\n"
      << "\n"
      << "SOURCE_DATE_EPOCH (Sekunden seit 1970) legt das heutige Datum fest,\n"
      << "sonst gilt das Datum der lokalen Uhr.\n"
      << "Rueckgabewert: 0, wenn alle Dateien geschrieben sind, 1 bei einem Fehler.\n"
      << "Enthaelt die Beschreibung einen Fehler, wird nichts geschrieben.\n";
}

}  // namespace velkor::board
