#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace velkor {

inline constexpr std::string_view kIndexPageName = "index.html";
inline constexpr std::string_view kNewFilesPageName = "neu.html";
// The new-files pages after the first are "neu.2.html", "neu.3.html" ...
inline constexpr std::string_view kNewFilesBase = "neu";
// The Atom feed of the newest files; a page to the manifest.
inline constexpr std::string_view kFeedName = "neu.atom";

// The most files a page of an area or of the new files lists.
inline constexpr std::uint64_t kFilesPerPage = 1000;

// The pages that `files` files need: at least one.
inline std::uint64_t PageCountFor(std::uint64_t files) {
  return files == 0 ? 1 : (files - 1) / kFilesPerPage + 1;
}

// The longest page base in bytes, so that "BASE-N.M.html" stays a file name
// every file system takes.
inline constexpr std::size_t kMaxPageBaseBytes = 100;

// An area name as a page base: UTF-8, ASCII letters lowered, letters, digits,
// '-' and '_' kept, every other character '_'; "area" for an empty name.
// Cut at a whole character to kMaxPageBaseBytes.
std::string PageBase(std::string_view cp437Name);

// The bases given out so far in a run. "index", "neu", "alle" and "suche"
// are the site's own pages and never an area's.
struct PageBases {
  std::set<std::string> taken = {"index", "neu", "alle", "suche"};
  std::map<std::string, std::uint64_t> nextSuffix;
};

// The base of the next area in area-file order: its PageBase, or, when that
// was given out before, the first of PageBase-2, PageBase-3 ... still free.
// A base for which `heldElsewhere` says true (its pages' names belong to the
// sysop) is passed over like one given out before.
std::string ClaimPageBase(PageBases& bases, std::string_view cp437Name);
std::string ClaimPageBase(PageBases& bases, std::string_view cp437Name,
                          const std::function<bool(const std::string& base)>& heldElsewhere);

// "BASE.html" for an area's first page, "BASE.N.html" for page N.
std::string AreaPageName(std::string_view base, std::uint64_t pageNumber);

// True for a name this program could have written as a page (the feed and
// the search's files count as one); the only names a run ever removes from
// the site's folder.
bool IsPageName(std::string_view name);

// True for "neu.N.html" with N from 2 up: a later page of the new files.
bool IsLaterNewFilesPageName(std::string_view name);

// True for "alle.html" and "alle.N.html" with N from 2 up: a page of the
// index of every file by name.
bool IsNameIndexPageName(std::string_view name);

}  // namespace velkor
