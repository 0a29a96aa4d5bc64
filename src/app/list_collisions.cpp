#include "app/list_collisions.h"

#include <vector>

#include "output/site/site_folder.h"
#include "output/site/site_manifest.h"
#include "text/folders.h"

namespace velkor {

namespace {

struct Input {
  const std::string* path;
  FileIdentity identity;
};

// The site's folder, when the run writes one.
struct SiteFolder {
  const std::string* path = nullptr;
  FileIdentity identity;
};

SiteFolder IdentifySiteFolder(const Settings& settings) {
  SiteFolder site;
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
  const FolderAndName list = SplitFolderAndName(FollowLinks(listPath));
  if (!IsSiteFileName(list.name) || !IsSameFile(IdentifyPath(list.folder), site.identity)) {
    return std::nullopt;
  }
  return SitePath(*site.path, list.name);
}

std::optional<ListCollision> CheckList(ListKind kind, const std::string& listPath,
                                       const std::vector<Input>& inputs, const SiteFolder& site) {
  const FileIdentity list = IdentifyPath(listPath);
  if (list.isDevice) return std::nullopt;
  for (const Input& input : inputs) {
    if (IsSameFile(list, input.identity)) return ListCollision{listPath, *input.path, kind};
  }
  if (std::optional<std::string> page = PagePathOf(listPath, site)) {
    return ListCollision{listPath, *page, kind};
  }
  return std::nullopt;
}

}  // namespace

std::optional<ListCollision> FindListCollision(const Settings& settings,
                                               const std::string& configPath,
                                               const FileIdentity& areaFile) {
  const SiteFolder site = IdentifySiteFolder(settings);
  std::vector<Input> inputs;
  inputs.push_back({&configPath, IdentifyPath(configPath)});
  inputs.push_back({&settings.areaDatPath, areaFile});
  // An empty path names no text: nothing is copied.
  if (!settings.headerPath.empty()) {
    inputs.push_back({&settings.headerPath, IdentifyPath(settings.headerPath)});
  }
  if (!settings.footerPath.empty()) {
    inputs.push_back({&settings.footerPath, IdentifyPath(settings.footerPath)});
  }
  std::vector<Input> inputsAndNewList = inputs;
  if (settings.newListEnabled) {
    inputsAndNewList.push_back({&settings.newListPath, IdentifyPath(settings.newListPath)});
  }
  if (std::optional<ListCollision> found = CheckList(ListKind::kMainList, settings.mainListPath, inputsAndNewList, site)) {
    return found;
  }
  if (settings.newListEnabled) {
    if (std::optional<ListCollision> found = CheckList(ListKind::kNewList, settings.newListPath, inputs, site)) {
      return found;
    }
  }
  // The catalogue comes last and must not be either list.
  if (!settings.catalogueEnabled) return std::nullopt;
  std::vector<Input> inputsAndLists = std::move(inputsAndNewList);
  inputsAndLists.push_back({&settings.mainListPath, IdentifyPath(settings.mainListPath)});
  return CheckList(ListKind::kCatalogue, settings.cataloguePath, inputsAndLists, site);
}

bool IsListFile(const FileIdentity& list, const FileIdentity& input) {
  return list.exists && !list.isDevice && IsSameFile(list, input);
}

std::string CollisionMessage(const std::string& listPath, const std::string& otherPath) {
  return "Err: Die Liste " + listPath + " ist dieselbe Datei wie " + otherPath + " !?!\n";
}

}  // namespace velkor
