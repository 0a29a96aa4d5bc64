#include "app/list_collisions.h"

#include <vector>

namespace velkor {

namespace {

struct Input {
  const std::string* path;
  FileIdentity identity;
};

std::optional<ListCollision> CheckList(ListKind kind, const std::string& listPath,
                                       const std::vector<Input>& inputs) {
  const FileIdentity list = IdentifyPath(listPath);
  if (list.isDevice) return std::nullopt;
  for (const Input& input : inputs) {
    if (IsSameFile(list, input.identity)) return ListCollision{listPath, *input.path, kind};
  }
  return std::nullopt;
}

}  // namespace

std::optional<ListCollision> FindListCollision(const Settings& settings,
                                               const std::string& configPath,
                                               const FileIdentity& areaFile) {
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
  if (std::optional<ListCollision> found = CheckList(ListKind::kMainList, settings.mainListPath, inputsAndNewList)) {
    return found;
  }
  if (settings.newListEnabled) {
    if (std::optional<ListCollision> found = CheckList(ListKind::kNewList, settings.newListPath, inputs)) {
      return found;
    }
  }
  // The catalogue comes last and must not be either list.
  if (!settings.catalogueEnabled) return std::nullopt;
  std::vector<Input> inputsAndLists = std::move(inputsAndNewList);
  inputsAndLists.push_back({&settings.mainListPath, IdentifyPath(settings.mainListPath)});
  return CheckList(ListKind::kCatalogue, settings.cataloguePath, inputsAndLists);
}

bool IsListFile(const FileIdentity& list, const FileIdentity& input) {
  return list.exists && !list.isDevice && IsSameFile(list, input);
}

std::string CollisionMessage(const std::string& listPath, const std::string& otherPath) {
  return "Err: Die Liste " + listPath + " ist dieselbe Datei wie " + otherPath + " !?!\n";
}

}  // namespace velkor
