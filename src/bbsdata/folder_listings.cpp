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

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return !LessIgnoringCase(a, b) && !LessIgnoringCase(b, a);
}

std::string UpperAscii(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) c = static_cast<char>(FoldAscii(c));
  return upper;
}

std::string LowerAscii(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// What the folder holds, in its own order where names differ only in case.
// A folder that may be entered but not listed is looked up name by name.
FolderNames ReadFolder(const std::string& folder) {
  FolderNames read;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  if (error == std::errc::permission_denied) {
    read.listed = false;
    return read;
  }
  for (std::filesystem::directory_iterator end; !error && it != end; it.increment(error)) {
    read.names.push_back(it->path().filename().string());
  }
  std::stable_sort(read.names.begin(), read.names.end(), LessIgnoringCase);
  return read;
}

std::string PathBelow(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

// The folder's names, read on its first use.
const FolderNames& NamesOf(FolderListings& listings, const std::string& folder, FolderId id) {
  auto [known, isNew] = listings.folders.try_emplace(id);
  if (isNew) {
    known->second = ReadFolder(folder);
    listings.largestListing = std::max(listings.largestListing, known->second.names.size());
  }
  return known->second;
}

// Whether the folder holds exactly `name`, asked of the folder itself.
bool Holds(const std::string& folder, std::string_view name) {
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos) {
    return false;
  }
  struct stat info {};
  return lstat(PathBelow(folder, name).c_str(), &info) == 0;
}

// The entries of a folder looked up one by one that equal `name` without
// regard to case, as far as they can be found: the exact name first, then
// those kept of its listing, then the name in upper and in lower case. With
// `firstOnly`, the look-up ends at the first.
std::vector<std::string> FindByName(const FolderNames& names, const std::string& folder,
                                    std::string_view name, bool firstOnly) {
  std::vector<std::string> found;
  const auto add = [&](std::string_view entry) {
    if (std::find(found.begin(), found.end(), entry) == found.end()) found.emplace_back(entry);
    return firstOnly;
  };
  if (Holds(folder, name) && add(name)) return found;
  const auto [first, last] =
      std::equal_range(names.names.begin(), names.names.end(), name, LessIgnoringCase);
  for (auto it = first; it != last; ++it) {
    if (add(*it)) return found;
  }
  for (const std::string& spelling : {UpperAscii(name), LowerAscii(name)}) {
    if (spelling != name && Holds(folder, spelling) && add(spelling)) return found;
  }
  return found;
}

// The names of a listing that FindByName cannot find without it: those in
// mixed case, and those that another name equals without regard to case.
std::vector<std::string> NamesNotFoundByName(const std::vector<std::string>& sorted) {
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    const bool twin = (i > 0 && SameIgnoringCase(sorted[i - 1], sorted[i])) ||
                      (i + 1 < sorted.size() && SameIgnoringCase(sorted[i], sorted[i + 1]));
    const bool mixed = sorted[i] != UpperAscii(sorted[i]) && sorted[i] != LowerAscii(sorted[i]);
    if (twin || mixed) kept.push_back(sorted[i]);
  }
  return kept;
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
  const FolderNames& names = NamesOf(listings, folder, id);
  std::vector<std::string> entries;
  if (!names.listed) {
    for (const std::string& entry : FindByName(names, folder, name, false)) {
      entries.push_back(PathBelow(folder, entry));
    }
    return entries;
  }
  const auto [first, last] =
      std::equal_range(names.names.begin(), names.names.end(), name, LessIgnoringCase);
  for (auto it = first; it != last; ++it) {
    if (*it == name) {
      entries.insert(entries.begin(), PathBelow(folder, *it));
    } else {
      entries.push_back(PathBelow(folder, *it));
    }
  }
  return entries;
}

void ForgetListing(FolderListings& listings, FolderId id) {
  const auto known = listings.folders.find(id);
  if (known == listings.folders.end() || !known->second.listed) return;
  std::vector<std::string> kept = NamesNotFoundByName(known->second.names);
  if (listings.namesKept + kept.size() > listings.largestListing) {
    listings.folders.erase(known);
    return;
  }
  listings.namesKept += kept.size();
  known->second.listed = false;
  known->second.names = std::move(kept);
}

std::optional<std::string> EntryIgnoringCase(FolderListings& listings, const std::string& folder,
                                             FolderId id, std::string_view name) {
  const FolderNames& names = NamesOf(listings, folder, id);
  if (!names.listed) {
    std::vector<std::string> found = FindByName(names, folder, name, true);
    if (found.empty()) return std::nullopt;
    return std::move(found.front());
  }
  const auto [first, last] =
      std::equal_range(names.names.begin(), names.names.end(), name, LessIgnoringCase);
  for (auto it = first; it != last; ++it) {
    if (*it == name) return *it;
  }
  if (first == last) return std::nullopt;
  return *first;
}

}  // namespace velkor
