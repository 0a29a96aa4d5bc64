/*
 * Finds outputs that would overwrite something the run needs, comparing the files that paths lead
 * to rather than their spelling. FindListCollisions holds each output against the configured
 * inputs, other outputs, the site's files and the lock file. GuardOutputs records what stands at
 * the outputs' paths, and FindDatabaseClashes then holds an area's two database files against that
 * record. The guard must be taken before outputs are replaced, or it would describe the new files.
 */
#include "app/list_collisions.h"

#include "output/site/site_folder.h"
#include "output/site/site_manifest.h"
#include "text/folder_lock.h"
#include "text/folders.h"

namespace velkor {

namespace {

// Points to the caller's string, so an Input must not outlive the settings or the configuration
// path it was made from.
struct Input {
  const std::string* path;
  FileIdentity identity;
  OtherKind kind;
};

// The site's folder, when the run writes one.
struct SiteFolder {
  const std::string* path = nullptr;
  FileIdentity identity;
};

SiteFolder IdentifySiteFolder(const Settings& settings) {
  SiteFolder site;
  // An HtmlOrdner line without a value sets siteEnabled but leaves the folder empty, so both are
  // tested.
  if (!settings.siteEnabled || settings.siteFolder.empty()) return site;
  site.path = &settings.siteFolder;
  // "www/" and "www" are one folder, also before it exists.
  std::string folder = settings.siteFolder;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  site.identity = IdentifyPath(folder);
  return site;
}

// The site's path that the list would overwrite: the list's file, after its
// links, is in the site's folder under a name the site may write.
std::optional<std::string> PagePathOf(const std::string& listPath, const SiteFolder& site) {
  if (site.path == nullptr) return std::nullopt;
  // Links are followed before the split, because the target decides what is overwritten: if
  // neu.txt links to www/index.html, the folder compared is www and the name index.html.
  const FolderAndName list = SplitFolderAndName(FollowLinks(listPath));
  if (!IsSiteFileName(list.name) || !IsSameFile(IdentifyPath(list.folder), site.identity)) {
    return std::nullopt;
  }
  return SitePath(*site.path, list.name);
}

// Adds one collision for each input that is the same file as the list, then at most one more for
// the lock file or the site.
void CheckList(ListKind kind, const std::string& listPath, const std::vector<Input>& inputs,
               const SiteFolder& site, std::vector<ListCollision>& found) {
  const FileIdentity list = IdentifyPath(listPath);
  if (list.isDevice) return;
  for (const Input& input : inputs) {
    if (IsSameFile(list, input.identity)) {
      found.push_back(ListCollision{listPath, *input.path, kind, input.kind});
    }
  }
  // The lock file of the list's folder, which the run makes and removes.
  if (SplitFolderAndName(FollowLinks(listPath)).name == kLockName) {
    found.push_back(ListCollision{listPath, listPath, kind, OtherKind::kLockFile});
  } else if (std::optional<std::string> page = PagePathOf(listPath, site)) {
    found.push_back(ListCollision{listPath, std::move(*page), kind, OtherKind::kSiteFile});
  }
}

}  // namespace

std::vector<ListCollision> FindListCollisions(const Settings& settings,
                                              const std::string& configPath,
                                              const FileIdentity& areaFile) {
  const SiteFolder site = IdentifySiteFolder(settings);
  std::vector<ListCollision> found;
  std::vector<Input> inputs;
  inputs.push_back({&configPath, IdentifyPath(configPath), OtherKind::kConfig});
  inputs.push_back({&settings.areaDatPath, areaFile, OtherKind::kAreaFile});
  // An empty path names no text: nothing is copied.
  if (!settings.headerPath.empty()) {
    inputs.push_back({&settings.headerPath, IdentifyPath(settings.headerPath), OtherKind::kHeader});
  }
  if (!settings.footerPath.empty()) {
    inputs.push_back({&settings.footerPath, IdentifyPath(settings.footerPath), OtherKind::kFooter});
  }
  // The copy is made before the new-files list joins it. The main list is compared with the new
  // list, but the new list only with the inputs, so it never meets itself and a clash of the two
  // is reported once, under the main list.
  std::vector<Input> inputsAndNewList = inputs;
  if (settings.newListEnabled) {
    inputsAndNewList.push_back(
        {&settings.newListPath, IdentifyPath(settings.newListPath), OtherKind::kNewList});
  }
  CheckList(ListKind::kMainList, settings.mainListPath, inputsAndNewList, site, found);
  if (settings.newListEnabled) {
    CheckList(ListKind::kNewList, settings.newListPath, inputs, site, found);
  }
  // The catalogue comes last and must not be either list.
  if (settings.catalogueEnabled) {
    // The main list has been checked by now, so its vector can be moved from and extended.
    std::vector<Input> inputsAndLists = std::move(inputsAndNewList);
    inputsAndLists.push_back(
        {&settings.mainListPath, IdentifyPath(settings.mainListPath), OtherKind::kMainList});
    CheckList(ListKind::kCatalogue, settings.cataloguePath, inputsAndLists, site, found);
  }
  return found;
}

std::optional<ListCollision> FindListCollision(const Settings& settings,
                                               const std::string& configPath,
                                               const FileIdentity& areaFile) {
  std::vector<ListCollision> all = FindListCollisions(settings, configPath, areaFile);
  if (all.empty()) return std::nullopt;
  return std::move(all.front());
}

ListGuard GuardOutputs(const Settings& settings) {
  ListGuard guard;
  guard.mainListPath = settings.mainListPath;
  guard.mainList = IdentifyPath(settings.mainListPath);
  if (settings.newListEnabled) {
    guard.newListPath = settings.newListPath;
    guard.newList = IdentifyPath(settings.newListPath);
  }
  if (settings.catalogueEnabled) {
    guard.cataloguePath = settings.cataloguePath;
    guard.catalogue = IdentifyPath(settings.cataloguePath);
  }
  return guard;
}

std::vector<DatabaseClash> FindDatabaseClashes(const ListGuard& guard, const std::string& datPath,
                                               const FileIdentity& dat,
                                               const std::string& dmpPath,
                                               const FileIdentity& dmp) {
  std::vector<DatabaseClash> clashes;
  // A list that is both database files gives two clashes, FILES.DAT first. Outputs that are off
  // pass through here too, and IsListFile turns them down because nothing exists at their
  // identity.
  const auto check = [&](ListKind kind, const std::string& listPath, const FileIdentity& list) {
    if (IsListFile(list, dat)) clashes.push_back({kind, listPath, datPath});
    if (IsListFile(list, dmp)) clashes.push_back({kind, listPath, dmpPath});
  };
  check(ListKind::kMainList, guard.mainListPath, guard.mainList);
  check(ListKind::kNewList, guard.newListPath, guard.newList);
  check(ListKind::kCatalogue, guard.cataloguePath, guard.catalogue);
  return clashes;
}

bool IsListFile(const FileIdentity& list, const FileIdentity& input) {
  // A list that did not exist when the guard was taken has no old file to lose, and a device is
  // not replaced, so both give false whatever the input is.
  return list.exists && !list.isDevice && IsSameFile(list, input);
}

std::string CollisionMessage(const std::string& listPath, const std::string& otherPath) {
  return "Err: Die Liste " + listPath + " ist dieselbe Datei wie " + otherPath + " !?!\n";
}

}  // namespace velkor
