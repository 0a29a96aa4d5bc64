#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/site/site_manifest.h"

namespace velkor {

// Whose an entry of the site's folder is.
enum class SiteFileOwner {
  kNobody,   // nothing stands there: the program may put a page there
  kProgram,  // a page of the program's, which it replaces whole or removes
  kSysop,    // never written, replaced, followed or removed
};

// The rule for every name the site writes, looked at in the open folder
// `folder` without following a link: a name where nothing stands is free; a
// regular file that the manifest lists (`manifestPages`) is the program's,
// and so is the manifest itself when it is a regular file; everything else
// is the sysop's: a file the manifest does not list, a symbolic link (even
// one the manifest lists), a folder, a FIFO, a device, and a name that
// cannot be looked at.
SiteFileOwner OwnerOfSiteFile(int folder, std::string_view name,
                              const NameSet& manifestPages);

// The first page an area with the page base `base` and `pageCount` pages
// would need that belongs to the sysop (OwnerOfSiteFile); the area then
// takes another base. Nothing when every page is free or the program's.
std::optional<std::string> SysopsPageOfBase(int folder, const std::string& base,
                                            std::uint64_t pageCount,
                                            const NameSet& manifestPages);

// The names only the site may hold that belong to the sysop, in the order
// messages name them: index.html, neu.html, every neu.N.html the folder
// holds (it is listed once), the feed when one is written (`withFeed`), and
// the manifest. The site is not written while there is one.
std::vector<std::string> SysopsFixedNames(int folder, const SiteManifest& manifest, bool withFeed);

// True for a name the site may write in its folder: a page, the manifest,
// a temporary file.
bool IsSiteFileName(std::string_view name);

// What became of a page of an earlier run that this run did not write.
enum class StalePage {
  kGone,         // removed, or nothing there any more
  kNotOurs,      // no longer a regular file: left to the sysop, and no longer listed
  kNotRemoved,   // still there: it stays listed, so that a later run tries again
};

// Removes the page `name` of `folder` when it is still a regular file.
StalePage RemoveStalePage(int folder, const std::string& name);

// True when this process may remove the entry `name` of `folder`, or
// rename another file over it, as far as that shows without trying: the
// folder lets it write and pass, and in a sticky folder the entry or the
// folder is its own, or it is root.
bool MayRemoveEntry(int folder, const std::string& name);

// What RemoveStalePage would do, told without removing (MayRemoveEntry).
StalePage ForeseeStalePage(int folder, const std::string& name);

}  // namespace velkor
