#pragma once

#include <sys/stat.h>

#include <string>

#include "text/entry_trust.h"

namespace velkor {

// A link or file on an output's path that the run does not follow or write
// into, because someone else may have put it there (JudgeEntry).
struct DoubtedEntry {
  std::string path;        // as reached, for messages
  std::string folderPath;  // the folder that holds it
  struct stat entry {};
  struct stat folder {};
  EntryDoubt doubt = EntryDoubt::kNone;
};

// How a walk along an output's path ended.
enum class PathEnd {
  kReached,        // the folder that holds the last name is open
  kNoName,         // the path ends in "/", "." or ".." (or is empty)
  kLinkLoop,       // its links never end
  kFolderMissing,  // a folder on the way is missing, is no folder or may not be passed
  kDoubtedLink,    // a link on the way may have been put there by someone else
};

// Where an output's path leads. The path is walked one name at a time from
// the current folder or from "/", never through a link without judging it
// first: each link met, on the way or at the end, is followed only when it
// is the run's own (JudgeEntry on the link and the folder holding it).
struct ReachedPath {
  PathEnd end = PathEnd::kNoName;
  int folder = -1;         // kReached: the folder that holds `name` (the caller closes it)
  std::string text;        // the path with each link followed put in its place
  std::string folderPath;  // the folder part of `text`, "." when it has none
  std::string name;        // kReached: the last name, which is no link
  bool exists = false;     // kReached: something stands at `name`
  struct stat entry {};    // what stands there, as lstat gives it
  DoubtedEntry doubted;    // kDoubtedLink
};

ReachedPath ReachOutputPath(const std::string& path);

// The same for a folder, the whole path taken as a folder and opened (its
// last link judged like any other); with `create`, missing folders are made
// on the way (mode 0777 less the umask). -1 in `folder` when it is not
// reached, `end` says why (kReached with no folder: the path is no folder).
ReachedPath ReachOutputFolder(const std::string& path, bool create);

}  // namespace velkor
