/*
 * Walks an output path one name at a time through open folder descriptors, following symbolic
 * links itself so that each can be judged before it is used. A link's target is spliced into the
 * path text and the walk starts again from the root or the current folder, until a pass ends
 * without a link. The result carries the final text, the way the walk ended and, when the target
 * was reached, an open folder that the caller then owns.
 */
#include "text/output_path.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace velkor {

namespace {

constexpr int kMaxLinkHops = 40;  // as the kernel's own limit on a chain of links

// Where a name stands in the path's text.
struct NamePlace {
  std::size_t start = 0;
  std::size_t end = 0;
};

// Empty names between slashes are dropped: "/a//b" gives the places {1, 2} and {4, 5}.
std::vector<NamePlace> NamesOf(const std::string& text) {
  std::vector<NamePlace> names;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('/', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) names.push_back({start, end});
    start = end + 1;
  }
  return names;
}

// The folder part of a path as far as `end`, "." when there is none.
std::string FolderText(const std::string& text, std::size_t end) {
  while (end > 1 && text[end - 1] == '/') --end;
  // The loop stops at one character, so the root keeps its slash: "/b" cut at 1 gives "/".
  if (end == 0) return ".";
  return text.substr(0, end);
}

// The link's target, or nothing when it cannot be read.
bool ReadLink(int folder, const std::string& name, const struct stat& link, std::string& target) {
  // readlinkat cuts a long target without an error. With a byte to spare, a completely filled
  // buffer shows that the target may be cut, and it is refused.
  std::string buffer(static_cast<std::size_t>(link.st_size > PATH_MAX ? link.st_size : PATH_MAX) + 1,
                     '\0');
  const ssize_t length = readlinkat(folder, name.c_str(), buffer.data(), buffer.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) return false;
  buffer.resize(static_cast<std::size_t>(length));
  target = std::move(buffer);
  return true;
}

// The folder, open for reading when it may be read (for its listing), else
// for the *at calls alone.
int Reopened(int folder) {
  // Opening "." from the descriptor gives the very folder that was walked to, whatever its path
  // names by now.
  const int readable = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (readable < 0) return folder;
  close(folder);
  return readable;
}

// Owns `folder_`, the folder reached so far: Enter swaps it for the next one, and the destructor
// closes it unless Go has handed it out.
class Walk {
 public:
  Walk(const std::string& path, bool wholeAsFolder, bool create)
      : wholeAsFolder_(wholeAsFolder), create_(create) {
    reached_.text = path;
  }
  ~Walk() {
    if (folder_ >= 0) close(folder_);
  }
  Walk(const Walk&) = delete;
  Walk& operator=(const Walk&) = delete;

  ReachedPath Go() {
    for (int hop = 0;; ++hop) {
      // Passes 0 to 40 may run, so a path with 40 links is still reached, while following a 41st
      // ends here.
      if (hop > kMaxLinkHops) return End(PathEnd::kLinkLoop);
      const Step step = Once();
      if (step == Step::kEnded) break;
    }
    ReachedPath reached = std::move(reached_);
    if (reached.end == PathEnd::kReached) {
      reached.folder = Reopened(folder_);
      folder_ = -1;
    }
    return reached;
  }

 private:
  enum class Step { kEnded, kLinkFollowed };

  ReachedPath& End(PathEnd end) {
    reached_.end = end;
    return reached_;
  }

  Step Ended(PathEnd end) {
    End(end);
    return Step::kEnded;
  }

