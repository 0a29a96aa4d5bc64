#include "app/check/check_site.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/address_faults.h"
#include "app/check/check_files.h"
#include "app/check/check_wording.h"
#include "app/doubt_text.h"
#include "output/site/page_names.h"
#include "output/site/site_address.h"
#include "output/site/site_folder.h"
#include "output/site/site_manifest.h"
#include "text/folder_access.h"
#include "text/folder_lock.h"
#include "text/folders.h"
#include "text/output_path.h"
#include "text/utf8.h"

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

// What stands at a name of the folder that is the sysop's, in words.
std::string SysopsFileWhat(int folder, const std::string& name) {
  struct stat info {};
  if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return "nicht zu pruefen";
  if (S_ISLNK(info.st_mode)) return "ein Link";
  if (S_ISDIR(info.st_mode)) return "ein Ordner";
  if (S_ISFIFO(info.st_mode)) return "eine FIFO";
  if (S_ISREG(info.st_mode)) return "eine Datei, die nicht in der Seitenliste steht";
  return "keine gewoehnliche Datei";
}

struct SiteLook {
  int folder = -1;
  const std::string& shownFolder;
  std::size_t line = 0;
  SiteManifest manifest;
  bool withFeed = false;
};

// The site's own names (index.html, the new-files pages, the feed, the
// manifest), as the run claims them; true when none is the sysop's and the
// pages would be written.
bool CheckClaim(const SiteLook& look, Findings& findings) {
  const std::vector<std::string> sysops =
      SysopsFixedNames(look.folder, look.manifest, look.withFeed);
  for (const std::string& name : sysops) {
    AddFinding(findings, Level::kRunFails, look.line,
               SitePath(look.shownFolder, name) + " ist nicht von Velkor (" +
                   SysopsFileWhat(look.folder, name) +
                   "): der Lauf schreibt keine Seite und aendert nichts im Seitenordner, "
                   "schreibt die Listen und endet mit Rueckgabewert 1");
  }
  return sysops.empty();
}

// The manifest is written anew before the first page: one that this
// process may not replace ends the run before any list is replaced.
bool CheckManifest(const SiteLook& look, Findings& findings) {
  const std::string name(kManifestName);
  if (OwnerOfSiteFile(look.folder, name, look.manifest.pages) != SiteFileOwner::kProgram ||
      MayRemoveEntry(look.folder, name)) {
    return true;
  }
  AddFinding(findings, Level::kRunFails, look.line,
             "die Seitenliste " + SitePath(look.shownFolder, name) +
                 " kann nicht ersetzt werden, und der Lauf bricht vor den Listen ab");
  return false;
}

// The pages of the listed areas, named as the run names them: an area whose
// page the sysop holds gets the next free base. A page of ours that this
// process may not replace stays as it was; a page of an earlier run that
// this one would not write is removed, unless it may not be.
void CheckPages(const SiteLook& look, const Board& board, Findings& findings) {
  PageBases bases;
  std::vector<std::string> pages = {std::string(kIndexPageName), std::string(kNewFilesPageName)};
  if (look.withFeed) pages.emplace_back(kFeedName);
  // How many new-files pages the run writes is known only once it has read
  // every date: each one of an earlier run is replaced or removed, and either
  // needs the same right.
  for (const std::string_view name : look.manifest.pages) {
    if (IsLaterNewFilesPageName(name)) pages.emplace_back(name);
  }
  for (const BoardArea& area : board.areas) {
    if (!area.listed) continue;
    const std::uint64_t count = PageCountFor(area.recordCount);
    std::optional<std::string> held;
    const std::string base =
        ClaimPageBase(bases, area.record.name, [&](const std::string& candidate) {
          std::optional<std::string> page =
              SysopsPageOfBase(look.folder, candidate, count, look.manifest.pages);
          if (page && !held) held = page;
          return page.has_value();
        });
    if (held) {
      AddFinding(findings, Level::kNote, look.line,
                 "Area " + area.record.name + ": " + SitePath(look.shownFolder, *held) +
                     " ist nicht von Velkor (" + SysopsFileWhat(look.folder, *held) +
                     "); die Area bekommt die Seite " +
                     SitePath(look.shownFolder, AreaPageName(base, 1)));
    }
    for (std::uint64_t page = 1; page <= count; ++page) pages.push_back(AreaPageName(base, page));
  }
  for (const std::string& name : pages) {
    if (OwnerOfSiteFile(look.folder, name, look.manifest.pages) != SiteFileOwner::kProgram ||
        MayRemoveEntry(look.folder, name)) {
      continue;
    }
    AddFinding(findings, Level::kRunFails, look.line,
               "die Seite " + SitePath(look.shownFolder, name) +
                   " kann nicht ersetzt werden: die alte bleibt, und der Lauf endet mit "
                   "Rueckgabewert 1");
  }
  NameSet written;
  for (const std::string& name : pages) written.Insert(name);
  std::vector<std::string> stale;
  for (const std::string_view name : look.manifest.pages) {
    if (!written.Contains(name)) stale.emplace_back(name);
  }
  std::sort(stale.begin(), stale.end());
  for (const std::string& name : stale) {
    if (ForeseeStalePage(look.folder, name) != StalePage::kNotRemoved) continue;
    AddFinding(findings, Level::kRunFails, look.line,
               "die alte Seite " + SitePath(look.shownFolder, name) +
                   " kann nicht geloescht werden: sie bleibt in der Seitenliste, und der Lauf "
                   "endet mit Rueckgabewert 1");
  }
}

