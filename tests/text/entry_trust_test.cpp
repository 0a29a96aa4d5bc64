/*
 * Checks JudgeEntry's verdict on made-up stat records, without touching the disk, so that owners
 * and modes can be tried that a plain user could not create.
 */
#include "text/entry_trust.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace velkor {
namespace {

struct stat Entry(uid_t owner, nlink_t links, mode_t mode = S_IFLNK | 0777) {
  struct stat info {};
  info.st_uid = owner;
  info.st_nlink = links;
  info.st_mode = mode;
  return info;
}

TEST(EntryTrust, OnlyTheRunsUserAndRootCanHavePutIt) {
  const uid_t self = geteuid();
  // Must differ from the user running the tests, even when that user is 4242, and is never root.
  const uid_t other = self == 4242 ? 4343 : 4242;
  struct Case {
    std::string name;
    uid_t folderOwner;
    mode_t folderMode;
    uid_t entryOwner;
    nlink_t links;
    EntryDoubt doubt;
  };
  // Where only the folder's owner can write, the entry's owner and link count do not matter. Where
  // others can write too, the sticky bit lets the entry decide: it must belong to the run's user
  // or root and have one name. A foreign folder owner is reported before anything else, and
  // writing by all before writing by the group.
  const std::vector<Case> cases = {
      {"own folder", self, 0755, other, 1, EntryDoubt::kNone},
      {"root's folder", 0, 0755, other, 3, EntryDoubt::kNone},
      {"closed folder", self, 0500, self, 1, EntryDoubt::kNone},
      {"another user's folder", other, 0755, self, 1, EntryDoubt::kFolderOwner},
      {"another user's sticky folder", other, 01777, self, 1, EntryDoubt::kFolderOwner},
      {"group may write", self, 0775, self, 1, EntryDoubt::kFolderGroup},
      {"group of root's folder may write", 0, 0770, 0, 1, EntryDoubt::kFolderGroup},
      {"all may write", 0, 0757, 0, 1, EntryDoubt::kFolderAll},
      {"all and the group may write", 0, 0777, 0, 1, EntryDoubt::kFolderAll},
      {"sticky, own entry", 0, 01777, self, 1, EntryDoubt::kNone},
      {"sticky, root's entry", self, 01777, 0, 1, EntryDoubt::kNone},
      {"sticky, group only", 0, 01770, self, 1, EntryDoubt::kNone},
      {"sticky, another user's entry", 0, 01777, other, 1, EntryDoubt::kEntryOwner},
      {"sticky, a second name", 0, 01777, self, 2, EntryDoubt::kEntryLinks},
  };
  for (const Case& c : cases) {
    // The folder's own link count of 2 must not be taken for a second name of the entry.
    const struct stat folder = Entry(c.folderOwner, 2, S_IFDIR | c.folderMode);
    EXPECT_EQ(JudgeEntry(folder, Entry(c.entryOwner, c.links)), c.doubt) << c.name;
  }
}

}  // namespace
}  // namespace velkor
