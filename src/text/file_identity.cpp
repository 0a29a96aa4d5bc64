/*
 * Decides whether paths or open descriptors name one file. An existing file is known by device and
 * inode; for a path that stat cannot reach, FollowLinks follows the final name and
 * ResolvedSpelling then resolves its folder. IsSameFile compares whichever of the two both sides
 * have.
 */
#include "text/file_identity.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace velkor {

namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinkHops = 40;  // as the kernel's own limit on a chain of links

// realpath fails on a missing name, so only the folder goes through it and the last name is put
// back: with /a a link to /b, /a/x gives /b/x.
std::string ResolvedSpelling(const std::string& path) {
  std::error_code error;
  fs::path absolute = fs::absolute(fs::path(path), error);
  if (error) return path;
  const fs::path folder = absolute.parent_path();
  std::unique_ptr<char, decltype(&std::free)> real(realpath(folder.c_str(), nullptr), &std::free);
  if (real) return (fs::path(real.get()) / absolute.filename()).lexically_normal().string();
  return absolute.lexically_normal().string();
}

}  // namespace

FileIdentity IdentityOf(const struct stat& info) {
  FileIdentity identity;
  identity.exists = true;
  identity.isDevice = S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode);
  identity.device = info.st_dev;
  identity.inode = info.st_ino;
  return identity;
}

FileIdentity IdentifyPath(const std::string& path) {
  struct stat info {};
  if (!path.empty() && stat(path.c_str(), &info) == 0) return IdentityOf(info);
  FileIdentity identity;
  identity.resolvedPath = path.empty() ? std::string() : ResolvedSpelling(FollowLinks(path));
  return identity;
}

FileIdentity IdentifyOpenFile(int fd) {
  struct stat info {};
  if (fd >= 0 && fstat(fd, &info) == 0) return IdentityOf(info);
  // With exists false and no resolvedPath, this matches nothing in IsSameFile, not even itself.
  return FileIdentity{};
}

bool IsSameFile(const FileIdentity& a, const FileIdentity& b) {
  if (a.exists != b.exists) return false;
  if (a.exists) return a.device == b.device && a.inode == b.inode;
  return !a.resolvedPath.empty() && a.resolvedPath == b.resolvedPath;
}

std::string FollowLinks(const std::string& path) {
  fs::path current(path);
  // Links that form a loop end here after 40 hops, with the path reached by then.
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info {};
    if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
    std::error_code error;
    const fs::path target = fs::read_symlink(current, error);
    if (error) break;
    // A relative target counts from the link's own folder: /d/l pointing to x gives /d/x.
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  return current.string();
}

}  // namespace velkor
