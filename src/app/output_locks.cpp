/*
 * Takes the lock of each distinct folder before the run writes there. Open descriptors are
 * resolved to device and inode, sorted, and each folder is tried once; a busy one goes to
 * AwaitLock, whose retries draw on one deadline shared by all folders. Locks that are taken move
 * into OutputLocks, which the caller must keep until its last output is in place.
 */
#include "app/output_locks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <thread>
#include <tuple>

#include "app/doubt_text.h"

namespace velkor {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kRetry(100);
// 527040 minutes; LockWaitOf cuts larger settings down to this.
constexpr std::int32_t kLongestWait = 366 * 24 * 60;  // minutes: a year

struct Candidate {
  dev_t device;
  ino_t inode;
  std::size_t index;  // in the folders given
};

std::string Minutes(std::int32_t minutes) {
  return std::to_string(minutes) + (minutes == 1 ? " Minute" : " Minuten");
}

// " (Prozess 1234)", or nothing when the holder is not known.
std::string HolderText(const FolderLock& lock) {
  const pid_t holder = LockHolder(lock);
  return holder > 0 ? " (Prozess " + std::to_string(holder) + ")" : std::string();
}

// Waits for the lock until `deadline`: kTaken once it is held, kBusy when
// the other run still holds it then.
LockTry AwaitLock(FolderLock& lock, const OutputFolder& folder, const LockWait& wait,
                  Clock::time_point& deadline, bool& waited, const RunConsole& console,
                  struct stat& found) {
  const Clock::time_point start = Clock::now();
  // Only the first wait sets the deadline, and later folders get what is left of it. With a limit
  // of 30 minutes and a first folder that is freed after 20, the second is waited for at most 10.
  if (!waited) deadline = start + wait.limit;
  // With a limit of 0, or once the shared time is used up, the folder counts as busy at once, with
  // no progress line and no further try.
  if (start >= deadline) return LockTry::kBusy;
  waited = true;
  console.progress << "Warte auf einen anderen Lauf in " << folder.shownPath << " ...\n"
                   << std::flush;
  bool noticed = false;
  for (;;) {
    const Clock::time_point now = Clock::now();
    if (!noticed && now - start >= wait.notice) {
      noticed = true;
      console.problems << "Warte seit einer Minute auf einen anderen Lauf in " << folder.shownPath
                       << HolderText(lock)
                       << ", hoechstens " << Minutes(wait.minutes) << " ...\n"
                       << std::flush;
    }
    if (now >= deadline) return LockTry::kBusy;
    // The last sleep is cut to the time left, so one more try is made at the deadline: with 40 ms
    // left it sleeps 40 ms, not 100.
    std::this_thread::sleep_for(std::min<Clock::duration>(kRetry, deadline - now));
    const LockTry tried = TryFolderLock(lock, found);
    if (tried != LockTry::kBusy) return tried;
  }
}

}  // namespace

LockWait LockWaitOf(std::int32_t minutes) {
  LockWait wait;
  // The clamp turns a negative setting into 0, which means no wait.
  wait.minutes = std::clamp(minutes, 0, kLongestWait);
  wait.limit = std::chrono::minutes(wait.minutes);
  return wait;
}

std::string LockPath(const std::string& folder) {
  if (folder.empty() || folder == ".") return std::string(kLockName);
  return folder + (folder.back() == '/' ? "" : "/") + std::string(kLockName);
}

std::string ForeignLockText(const struct stat& found) {
  if (S_ISLNK(found.st_mode)) return "ist ein Link";
  if (!S_ISREG(found.st_mode)) return "ist keine gewoehnliche Datei";
  if (found.st_uid != geteuid()) return "gehoert " + UserName(found.st_uid);
  // What is left here is a regular file of the run's own user, so its link count is given, as in
  // "hat 2 Namen".
  return "hat " + std::to_string(found.st_nlink) + " Namen";
}

std::vector<bool> LockOutputFolders(const std::vector<OutputFolder>& folders, const LockWait& wait,
                                    const RunConsole& console, OutputLocks& locks) {
  std::vector<bool> writable(folders.size(), true);
  std::vector<Candidate> candidates;
  for (std::size_t i = 0; i < folders.size(); ++i) {
    struct stat info {};
    // A folder without a usable descriptor never becomes a candidate: it gets no lock and stays
    // writable in the result.
    if (folders[i].fd >= 0 && fstat(folders[i].fd, &info) == 0) {
      candidates.push_back({info.st_dev, info.st_ino, i});
    }
  }
  // Sorting by device and inode puts entries for the same folder side by side; the index as last
  // key makes the order definite and the first one given the one that is locked.
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    return std::tie(a.device, a.inode, a.index) < std::tie(b.device, b.inode, b.index);
  });
  Clock::time_point deadline;
  bool waited = false;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const Candidate& candidate = candidates[i];
    if (i > 0 && candidate.device == candidates[i - 1].device &&
        candidate.inode == candidates[i - 1].inode) {
      // The same folder given twice is not locked again but takes over its neighbour's answer.
      // That answer is final by now, and in a row of three it is passed on from one to the next.
      writable[candidate.index] = writable[candidates[i - 1].index];
      continue;
    }
    const OutputFolder& folder = folders[candidate.index];
    FolderLock lock;
    // A descriptor of our own: the lock file is removed through it at the
    // end, whatever becomes of the output's.
    lock.folder = fcntl(folder.fd, F_DUPFD_CLOEXEC, 0);
    // Without a descriptor for the lock, the folder is left writable and unlocked.
    if (lock.folder < 0) continue;
    struct stat found {};
    LockTry tried = TryFolderLock(lock, found);
    if (tried == LockTry::kBusy) tried = AwaitLock(lock, folder, wait, deadline, waited, console, found);
    switch (tried) {
      // The move keeps the lock beyond this pass of the loop; in the other cases it goes at the
      // end of the pass.
      case LockTry::kTaken: locks.held.push_back(std::move(lock)); break;
      case LockTry::kNoLock: break;
      case LockTry::kBusy:
        writable[candidate.index] = false;
        console.problems << "Err: Ein anderer Lauf" << HolderText(lock) << " schreibt nach "
                         << Minutes(wait.minutes) << " Warten noch in " << folder.shownPath
                         << "; dort wird nichts geschrieben !?!\n";
        break;
      case LockTry::kForeign:
        writable[candidate.index] = false;
        console.problems << "Err: Die Sperrdatei " << LockPath(folder.shownPath) << " "
                         << ForeignLockText(found) << "; in " << folder.shownPath
                         << " wird nichts geschrieben !?!\n";
        break;
    }
  }
  return writable;
}

}  // namespace velkor
