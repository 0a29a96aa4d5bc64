#pragma once

#include <cstddef>
#include <memory>

#include "text/output_file.h"

namespace velkor {

// Writes blocks to their files on a thread of its own, so that the run goes
// on formatting the next block while the last one is written. Blocks are
// written in the order they were handed over; a failed write marks its file
// failed, as a write on the calling thread would.
struct WriteJob;

// A block handed over: its bytes must stay untouched until it is done.
struct PendingWrite {
  std::shared_ptr<WriteJob> job;
};

PendingWrite WriteBehind(OutputFile& file, const char* bytes, std::size_t count);

// Waits until the block is written; afterwards its bytes may be reused and
// the file's failed flag is up to date. Nothing to wait for is fine.
void AwaitWrite(PendingWrite& pending);

}  // namespace velkor
