/*
 * Tells from a fresh look at the folder, and from the page names the manifest lists, whose each
 * entry is and what may be done with it. OwnerOfSiteFile gives the verdict on one name, and
 * SysopsPageOfBase and SysopsFixedNames ask it for each name they put together. Stale pages go
 * another way: their type is looked at again, then they are removed or the removal is foretold. No
 * state is kept between calls.
 */
#include "output/site/site_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "output/site/page_names.h"
#include "output/site/site_manifest.h"
#include "text/temporary_files.h"

namespace velkor {

SiteFileOwner OwnerOfSiteFile(int folder, std::string_view name,
                              const NameSet& manifestPages) {
  const std::string entry(name);
  struct stat info {};
  // Only ENOENT makes a name free. Another error, such as EACCES, leaves open what stands there,
  // so the name counts as taken.
  if (fstatat(folder, entry.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT ? SiteFileOwner::kNobody : SiteFileOwner::kSysop;
  }
  if (!S_ISREG(info.st_mode)) return SiteFileOwner::kSysop;
  if (name == kManifestName || manifestPages.Contains(entry)) return SiteFileOwner::kProgram;
  return SiteFileOwner::kSysop;
}

std::optional<std::string> SysopsPageOfBase(int folder, const std::string& base,
                                            std::uint64_t pageCount,
                                            const NameSet& manifestPages) {
  // Pages count from 1, so a `pageCount` of 0 looks at nothing and finds no conflict.
  for (std::uint64_t page = 1; page <= pageCount; ++page) {
    std::string name = AreaPageName(base, page);
    if (OwnerOfSiteFile(folder, name, manifestPages) == SiteFileOwner::kSysop) return name;
  }
  return std::nullopt;
}

namespace {

// The later new-files pages in the folder, by their number; none when the
// folder may not be listed.
std::vector<std::string> LaterNewFilesPages(int folder) {
  std::vector<std::string> names;
  // fdopendir takes over its descriptor and closedir closes it, so "." is opened anew and the
  // caller's `folder` stays open.
  const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return names;
  DIR* entries = fdopendir(listing);
  if (entries == nullptr) {
    close(listing);
    return names;
  }
  while (const dirent* entry = readdir(entries)) {
    if (IsLaterNewFilesPageName(entry->d_name)) names.emplace_back(entry->d_name);
  }
  closedir(entries);
  // Shorter names first gives the order of the numbers: neu.9.html comes before neu.10.html, which
  // a plain comparison would turn round.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  return names;
}

}  // namespace

std::vector<std::string> SysopsFixedNames(int folder, const SiteManifest& manifest, bool withFeed) {
  std::vector<std::string> names = {std::string(kIndexPageName), std::string(kNewFilesPageName)};
  for (std::string& name : LaterNewFilesPages(folder)) names.push_back(std::move(name));
  if (withFeed) names.emplace_back(kFeedName);
  std::vector<std::string> sysops;
  for (std::string& name : names) {
    if (OwnerOfSiteFile(folder, name, manifest.pages) == SiteFileOwner::kSysop) {
      sysops.push_back(std::move(name));
    }
  }
  // ReadManifest has already settled whose the manifest is, so it is not looked at again here.
  if (manifest.sysops) sysops.emplace_back(kManifestName);
  return sysops;
}

bool IsSiteFileName(std::string_view name) {
  return IsPageName(name) || name == kManifestName || name == kNightRecordName ||
         IsTemporaryName(name);
}

StalePage RemoveStalePage(int folder, const std::string& name) {
  struct stat info {};
  if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT ? StalePage::kGone : StalePage::kNotRemoved;
  }
  if (!S_ISREG(info.st_mode)) return StalePage::kNotOurs;
  // An entry that vanished after the look above is as good as removed.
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
  // The effective user counts, as in the faccessat check above.
  const uid_t self = geteuid();
  const bool sticky = (folderInfo.st_mode & S_ISVTX) != 0;
  // In a sticky folder of user 0, a process of user 1000 may remove an entry of user 1000 but not
  // one of user 1001.
  return !sticky || self == 0 || info.st_uid == self || folderInfo.st_uid == self;
}

// Keeps the same order of checks as RemoveStalePage, so both must change together; kGone here also
// stands for a page that could be removed.
StalePage ForeseeStalePage(int folder, const std::string& name) {
  struct stat info {};
  if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT ? StalePage::kGone : StalePage::kNotRemoved;
  }
  if (!S_ISREG(info.st_mode)) return StalePage::kNotOurs;
  return MayRemoveEntry(folder, name) ? StalePage::kGone : StalePage::kNotRemoved;
}

}  // namespace velkor
