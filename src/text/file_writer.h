#pragma once

#include <string>
#include <string_view>

#include "text/output_file.h"

namespace velkor {

// A file written through one large buffer, its bytes as they are; it
// replaces the file at its path whole or not at all (see OutputFile).
struct FileWriter {
  OutputFile output;
  std::string pending;
};

// False when the file can be neither replaced nor written.
bool CreateFileWriter(FileWriter& writer, const std::string& path);

void WriteBytes(FileWriter& writer, std::string_view bytes);

// Writes what is buffered once it reaches the flush size.
void FlushWhenFull(FileWriter& writer);

// Flushes, closes and puts the file in place; false when any write, the
// close or the replacement failed, and then the old file stays.
bool CloseFileWriter(FileWriter& writer);

// Drops the file unwritten; the old file stays.
void DiscardFileWriter(FileWriter& writer);

}  // namespace velkor