// The feed needs the site's public address; without a usable one none is
// written.
void CheckAddress(const CheckedConfig& config, Findings& findings) {
  const Settings& settings = config.settings;
  if (!settings.siteAddressGiven) return;
  const SiteAddressFault fault = FindSiteAddressFault(settings.siteAddress);
  if (fault == SiteAddressFault::kNone) return;
  AddFinding(findings, Level::kError, LineOf(config, "HtmlAdresse"),
             SiteAddressFaultLine(settings.siteAddress, fault));
}

// Said only of a site that would be written.
void NoteMissingAddress(const CheckedConfig& config, std::size_t line, Findings& findings) {
  if (config.settings.siteAddressGiven) return;
  AddFinding(findings, Level::kNote, line,
             "ohne HtmlAdresse wird kein Feed (" + std::string(kFeedName) + ") geschrieben");
}

void CheckTitle(const CheckedConfig& config, Findings& findings) {
  if (!IsUtf8BeyondAscii(config.settings.siteTitle)) return;
  AddFinding(findings, Level::kNote, LineOf(config, "HtmlTitel"),
             "HtmlTitel ist UTF-8 und wird auf den Seiten als UTF-8 gezeigt, nicht als "
             "Codepage 437");
}

}  // namespace

void CheckSite(const CheckedConfig& config, const Board& board, Findings& findings) {
  const Settings& settings = config.settings;
  if (!settings.siteEnabled) return;
  CheckTitle(config, findings);
  CheckAddress(config, findings);
  const std::size_t line = LineOf(config, "HtmlOrdner");
  const std::string& folder = settings.siteFolder;
  if (folder.empty()) {
    AddFinding(findings, Level::kRunFails, line,
               "HtmlOrdner ohne Ordner: die Seiten koennen nicht geschrieben werden");
    return;
  }
  // Each link on the way is followed only when it is the run's own.
  ReachedPath reached = ReachOutputFolder(folder, false);
  if (reached.end == PathEnd::kDoubtedLink) {
    AddFinding(findings, Level::kRunFails, line,
               "der Seitenordner " + folder + " wird nicht geschrieben: " +
                   DoubtText(reached.doubted) +
                   "; die Listen schreibt der Lauf und endet mit Rueckgabewert 1");
    return;
  }
  // The folder is made with its parents: the nearest one that exists must
  // take a new folder.
  const FolderForecast forecast = ForeseeFolderCreation(folder);
  if (!forecast.exists || forecast.state == FolderState::kNotAFolder) {
    if (forecast.state != FolderState::kTakesNewFiles) {
      AddFinding(findings, Level::kRunFails, line,
                 "der Seitenordner " + folder + " kann nicht angelegt werden: " +
                     FolderReason(forecast.state, forecast.existing));
    } else {
      NoteMissingAddress(config, line, findings);
    }
    return;
  }

  SiteLook look{reached.folder, folder, line, {},
                ParseSiteAddress(settings.siteAddress).has_value()};
  if (look.folder < 0) return;
  struct stat lockFile {};
  if (ExamineLockFile(look.folder, lockFile) == LockFileState::kForeign) {
    AddFinding(findings, Level::kRunFails, line, ForeignLockFinding(folder, lockFile));
  }
  look.manifest = ReadManifest(look.folder);
  if (CheckClaim(look, findings)) {
    // Pages are never written in place: a folder that takes no new file
    // ends the run before any list is replaced.
    if (forecast.state == FolderState::kTakesNewFiles) {
      if (CheckManifest(look, findings) && board.read) CheckPages(look, board, findings);
      NoteMissingAddress(config, line, findings);
    } else {
      std::string text = "in den Seitenordner " + folder +
                         " darf nicht geschrieben werden; Seiten werden nie an Ort und Stelle "
                         "geschrieben, und der Lauf bricht vor den Listen ab";
      if (forecast.state != FolderState::kClosed) {
        text += ": " + FolderReason(forecast.state, folder);
      }
      AddFinding(findings, Level::kRunFails, line, text);
    }
  }
  close(look.folder);
}

}  // namespace velkor
