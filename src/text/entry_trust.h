#pragma once

#include <sys/stat.h>
#include <sys/types.h>

namespace velkor {

// Why a user other than the run's own user and root may have put an entry
// (a link or a file) where it stands.
enum class EntryDoubt {
  kNone,          // only the run's user or root can have put it there
  kFolderOwner,   // its folder belongs to another user, who may change anything in it
  kFolderGroup,   // the folder's group may write in it (or an access list lets others)
  kFolderAll,     // every user may write in the folder, and it is not sticky
  kEntryOwner,    // a sticky folder others may write in: the entry is another user's
  kEntryLinks,    // a sticky folder others may write in: the entry has another name as well
};

// True for the user the run runs as and for root.
bool IsRunUserOrRoot(uid_t user);

// The rule for following a link and for writing a file in place: an entry
// is the run's own when only the run's user or root can have put it there.
// That holds for anything in a folder that belongs to one of them and that
// neither its group nor all users may write. In a sticky folder that others
// may write, where nobody may remove or rename another user's entry, it holds
// for an entry that belongs to one of them and has no other name (a second
// name may have been made by anyone). `folder` and `entry` are as lstat
// gives them.
EntryDoubt JudgeEntry(const struct stat& folder, const struct stat& entry);

}  // namespace velkor
