#include "output/site/site_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "output/site/page_names.h"
#include "output/site/site_manifest.h"
#include "text/temporary_files.h"

namespace velkor {

SiteFileOwner OwnerOfSiteFile(int folder, std::string_view name,
                              const std::unordered_set<std::string>& manifestPages) {
  const std::string entry(name);
  struct stat info {};
  if (fstatat(folder, entry.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT ? SiteFileOwner::kNobody : SiteFileOwner::kSysop;
  }
  if (!S_ISREG(info.st_mode)) return SiteFileOwner::kSysop;
  if (name == kManifestName || manifestPages.count(entry) != 0) return SiteFileOwner::kProgram;
  return SiteFileOwner::kSysop;
}

std::optional<std::string> SysopsPageOfBase(int folder, const std::string& base,
                                            std::uint64_t pageCount,
                                            const std::unordered_set<std::string>& manifestPages) {
  for (std::uint64_t page = 1; page <= pageCount; ++page) {
    std::string name = AreaPageName(base, page);
    if (OwnerOfSiteFile(folder, name, manifestPages) == SiteFileOwner::kSysop) return name;
  }
  return std::nullopt;
}

bool IsSiteFileName(std::string_view name) {
  return IsPageName(name) || name == kManifestName || IsTemporaryName(name);
}

StalePage RemoveStalePage(int folder, const std::string& name) {
  struct stat info {};
  if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT ? StalePage::kGone : StalePage::kNotRemoved;
  }
  if (!S_ISREG(info.st_mode)) return StalePage::kNotOurs;
  if (unlinkat(folder, name.c_str(), 0) == 0 || errno == ENOENT) return StalePage::kGone;
  return StalePage::kNotRemoved;
}

bool MayRemoveEntry(int folder, const std::string& name) {
  struct stat info {};
  struct stat folderInfo {};
  if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
      fstat(folder, &folderInfo) != 0) {
    return false;
  }
  // Removing or replacing a name takes writing and passing through its folder.
  if (faccessat(folder, ".", W_OK | X_OK, AT_EACCESS) != 0) return false;
  const uid_t self = geteuid();
  const bool sticky = (folderInfo.st_mode & S_ISVTX) != 0;
  return !sticky || self == 0 || info.st_uid == self || folderInfo.st_uid == self;
}

StalePage ForeseeStalePage(int folder, const std::string& name) {
  struct stat info {};
  if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT ? StalePage::kGone : StalePage::kNotRemoved;
  }
  if (!S_ISREG(info.st_mode)) return StalePage::kNotOurs;
  return MayRemoveEntry(folder, name) ? StalePage::kGone : StalePage::kNotRemoved;
}

}  // namespace velkor
