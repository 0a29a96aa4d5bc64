#include "output/site/text_block.h"

#include <cstdio>

#include "output/site/html_text.h"
#include "text/ansi_sequences.h"
#include "text/input_file.h"
#include "text/text_reader.h"
#include "text/utf8.h"

namespace velkor {

namespace {

// A line longer than this goes out in parts; a part may then cut a
// character or a sequence in two.
constexpr std::size_t kLongestLine = 64 * 1024;

bool ReadsAsUtf8(std::FILE* file) {
  TextReader reader = MakeTextReader(file);
  Utf8Scan scan;
  std::string piece;
  while (scan.valid && ReadTextPiece(reader, piece)) ScanUtf8(scan, piece);
  return IsUtf8BeyondAscii(scan);
}

void AppendLine(std::string& block, const std::string& line, bool utf8, std::string& plain) {
  plain.clear();
  AppendWithoutAnsi(plain, line);
  if (utf8) {
    AppendHtmlPreformattedUtf8(block, plain);
  } else {
    AppendHtmlPreformatted(block, plain);
  }
}

}  // namespace

void AppendTextFileBlock(std::string& block, const std::string& path,
                         const std::function<void()>& flush) {
  FileHandle file = OpenRegularFile(path);
  if (!file) return;
  const bool utf8 = ReadsAsUtf8(file.get());
  std::rewind(file.get());
  TextReader reader = MakeTextReader(file.get());
  std::string piece;
  if (!ReadTextPiece(reader, piece)) return;
  // A line end right after <pre> is not part of its text; this one keeps
  // the text's own first line end.
  block.append("<pre class=\"text\">\n");
  // Whole lines, so that no character or sequence is cut between pieces.
  std::string line;
  std::string plain;
  do {
    line += piece;
    if (line.back() != '\n' && line.size() < kLongestLine) continue;
    AppendLine(block, line, utf8, plain);
    line.clear();
    flush();
  } while (ReadTextPiece(reader, piece));
  if (!line.empty()) AppendLine(block, line, utf8, plain);
  block.append("</pre>\n");
  flush();
}

}  // namespace velkor
