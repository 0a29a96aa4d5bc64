/*
 * Turns a DOS path into a path on this machine. MapDrivePath puts the mapped folder in place of
 * the drive and takes the result if it exists; otherwise FindIgnoringCase searches down from that
 * folder for the spelling on disk. When the search fails too, the path as written comes back, so a
 * caller has to check for itself that something is there.
 */
#include "bbsdata/drive_mapping.h"

#include <filesystem>
#include <set>
#include <utility>

#include "text/text_helpers.h"

namespace velkor {

namespace {

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::vector<std::string> SplitParts(std::string_view relative) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Doubled and trailing slashes give no part, so "FILES//UP/" becomes "FILES" and "UP".
  while (start <= relative.size()) {
    std::size_t end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    if (end > start) parts.emplace_back(relative.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Folders already searched for parts[next...], by identity and next.
using SearchedFolders = std::set<std::pair<FolderId, std::size_t>>;

// The existing path below `base` whose parts equal parts[next...] without
// regard to case. Two folders may differ only in case, so every match is
// tried, but each folder only once: links back up would otherwise make the
// search grow with every spelling of the path.
std::optional<std::string> FindIgnoringCase(const std::string& base,
                                            const std::vector<std::string>& parts,
                                            FolderListings& listings, SearchedFolders& searched,
                                            std::size_t next = 0) {
  if (next == parts.size()) return base;
  const std::optional<FolderId> id = IdentifyPath(listings, base);
  // `next` belongs to the key because links can lead to the same folder with a different number of
  // parts left, which is a different search.
  if (!id || !searched.emplace(*id, next).second) return std::nullopt;
  // Goes depth first, with the exact spelling ahead of the others. A match that leads nowhere is
  // given up and the next one tried.
  for (const std::string& match : EntriesIgnoringCase(listings, base, *id, parts[next])) {
    if (std::optional<std::string> found =
            FindIgnoringCase(match, parts, listings, searched, next + 1)) {
      return found;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<DriveMapping> ParseDriveMapping(std::string_view value) {
  // The shortest text accepted has four characters, such as "D: x".
  if (value.size() < 4 || !IsAsciiLetter(value[0]) || value[1] != ':' ||
      !IsWhitespaceByte(value[2])) {
    return std::nullopt;
  }
  const std::string_view folder = TrimLeadingSpace(value.substr(2));
  if (folder.empty()) return std::nullopt;
  // Stored in upper case because MapDrivePath compares it with the path's letter in upper case.
  return DriveMapping{UpperAscii(value[0]), std::string(folder)};
}

std::string MapDrivePath(const std::string& path, const std::vector<DriveMapping>& mappings,
                         FolderListings& listings) {
  if (path.size() < 2 || path[1] != ':') return path;
  const DriveMapping* mapping = nullptr;
  for (const DriveMapping& candidate : mappings) {
    if (candidate.drive == UpperAscii(path[0])) mapping = &candidate;  // the last line wins
  }
  if (mapping == nullptr) return path;

  std::string relative = path.substr(2);
  for (char& c : relative) {
    if (c == '\\') c = '/';
  }
  std::string folder = mapping->folder;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  // Leading slashes go, so that the join below puts in exactly one: D:\FILES and D:FILES both
  // become /srv/d/FILES when D is /srv/d.
  const std::size_t firstPart = relative.find_first_not_of('/');
  relative.erase(0, firstPart == std::string::npos ? relative.size() : firstPart);
  const std::string mapped = folder == "/" ? folder + relative : folder + "/" + relative;

  std::error_code error;
  // With `error` passed in, a check that fails counts as "not there" and does not throw.
  if (std::filesystem::exists(mapped, error)) return mapped;
  SearchedFolders searched;
  // The search starts below the mapped folder, so the folder itself must be configured in its
  // exact spelling.
  if (std::optional<std::string> found =
          FindIgnoringCase(folder, SplitParts(relative), listings, searched)) {
    return *found;
  }
  return mapped;
}

}  // namespace velkor
