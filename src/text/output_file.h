#pragma once

#include <sys/stat.h>

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>

#include "text/folder_access.h"
#include "text/output_path.h"

namespace velkor {

// How an output reaches its path.
enum class OutputWay {
  // The bytes go to a new temporary file beside the file, which is renamed
  // over the path only once every byte was written and the file closed
  // without error. Until then readers see the old file.
  kReplace,
  // A regular file with several hard links (so every link sees the new
  // text), or one whose folder takes no new file while the file itself may
  // be written: the bytes go to a staging file (beside it when the folder
  // takes one, else in the staging folder) and are copied into the file
  // only once the staging file is whole.
  kStageThenCopy,
  // A path that is not a regular file (a device, a FIFO) gets the bytes as
  // they come.
  kStream,
};

// Why PrepareOutputFile takes a path for no output.
enum class OutputRefusal {
  kNone,
  kNoPath,             // the path is empty or names no file
  kLinkLoop,           // its symbolic links never end
  kFolder,             // a folder stands there
  kNotWritable,        // the file or device there may not be written
  kFolderMissing,      // its folder is missing or is no folder
  kFolderTakesNoFile,  // nothing stands there, and its folder takes no new file
  kNoStagingRoom,      // written in place, but neither its folder nor the staging folder takes a file
  // Someone other than the run's user and root may have put it there
  // (JudgeEntry): the run neither follows nor writes into it. The output is
  // left alone; the others are still written.
  kDoubtedLink,        // a link on the way to the file, or at its path
  kDoubtedFile,        // the file (or device, FIFO) that would be written in place
};

// True for the refusals that leave one output alone and let the run go on.
inline bool IsDoubtRefusal(OutputRefusal refusal) {
  return refusal == OutputRefusal::kDoubtedLink || refusal == OutputRefusal::kDoubtedFile;
}

// A file the run writes: the old file stays as it was unless every byte of
// the new one could be written.
struct OutputFile {
  int fd = -1;             // where the bytes go
  std::string path;        // as configured, for messages
  OutputWay way = OutputWay::kReplace;
  std::string targetPath;  // `path` after its links
  std::string folderPath;  // the target's folder, "." for the current one
  std::string name;        // the target's name in that folder
  int folder = -1;         // the target's folder, open
  bool ownsFolder = false;
  bool folderTakesNewFiles = false;
  FolderState folderState = FolderState::kMissing;  // of the target's folder
  OutputRefusal refusal = OutputRefusal::kNone;     // why PrepareOutputFile said false
  DoubtedEntry doubted;     // with kDoubtedLink and kDoubtedFile
  bool mayWriteInPlace = false;  // what stands at the path is the run's own (JudgeEntry)
  std::string stagingFolderPath;
  int temporaryFolder = -1;   // where the temporary or staging file is
  bool ownsTemporaryFolder = false;
  std::string temporaryName;  // empty while there is none
  std::optional<struct stat> previous;  // the file that stood at the path
  bool previousIsOwn = false;  // one name, and the run's user's or root's: its mode is kept
  bool neverReplace = false;  // the name was free: nothing put there meanwhile is replaced
  // While the bytes so far equal the old file's (KeepPreviousIfSame): the
  // old file, open for reading, as it was when the comparison began, and
  // how many bytes of it were found equal. Nothing went to `fd` yet.
  int previousFd = -1;
  struct stat previousAtStart {};
  off_t sameLength = 0;
  bool kept = false;  // the commit left the old file, whose bytes were the new ones
  // What stood at the path right after the commit, when it was the file the
  // commit put there or left (kReplace); the night's record keeps it.
  std::optional<struct stat> placed;
  std::atomic<bool> failed = false;  // set by the writer's thread too

  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();  // a file neither committed nor discarded is discarded
};

// Looks at the path and decides how it is written, creating nothing; false,
// with the reason in `refusal`, when it can be neither replaced nor written
// (a folder, a file or device that may not be written, a missing folder, a
// new file in a folder that takes none, such as one on a read-only or a
// kernel file system), or when a link on the way or what would be written
// in place may have been put there by another user than the run's and root
// (ReachOutputPath, JudgeEntry). `stagingFolder` takes the staging file of
// a list whose own folder takes none; it must take a new file then. The
// check of a configuration asks this too, so that it foresees what the run
// meets.
bool PrepareOutputFile(OutputFile& file, const std::string& path, const std::string& stagingFolder);

// Removes the leftovers of earlier runs for this name in its folder, then
// makes the temporary or staging file, or opens the stream; false when that
// is not possible. Nothing at the path changes yet.
bool OpenOutputFile(OutputFile& file);

// Both in one, with staging files in /tmp.
bool CreateOutputFile(OutputFile& file, const std::string& path);

// A file `name` in the open folder `folder`, which must stay open until the
// file is committed or discarded: always through a temporary file in that
// folder, never in place. What stands at `name` must be missing or a
// regular file; a name that was missing replaces nothing that appears there
// meanwhile. False when the folder takes no new file.
bool CreateOutputFileIn(OutputFile& file, int folder, const std::string& name,
                        const std::string& shownPath);

// From now on the bytes written are compared with those of the file that
// stands at the path, when it is the run's own (IsOwnFile) or one written in
// place: nothing goes to the temporary or staging file until a byte
// differs, and then the equal part is copied from the old file first. When
// no byte differs and the old file is no longer, the commit leaves it
// untouched (its inode, modification time and mode) and sets `kept`. The
// temporary file is made all the same, so that every failure shows where it
// did before. Call it after opening, before the first write.
void KeepPreviousIfSame(OutputFile& file);

// Writes every byte or marks the file failed; after a failure, writes nothing.
void WriteOutput(OutputFile& file, const char* bytes, std::size_t count);

// Closes the file and puts it in place (or leaves the old one, see
// KeepPreviousIfSame): renamed with the old file's mode,
// owner and group when the old file was the run's own (one name, the run's
// user's or root's), else with 0666 less the umask as a new file; or copied
// over the old file from the staging file. False, and the old file left
// untouched, when any write, the close or the rename failed.
bool CommitOutputFile(OutputFile& file);

// Closes the file and removes the temporary file; the old file stays.
void DiscardOutputFile(OutputFile& file);

// True when the mode, owner and group of the file `info` may pass to the
// file that replaces it: a regular file with one name that belongs to the
// run's user or root. Never those of a file that has a name elsewhere or
// belongs to someone else, which anyone may have set.
bool IsOwnFile(const struct stat& info);

// Gives the open file `fd` the mode, owner and group of `own`, where the
// process may, or 0666 less the umask when there is none.
void TakeModeAndOwner(int fd, const std::optional<struct stat>& own);

}  // namespace velkor
