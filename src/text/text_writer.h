#pragma once

#include <string>
#include <string_view>

#include "text/input_file.h"

namespace velkor {

// A list being written: every "\n" becomes CR LF, every other byte is kept.
// A failed write or close is remembered so the run can report it.
struct TextWriter {
  FileHandle file;
  std::string pending;
  bool failed = false;
};

// Creates (or empties) the file; false when it cannot be created.
bool CreateTextWriter(TextWriter& writer, const std::string& path);

void Write(TextWriter& writer, std::string_view text);

// Flushes and closes; false when any write or the close failed.
bool CloseTextWriter(TextWriter& writer);

}  // namespace velkor
