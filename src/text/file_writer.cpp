/*
 * Buffers a file's bytes in two blocks that take turns: WriteBytes fills the current one, and
 * SwitchBlocks hands it to WriteBehind and moves to the other. A writer must be opened or created
 * before bytes go in, as that allocates the block. Closing, discarding and releasing wait for both
 * blocks first, since a pending write still uses their memory.
 */
#include "text/file_writer.h"

#include <algorithm>
#include <cstring>

namespace velkor {

namespace {

// Allocated when first needed: a small page never needs its second block.
void ReadyBlock(FileWriter& writer) {
  if (!writer.blocks[writer.current]) {
    writer.blocks[writer.current].reset(new char[FileWriter::kBlockSize]);
  }
}

// Hands the filled block to the writer's thread and goes on with the other
// one, once the writer is done with it.
void SwitchBlocks(FileWriter& writer) {
  if (writer.used > 0) {
    writer.inFlight[writer.current] =
        WriteBehind(writer.output, writer.blocks[writer.current].get(), writer.used);
  }
  writer.current = 1 - writer.current;
  writer.used = 0;
  // With both blocks in flight the caller stalls here, which keeps the buffers at two blocks, 1
  // MiB.
  AwaitWrite(writer.inFlight[writer.current]);
  ReadyBlock(writer);
}

void AwaitBoth(FileWriter& writer) {
  AwaitWrite(writer.inFlight[0]);
  AwaitWrite(writer.inFlight[1]);
}

}  // namespace

// The body runs before the members are destroyed, so the blocks outlive their pending writes.
FileWriter::~FileWriter() { AwaitBoth(*this); }

bool PrepareFileWriter(FileWriter& writer, const std::string& path, const std::string& stagingFolder) {
  AwaitBoth(writer);
  writer.used = 0;
  return PrepareOutputFile(writer.output, path, stagingFolder);
}

bool OpenFileWriter(FileWriter& writer) {
  if (!OpenOutputFile(writer.output)) return false;
  KeepPreviousIfSame(writer.output);
  ReadyBlock(writer);
  return true;
}

bool CreateFileWriter(FileWriter& writer, const std::string& path) {
  AwaitBoth(writer);
  writer.used = 0;
  if (!CreateOutputFile(writer.output, path)) return false;
  KeepPreviousIfSame(writer.output);
  ReadyBlock(writer);
  return true;
}

bool CreateFileWriterIn(FileWriter& writer, int folder, const std::string& name,
                        const std::string& shownPath) {
  AwaitBoth(writer);
  writer.used = 0;
  if (!CreateOutputFileIn(writer.output, folder, name, shownPath)) return false;
  KeepPreviousIfSame(writer.output);
  ReadyBlock(writer);
  return true;
}

// The count needs no look: a fresh block has room for any count up to kBlockSize. The old block
// goes out short, its tail unused.
char* ReserveBytesAfterSwitch(FileWriter& writer, std::size_t) {
  SwitchBlocks(writer);
  return writer.blocks[writer.current].get();
}

void WriteBytes(FileWriter& writer, std::string_view bytes) {
  while (!bytes.empty()) {
    // A full block is switched only when more bytes come: 600 KiB into an empty writer fills 512
    // KiB, switches and leaves 88 KiB buffered.
    if (writer.used == FileWriter::kBlockSize) SwitchBlocks(writer);
    const std::size_t take = std::min(bytes.size(), FileWriter::kBlockSize - writer.used);
    std::memcpy(writer.blocks[writer.current].get() + writer.used, bytes.data(), take);
    writer.used += take;
    bytes.remove_prefix(take);
  }
}

bool CloseFileWriter(FileWriter& writer) {
  if (writer.output.fd < 0) {
    AwaitBoth(writer);
    return !writer.output.failed;
  }
  // The last block follows the one in flight.
  AwaitBoth(writer);
  if (writer.used > 0) {
    WriteOutput(writer.output, writer.blocks[writer.current].get(), writer.used);
  }
  writer.used = 0;
  return CommitOutputFile(writer.output);
}

void DiscardFileWriter(FileWriter& writer) {
  AwaitBoth(writer);
  writer.used = 0;
  DiscardOutputFile(writer.output);
}

void DropFileWriter(FileWriter& writer) {
  DiscardFileWriter(writer);
  writer.output.failed = true;
  // WriteBytes goes on copying after a drop, so a block must be there.
  ReadyBlock(writer);
}

void ReleaseFileWriterBlocks(FileWriter& writer) {
  AwaitBoth(writer);
  writer.used = 0;
  // Opening again allocates only the current block, so no bytes may be added before that.
  writer.current = 0;
  writer.blocks[0].reset();
  writer.blocks[1].reset();
}

}  // namespace velkor
