#pragma once

#include <sys/stat.h>

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>

#include "text/folder_access.h"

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
};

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
  std::string stagingFolderPath;
  int temporaryFolder = -1;   // where the temporary or staging file is
  bool ownsTemporaryFolder = false;
  std::string temporaryName;  // empty while there is none
  std::optional<struct stat> previous;  // the file that stood at the path
  bool neverReplace = false;  // the name was free: nothing put there meanwhile is replaced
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
// kernel file system). `stagingFolder` takes the staging file of a list
// whose own folder takes none; it must take a new file then. The check of a
// configuration asks this too, so that it foresees what the run meets.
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

// Writes every byte or marks the file failed; after a failure, writes nothing.
void WriteOutput(OutputFile& file, const char* bytes, std::size_t count);

// Closes the file and puts it in place: renamed with the old file's mode,
// owner and group (or 0666 less the umask for a new one), or copied over
// the old file from the staging file. False, and the old file left
// untouched, when any write, the close or the rename failed.
bool CommitOutputFile(OutputFile& file);

// Closes the file and removes the temporary file; the old file stays.
void DiscardOutputFile(OutputFile& file);

// Gives the open file `fd` the mode, owner and group of `previous`, where
// the process may, or 0666 less the umask when there was none.
void TakeModeAndOwner(int fd, const std::optional<struct stat>& previous);

}  // namespace velkor
