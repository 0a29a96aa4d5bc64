#pragma once

#include <string>
#include <string_view>

#include "text/file_writer.h"
#include "text/input_file.h"

namespace velkor {

// A list being written: every "\n" becomes CR LF, every other byte is kept.
// The list replaces the file at its path whole, or not at all; a failed
// write or close is remembered so the run can report it.
struct TextWriter {
  FileWriter file;
};

// Opens the list for writing; false when it cannot be created. The file at
// the path stays as it is until the list is closed.
bool CreateTextWriter(TextWriter& writer, const std::string& path);

// The same in two steps: the path looked at, with nothing created, then the
// list opened (see PrepareOutputFile and OpenOutputFile).
bool PrepareTextWriter(TextWriter& writer, const std::string& path, const std::string& stagingFolder);
bool OpenTextWriter(TextWriter& writer);

void Write(TextWriter& writer, std::string_view text);

// Flushes, closes and puts the list in place; false when any write, the
// close or the replacement failed, and then the old file stays.
bool CloseTextWriter(TextWriter& writer);

// Drops the list unwritten; the old file stays.
void DiscardTextWriter(TextWriter& writer);

}  // namespace velkor
