/*
 * Judges an entry by its folder first; the entry's own owner and link count matter only where
 * others may write and the sticky bit is set.
 */
#include "text/entry_trust.h"

#include <unistd.h>

namespace velkor {

bool IsRunUserOrRoot(uid_t user) { return user == 0 || user == geteuid(); }

EntryDoubt JudgeEntry(const struct stat& folder, const struct stat& entry) {
  if (!IsRunUserOrRoot(folder.st_uid)) return EntryDoubt::kFolderOwner;
  if ((folder.st_mode & (S_IWGRP | S_IWOTH)) == 0) return EntryDoubt::kNone;
  // Mode 0777 gives kFolderAll, 0775 kFolderGroup.
  if ((folder.st_mode & S_ISVTX) == 0) {
    return (folder.st_mode & S_IWOTH) != 0 ? EntryDoubt::kFolderAll : EntryDoubt::kFolderGroup;
  }
  if (!IsRunUserOrRoot(entry.st_uid)) return EntryDoubt::kEntryOwner;
  if (entry.st_nlink > 1) return EntryDoubt::kEntryLinks;
  return EntryDoubt::kNone;
}

}  // namespace velkor
