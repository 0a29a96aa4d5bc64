#pragma once

#include <functional>
#include <string>

namespace velkor {

// The header or footer file at `path` as a <pre> block, appended to `block`
// piece by piece, `flush` called after each piece so that memory stays flat;
// nothing for a file that is no regular file, cannot be read or is empty.
// The text is read as the lists read it (up to a Ctrl-Z); it is taken as
// UTF-8 when it is valid UTF-8 with a character beyond ASCII, as a text
// saved by a modern editor is, else as code page 437. ANSI colour sequences
// are left out: a page shows no colour of a terminal.
void AppendTextFileBlock(std::string& block, const std::string& path,
                         const std::function<void()>& flush);

}  // namespace velkor
