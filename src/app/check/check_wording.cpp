/*
 * Turns enum values and paths into the German phrases used in findings; the functions keep no
 * state, and each switch has a fallback after it for a value that no case takes.
 */
#include "app/check/check_wording.h"

#include "output/site/page_names.h"
#include "output/site/site_manifest.h"
#include "text/folders.h"

namespace velkor {

// The text goes in unchanged: a double quote inside it is not escaped, so the result is for
// reading, not for parsing.
std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  quoted.append(text);
  quoted.push_back('"');
  return quoted;
}

std::string_view OutputKey(ListKind list) {
  switch (list) {
    case ListKind::kMainList: return "Flistname";
    case ListKind::kNewList: return "NeuFlistname";
    case ListKind::kCatalogue: return "JsonListe";
  }
  return "";
}

std::string_view OutputWhat(ListKind list) {
  switch (list) {
    case ListKind::kMainList: return "die Fileliste";
    case ListKind::kNewList: return "die Liste neuer Dateien";
    case ListKind::kCatalogue: return "der Katalog";
  }
  return "";
}

std::string OtherWhat(OtherKind other, const std::string& path) {
  switch (other) {
    case OtherKind::kConfig: return "die Konfigurationsdatei " + path;
    case OtherKind::kAreaFile: return "die Areadatei " + path;
    case OtherKind::kHeader: return "der Kopftext " + path;
    case OtherKind::kFooter: return "der Fusstext " + path;
    case OtherKind::kNewList: return "die Liste neuer Dateien " + path;
    case OtherKind::kMainList: return "die Fileliste " + path;
    case OtherKind::kLockFile: return "die Sperrdatei " + path;
    case OtherKind::kSiteFile: {
      // Only the last part of the path decides, tested in order: the manifest's name, then a page
      // name, and whatever is left is called a temporary file of the pages.
      const std::string name = SplitFolderAndName(path).name;
      if (name == kManifestName) return "die Seitenliste " + path;
      if (IsPageName(name)) return "die Seite " + path;
      return "die Zwischendatei der Seiten " + path;
    }
  }
  return path;
}

}  // namespace velkor
