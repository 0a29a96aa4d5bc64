#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

namespace velkor {

// What a path names, for telling whether two paths are one file: the device
// and inode after following links, or, for a path that does not exist yet,
// its absolute spelling once the folder is resolved.
struct FileIdentity {
  bool exists = false;
  bool isDevice = false;  // a character or block device holds no data to lose
  dev_t device = 0;
  ino_t inode = 0;
  std::string resolvedPath;
};

FileIdentity IdentifyPath(const std::string& path);
FileIdentity IdentifyOpenFile(int fd);
FileIdentity IdentityOf(const struct stat& info);

// True when both name the same file: same device and inode, or, when
// neither exists yet, the same resolved path.
bool IsSameFile(const FileIdentity& a, const FileIdentity& b);

// `path` with every symbolic link along the final name followed, so that
// replacing the result replaces the file the link points to. A dangling
// link gives the path it points to.
std::string FollowLinks(const std::string& path);

}  // namespace velkor
