#include "bbsdata/folder_listings.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace velkor {

namespace {

unsigned char FoldAscii(char c) {
  return static_cast<unsigned char>((c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c);
}

bool LessIgnoringCase(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return FoldAscii(x) < FoldAscii(y); });
}

// What the folder holds, in its own order where names differ only in case.
std::vector<std::string> ReadFolder(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  std::stable_sort(names.begin(), names.end(), LessIgnoringCase);
  return names;
}

std::string PathBelow(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

// The folder's names, read on its first use.
const std::vector<std::string>& ListingOf(FolderListings& listings, const std::string& folder,
                                         FolderId id) {
  auto [listing, isNew] = listings.names.try_emplace(id);
  if (isNew) listing->second = ReadFolder(folder);
  return listing->second;
}

}  // namespace

std::optional<FolderId> IdentifyPath(FolderListings& listings, const std::string& path) {
  auto [known, isNew] = listings.idOfPath.try_emplace(path);
  struct stat info {};
  if (isNew && stat(path.c_str(), &info) == 0) known->second = FolderId{info.st_dev, info.st_ino};
  return known->second;
}

std::vector<std::string> EntriesIgnoringCase(FolderListings& listings, const std::string& folder,
                                             FolderId id, std::string_view name) {
  const std::vector<std::string>& listing = ListingOf(listings, folder, id);
  const auto [first, last] = std::equal_range(listing.begin(), listing.end(), name, LessIgnoringCase);
  std::vector<std::string> entries;
  for (auto it = first; it != last; ++it) {
    if (*it == name) {
      entries.insert(entries.begin(), PathBelow(folder, *it));
    } else {
      entries.push_back(PathBelow(folder, *it));
    }
  }
  return entries;
}

void ForgetListing(FolderListings& listings, FolderId id) { listings.names.erase(id); }

const std::string* EntryIgnoringCase(FolderListings& listings, const std::string& folder,
                                     FolderId id, std::string_view name) {
  const std::vector<std::string>& listing = ListingOf(listings, folder, id);
  const auto [first, last] = std::equal_range(listing.begin(), listing.end(), name, LessIgnoringCase);
  for (auto it = first; it != last; ++it) {
    if (*it == name) return &*it;
  }
  return first == last ? nullptr : &*first;
}

}  // namespace velkor
