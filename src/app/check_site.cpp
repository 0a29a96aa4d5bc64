#include "app/check_site.h"

#include <string>

#include "text/folder_access.h"

namespace velkor {

namespace {

// Why a folder cannot take what the site needs, or nothing.
std::string FolderReason(FolderState state, const std::string& folder) {
  switch (state) {
    case FolderState::kTakesNewFiles: return "";
    case FolderState::kMissing:
    case FolderState::kNotAFolder: return folder + " ist kein Ordner";
    case FolderState::kClosed: return "in " + folder + " darf nicht geschrieben werden";
    case FolderState::kReadOnly: return folder + " liegt auf einem schreibgeschuetzten Dateisystem";
    case FolderState::kPseudo:
      return folder + " liegt auf einem Dateisystem des Kernels, das keine Dateien aufnimmt";
  }
  return "";
}

}  // namespace

void CheckSite(const CheckedConfig& config, const Board& /*board*/, Findings& findings) {
  const Settings& settings = config.settings;
  if (!settings.siteEnabled) return;
  const std::size_t line = LineOf(config, "HtmlOrdner");
  const std::string& folder = settings.siteFolder;
  if (folder.empty()) {
    AddFinding(findings, Level::kRunFails, line,
               "HtmlOrdner ohne Ordner: die Seiten koennen nicht geschrieben werden");
    return;
  }
  // The folder is made with its parents: the nearest one that exists must
  // take a new folder. Pages are never written in place, so a folder that
  // takes no new file ends the run before any list is replaced.
  const FolderForecast forecast = ForeseeFolderCreation(folder);
  if (forecast.state == FolderState::kTakesNewFiles) return;
  if (!forecast.exists || forecast.state == FolderState::kNotAFolder) {
    AddFinding(findings, Level::kRunFails, line,
               "der Seitenordner " + folder + " kann nicht angelegt werden: " +
                   FolderReason(forecast.state, forecast.existing));
    return;
  }
  std::string text = "in den Seitenordner " + folder +
                     " darf nicht geschrieben werden; Seiten werden nie an Ort und Stelle "
                     "geschrieben, und der Lauf bricht vor den Listen ab";
  if (forecast.state != FolderState::kClosed) text += ": " + FolderReason(forecast.state, folder);
  AddFinding(findings, Level::kRunFails, line, text);
}

}  // namespace velkor