  bool Start() {
    if (folder_ >= 0) close(folder_);
    const std::string& text = reached_.text;
    folder_ = open(!text.empty() && text[0] == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    return folder_ >= 0;
  }

  bool Enter(const std::string& name) {
    // O_NOFOLLOW makes this fail if the name became a link after Once looked at it, so no link is
    // entered unjudged.
    const int next = openat(folder_, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0) return false;
    close(folder_);
    folder_ = next;
    return true;
  }

  // Puts the link's target in place of the names up to the link's end.
  Step Follow(const NamePlace& place, const std::string& name, const struct stat& link) {
    struct stat folder {};
    if (fstat(folder_, &folder) != 0) return Ended(PathEnd::kFolderMissing);
    const std::string& text = reached_.text;
    const EntryDoubt doubt = JudgeEntry(folder, link);
    if (doubt != EntryDoubt::kNone) {
      reached_.doubted = {text.substr(0, place.end), FolderText(text, place.start), link, folder,
                          doubt};
      return Ended(PathEnd::kDoubtedLink);
    }
    std::string target;
    if (!ReadLink(folder_, name, link, target)) return Ended(PathEnd::kFolderMissing);
    // For "a/l/f" with the link "l" at {2, 3}, the target "b/c" gives "a/b/c/f", and the absolute
    // "/x" gives "/x/f".
    const std::string rest = text.substr(place.end);
    reached_.text = (target[0] == '/' ? target : text.substr(0, place.start) + target) + rest;
    return Step::kLinkFollowed;
  }

  Step Once() {
    if (!Start()) return Ended(PathEnd::kFolderMissing);
    const std::string text = reached_.text;
    const std::vector<NamePlace> names = NamesOf(text);
    const bool endsInName = !text.empty() && text.back() != '/';
    reached_.folderPath = wholeAsFolder_ || !endsInName || names.empty()
                              ? FolderText(text, text.size())
                              : FolderText(text, names.back().start);
    for (std::size_t i = 0; i < names.size(); ++i) {
      const NamePlace place = names[i];
      const std::string name = text.substr(place.start, place.end - place.start);
      // The last name is looked at but not entered. With a trailing slash there is none, so "a/b/"
      // enters both folders and ends as kNoName.
      const bool last = i + 1 == names.size() && endsInName && !wholeAsFolder_;
      if (last) return AtLastName(place, name);
      if (name == ".") continue;
      struct stat info {};
      if (fstatat(folder_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        // EEXIST is accepted because another process may have made the folder meanwhile. The
        // second look then fills `info`, so whatever stands there passes the same checks below.
        if (!create_ || errno != ENOENT ||
            (mkdirat(folder_, name.c_str(), 0777) != 0 && errno != EEXIST) ||
            fstatat(folder_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
          return Ended(PathEnd::kFolderMissing);
        }
      }
      if (S_ISLNK(info.st_mode)) return Follow(place, name, info);
      if (!S_ISDIR(info.st_mode) || !Enter(name)) return Ended(PathEnd::kFolderMissing);
    }
    if (!wholeAsFolder_) return Ended(PathEnd::kNoName);
    return Ended(PathEnd::kReached);
  }

  Step AtLastName(const NamePlace& place, const std::string& name) {
    if (name == "." || name == "..") return Ended(PathEnd::kNoName);
    struct stat info {};
    if (fstatat(folder_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
      if (S_ISLNK(info.st_mode)) return Follow(place, name, info);
      reached_.exists = true;
      reached_.entry = info;
    }
    // A name with nothing behind it also counts as reached, which is how a new output gets its
    // folder and name.
    reached_.name = name;
    return Ended(PathEnd::kReached);
  }

  const bool wholeAsFolder_;
  const bool create_;
  int folder_ = -1;
  ReachedPath reached_;
};

}  // namespace

ReachedPath ReachOutputPath(const std::string& path) {
  if (path.empty()) {
    ReachedPath reached;
    reached.end = PathEnd::kNoName;
    return reached;
  }
  return Walk(path, false, false).Go();
}

ReachedPath ReachOutputFolder(const std::string& path, bool create) {
  if (path.empty()) {
    ReachedPath reached;
    reached.end = PathEnd::kNoName;
    return reached;
  }
  return Walk(path, true, create).Go();
}

}  // namespace velkor
