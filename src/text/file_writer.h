#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "text/output_file.h"
#include "text/write_behind.h"

namespace velkor {

// A file written through two blocks, its bytes as they are: one is filled
// while the other is written behind, on the writer's thread. It replaces the
// file at its path whole or not at all (see OutputFile), and not at all
// when the run's own file there already holds exactly these bytes
// (KeepPreviousIfSame).
struct FileWriter {
  static constexpr std::size_t kBlockSize = 512 * 1024;

  OutputFile output;
  std::unique_ptr<char[]> blocks[2];
  PendingWrite inFlight[2];
  int current = 0;   // the block being filled
  std::size_t used = 0;

  FileWriter() = default;
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;
  ~FileWriter();  // waits for what is in flight; an open file is discarded
};

// As PrepareOutputFile and OpenOutputFile: the path looked at first, with
// nothing created, then the file opened for writing.
bool PrepareFileWriter(FileWriter& writer, const std::string& path, const std::string& stagingFolder);
bool OpenFileWriter(FileWriter& writer);

// Both in one; false when the file can be neither replaced nor written.
bool CreateFileWriter(FileWriter& writer, const std::string& path);

// A file of an open folder, always through a temporary file there (see
// CreateOutputFileIn).
bool CreateFileWriterIn(FileWriter& writer, int folder, const std::string& name,
                        const std::string& shownPath);

void WriteBytes(FileWriter& writer, std::string_view bytes);

// Room for at least `count` bytes (at most a block) at the end of what is
// buffered; write into it, then `CommitBytes` with how many were written.
char* ReserveBytesAfterSwitch(FileWriter& writer, std::size_t count);
inline char* ReserveBytes(FileWriter& writer, std::size_t count) {
  if (writer.used + count > FileWriter::kBlockSize) return ReserveBytesAfterSwitch(writer, count);
  return writer.blocks[writer.current].get() + writer.used;
}
inline void CommitBytes(FileWriter& writer, std::size_t count) { writer.used += count; }

// True once a write of the file failed; what is still buffered does not
// count yet. Safe while blocks are being written behind.
inline bool WriteFailed(const FileWriter& writer) { return writer.output.failed.load(); }

// Flushes, closes and puts the file in place; false when any write, the
// close or the replacement failed, and then the old file stays.
bool CloseFileWriter(FileWriter& writer);

// Drops the file unwritten; the old file stays.
void DiscardFileWriter(FileWriter& writer);

// Drops the file unwritten, as DiscardFileWriter, and makes the writer take
// every byte from now on and keep none, for an output the run refused after
// looking at it. It counts as failed, so that a header that never ends is
// read no longer once no list keeps it.
void DropFileWriter(FileWriter& writer);

// Gives a closed or discarded writer's blocks back, so that writers done
// with stay small while others work; opening it again makes them anew.
void ReleaseFileWriterBlocks(FileWriter& writer);

}  // namespace velkor
