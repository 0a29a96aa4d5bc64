/*
 * Helps with board paths such as "D:\FILES" whose drive has no folder on this machine.
 * HintUnmappedDrive tries the drive at a short list of likely folders, maps the path through each
 * in turn and suggests the first under which it exists. DriveHints keeps the drives already named,
 * so the same object must be passed to all calls of one check.
 */
#include "app/check/check_drives.h"

#include <unistd.h>

#include <filesystem>
#include <vector>

#include "bbsdata/drive_mapping.h"

namespace velkor {

namespace {

namespace fs = std::filesystem;

// Makes "d:" and "D:" one drive, independent of the locale.
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool HasDrive(const std::string& path) {
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

bool IsMapped(char drive, const std::vector<DriveMapping>& mappings) {
  for (const DriveMapping& mapping : mappings) {
    if (mapping.drive == drive) return true;
  }
  return false;
}

std::string CurrentFolder() {
  std::error_code error;
  const fs::path current = fs::current_path(error);
  return error ? std::string(".") : current.string();
}

// The folders a board copied to this machine most likely holds the drive
// in: the area file's, the ones above it, and the current one.
std::vector<std::string> LikelyDriveFolders(const std::string& areaDatPath) {
  std::vector<std::string> folders;
  std::error_code error;
  fs::path folder = fs::absolute(fs::path(areaDatPath), error).parent_path();
  // At most three folders: /srv/bbs/data/areas.dat gives /srv/bbs/data, /srv/bbs and /srv.
  for (int up = 0; up < 3 && !error && !folder.empty(); ++up) {
    folders.push_back(folder.lexically_normal().string());
    // The parent of the root is the root itself, which would otherwise be listed again.
    if (folder == folder.root_path()) break;
    folder = folder.parent_path();
  }
  folders.push_back(CurrentFolder());
  return folders;
}

}  // namespace

void HintUnmappedDrive(const CheckedConfig& config, const std::string& boardPath,
                       FolderListings& listings, DriveHints& hints, Findings& findings) {
  if (!HasDrive(boardPath)) return;
  const char drive = UpperAscii(boardPath[0]);
  // A mapped drive is not entered in the set, because the left test ends the condition. An
  // unmapped one is entered before the search, so it is named once even if no folder is found.
  if (IsMapped(drive, config.settings.driveMappings) || !hints.named.insert(drive).second) {
    return;
  }
  std::string folder;
  for (std::string& candidate : LikelyDriveFolders(config.settings.areaDatPath)) {
    while (candidate.size() > 1 && candidate.back() == '/') candidate.pop_back();
    // Maps with the trial folder as the only mapping, leaving the configured ones out.
    const std::string mapped =
        MapDrivePath(boardPath, {DriveMapping{drive, candidate}}, listings);
    std::error_code error;
    if (fs::exists(mapped, error)) {
      folder = candidate;
      break;
    }
  }
  std::string text = std::string("das Laufwerk ") + drive + ": ist keinem Ordner zugeordnet (" +
                     boardPath + "); ";
  if (folder.empty()) {
    text += std::string("es fehlt eine Zeile wie: Laufwerk ") + drive + ": /pfad/zum/laufwerk";
  } else {
    text += std::string("dort liegt es wohl; es fehlt die Zeile: Laufwerk ") + drive + ": " +
            folder;
  }
  // The missing Laufwerk line has no number of its own, so the hint goes to the AreaDat line.
  AddFinding(findings, Level::kNote, LineOf(config, "AreaDat"), text);
}

std::string LookedForIn(const std::string& path) {
  if (path.empty() || path.front() == '/') return "";
  return " (gesucht im Ordner " + CurrentFolder() + ")";
}

}  // namespace velkor
