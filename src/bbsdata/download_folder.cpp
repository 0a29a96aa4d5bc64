/*
 * Finds the folder on this machine that a DOS download path stands for, and then files in it by
 * the board's spelling of their names. FindDownloadFolder maps the path, makes sure a folder is
 * there and notes its identity; FileNameOnDisk starts from that path and identity and walks down
 * one part at a time. Both work through the caller's FolderListings, so a folder read for one
 * look-up can serve the next.
 */
#include "bbsdata/download_folder.h"

#include <sys/stat.h>

#include "text/cp437.h"

namespace velkor {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

char FoldedAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldedAscii(a[i]) != FoldedAscii(b[i])) return false;
  }
  return true;
}

// The parts of `path` between separators, as offsets and lengths.
struct Part {
  // Counts from the start of the text given to PartsOf, not of the whole download path;
  // WithCaseOnDisk adds the drive's length back.
  std::size_t start;
  std::size_t length;
};

std::vector<Part> PartsOf(std::string_view path, bool slashOnly) {
  std::vector<Part> parts;
  std::size_t start = 0;
  // Runs one step past the end, so that the end closes the last part as a separator would. Empty
  // parts are dropped: "\FILES\UPLOAD\" gives {1, 5} and {7, 6}.
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size() && !(slashOnly ? path[i] == '/' : IsSeparator(path[i]))) continue;
    if (i > start) parts.push_back({start, i - start});
    start = i + 1;
  }
  return parts;
}

// The download path with its parts after the drive taken from the last
// parts of the path found on disk, where they are the same without regard to
// case; the path as written otherwise.
std::string WithCaseOnDisk(std::string_view downloadPath, std::string_view found) {
  const std::size_t driveLength = downloadPath.size() >= 2 && downloadPath[1] == ':' ? 2 : 0;
  const std::string_view rest = downloadPath.substr(driveLength);
  const std::vector<Part> board = PartsOf(rest, false);
  // Only '/' divides a path on disk; a backslash there is part of a name.
  const std::vector<Part> disk = PartsOf(found, true);
  std::string path(downloadPath);
  if (board.size() > disk.size()) return path;
  // The two paths are lined up at their ends, because the disk path begins with the folders of the
  // mapping. D:\FILES\UPLOAD against /srv/d/files/upload has 2 parts against 4, so the first 2 are
  // skipped.
  const std::size_t skipped = disk.size() - board.size();
  for (std::size_t i = 0; i < board.size(); ++i) {
    const std::string_view boardPart = rest.substr(board[i].start, board[i].length);
    const std::string_view diskPart = found.substr(disk[skipped + i].start, disk[skipped + i].length);
    // Gives a fresh copy, since earlier parts of `path` may have been replaced already.
    if (!SameIgnoringCase(boardPart, diskPart)) return std::string(downloadPath);
    // Both parts have the same length here, so the offsets of the later parts stay right.
    path.replace(driveLength + board[i].start, boardPart.size(), diskPart);
  }
  return path;
}

std::string Utf8Of(std::string_view cp437) {
  std::string utf8;
  AppendCp437AsUtf8(utf8, cp437, ControlBytes::kAsControls);
  return utf8;
}

// The folder's entry for one part of a board's name, found as the bytes or
// as their UTF-8 form.
std::optional<std::string> FindPart(FolderListings& listings, const std::string& folder,
                                    FolderId id, std::string_view part) {
  if (std::optional<std::string> entry = EntryIgnoringCase(listings, folder, id, part)) {
    return entry;
  }
  const std::string utf8 = Utf8Of(part);
  // Where both forms are the same bytes, a second look-up would only repeat the first.
  if (utf8 == part) return std::nullopt;
  return EntryIgnoringCase(listings, folder, id, utf8);
}

}  // namespace

DownloadFolder FindDownloadFolder(std::string_view downloadPath,
                                  const std::vector<DriveMapping>& drives,
                                  FolderListings& listings) {
  DownloadFolder folder;
  if (downloadPath.empty()) return folder;
  const std::string mapped = MapDrivePath(std::string(downloadPath), drives, listings);
  struct stat info {};
  // MapDrivePath gives a path even when nothing is there, so it is checked here. stat follows
  // links, so a link to a folder counts as one.
  if (stat(mapped.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return folder;
  const std::optional<FolderId> id = IdentifyPath(listings, mapped);
  if (!id) return folder;
  folder.found = true;
  folder.path = mapped;
  folder.id = *id;
  folder.boardPath = WithCaseOnDisk(downloadPath, mapped);
  return folder;
}

std::optional<std::string> FileNameOnDisk(FolderListings& listings, const DownloadFolder& folder,
                                          std::string_view name) {
  // PartsOf would silently drop a separator at either end, so such names are refused first. This
  // also leaves at least one part for the loop.
  if (!folder.found || name.empty() || IsSeparator(name.front()) || IsSeparator(name.back())) {
    return std::nullopt;
  }
  const std::vector<Part> parts = PartsOf(name, false);
  std::string result;
  std::string path = folder.path;
  FolderId id = folder.id;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string_view part = name.substr(parts[i].start, parts[i].length);
    // An empty part between two separators names nothing.
    if (i > 0 && parts[i].start != parts[i - 1].start + parts[i - 1].length + 1) return std::nullopt;
    const std::optional<std::string> entry = FindPart(listings, path, id, part);
    if (!entry) return std::nullopt;
    result.append(*entry);
    // The last entry needs no identity, as nothing is looked up below it.
    if (i + 1 == parts.size()) break;
    result.push_back('/');
    if (path.back() != '/') path.push_back('/');
    path.append(*entry);
    const std::optional<FolderId> next = IdentifyPath(listings, path);
    if (!next) return std::nullopt;
    // `path` and `id` must move down together: the listings are kept by identity but read through
    // the path.
    id = *next;
  }
  return result;
}

}  // namespace velkor
