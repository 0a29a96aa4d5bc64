#pragma once

#include <sys/types.h>

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velkor {

// A file or folder by device and inode, whichever path leads to it.
using FolderId = std::pair<dev_t, ino_t>;

// What the run knows of one folder's names.
struct FolderNames {
  // False when the names are looked up one by one: in a folder that may be
  // entered but not listed, or in one that was listed once and let go.
  bool listed = true;
  // Listed: every name, sorted without regard to case. Looked up one by
  // one: only the names that a look-up in upper or lower case cannot find
  // (mixed case, or two names that differ only in case), in the same order.
  std::vector<std::string> names;
};

// What the drive lookups of a run have found of the board's folders, kept for
// the whole run: each path they try is looked at once, and each folder is
// listed at most once however many areas lie in or below it.
struct FolderListings {
  std::map<std::string, std::optional<FolderId>> idOfPath;  // none: nothing there
  std::map<FolderId, FolderNames> folders;
  std::size_t largestListing = 0;  // names in the largest folder listed so far
  std::size_t namesKept = 0;       // names kept of folders that were let go
};

// What is at `path`, as the run first found it.
std::optional<FolderId> IdentifyPath(FolderListings& listings, const std::string& path);

// The paths below `folder` whose last part equals `name` without regard to
// case: the exact name first, the others in the order the folder lists them.
// `id` is what IdentifyPath gave for `folder`; the folder is read on its
// first use.
std::vector<std::string> EntriesIgnoringCase(FolderListings& listings, const std::string& folder,
                                             FolderId id, std::string_view name);

// Lets the names of the folder `id` go but for those that a look-up one by
// one cannot find; later look-ups there go name by name. When the names kept
// of all folders let go would outgrow the largest listing, the folder is
// forgotten whole and read again when it is asked for again, so that memory
// stays bounded by the largest folder.
void ForgetListing(FolderListings& listings, FolderId id);

// The entry of `folder` named `name`: that exact name when the folder holds
// it, else the first that equals it without regard to case, in the order
// the folder lists them; nothing when there is none.
std::optional<std::string> EntryIgnoringCase(FolderListings& listings, const std::string& folder,
                                             FolderId id, std::string_view name);

}  // namespace velkor
