/*
 * Writes text with its line ends turned into CR LF, on top of a FileWriter that does the opening,
 * buffering and closing. Only Write touches the bytes; the other functions pass straight through.
 */
#include "text/text_writer.h"

#include <algorithm>

#include "text/crlf_copy.h"

namespace velkor {

bool CreateTextWriter(TextWriter& writer, const std::string& path) {
  return CreateFileWriter(writer.file, path);
}

bool PrepareTextWriter(TextWriter& writer, const std::string& path, const std::string& stagingFolder) {
  return PrepareFileWriter(writer.file, path, stagingFolder);
}

bool OpenTextWriter(TextWriter& writer) { return OpenFileWriter(writer.file); }

void Write(TextWriter& writer, std::string_view text) {
  // In pieces that fit a block even when every byte is a line end.
  constexpr std::size_t kPiece = FileWriter::kBlockSize / 2;
  while (!text.empty()) {
    const std::size_t take = std::min(text.size(), kPiece);
    char* out = ReserveBytes(writer.file, 2 * take);
    // The reservation covers the worst case, two bytes out for each one in; only the bytes really
    // produced are committed, so "a\n" reserves 4 and commits 3.
    CommitBytes(writer.file, CopyWithCrLf(out, text.data(), take) - out);
    text.remove_prefix(take);
  }
}

bool CloseTextWriter(TextWriter& writer) { return CloseFileWriter(writer.file); }

void DiscardTextWriter(TextWriter& writer) { DiscardFileWriter(writer.file); }

}  // namespace velkor
