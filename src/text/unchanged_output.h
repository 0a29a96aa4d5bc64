#pragma once

#include <cstddef>

#include "text/output_file.h"

namespace velkor {

// The comparison of an output's new bytes with its old file (see
// KeepPreviousIfSame), for OutputFile's own use.

// Opens the old file for the comparison when it is still the file that was
// looked at; false, and nothing open, when it is not or cannot be read.
bool StartComparing(OutputFile& file);

// How many of the `count` bytes, from the start, equal the old file's bytes
// at `sameLength`; those are added to `sameLength`. Stops short at the
// first block that differs or ends the old file early.
std::size_t SamePrefix(OutputFile& file, const char* bytes, std::size_t count);

// True when the old file ends where the equal bytes do and has not changed
// since the comparison began: every byte of it was found equal.
bool PreviousEndsHere(OutputFile& file);

// Copies the equal part into the file being written, from the old file,
// which must not have changed meanwhile; false when it could not be copied
// whole or the old file changed.
bool CopySamePrefix(OutputFile& file);

// Closes the old file; the comparison is over.
void StopComparing(OutputFile& file);

}  // namespace velkor
