#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velkor {

// A file or folder by device and inode, whichever path leads to it.
using FolderId = std::pair<dev_t, ino_t>;

// What the drive lookups of a run have found of the board's folders, kept for
// the whole run: each path they try is looked at once, and each folder is
// listed once however many areas lie below it.
struct FolderListings {
  std::map<std::string, std::optional<FolderId>> idOfPath;  // none: nothing there
  std::map<FolderId, std::vector<std::string>> names;       // sorted without regard to case
};

// What is at `path`, as the run first found it.
std::optional<FolderId> IdentifyPath(FolderListings& listings, const std::string& path);

// The paths below `folder` whose last part equals `name` without regard to
// case: the exact name first, the others in the order the folder lists them.
// `id` is what IdentifyPath gave for `folder`; the folder is read on its
// first use.
std::vector<std::string> EntriesIgnoringCase(FolderListings& listings, const std::string& folder,
                                             FolderId id, std::string_view name);

// Lets the listing of the folder `id` go; it is read again when it is
// asked for again.
void ForgetListing(FolderListings& listings, FolderId id);

// The entry of `folder` named `name`: that exact name when the folder holds
// it, else the first that equals it without regard to case, in the order
// the folder lists them; nothing when there is none. Points into the
// listing, which stays for the run.
const std::string* EntryIgnoringCase(FolderListings& listings, const std::string& folder,
                                     FolderId id, std::string_view name);

}  // namespace velkor
