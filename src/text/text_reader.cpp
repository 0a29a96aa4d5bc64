/*
 * Splits a stdio stream into lines or pieces through a block buffer. ReadTextPiece takes bytes
 * from `position` up to `filled` and calls Refill when they meet; the state lives in the reader,
 * so a CR pair may straddle two blocks or pieces.
 */
#include "text/text_reader.h"

namespace velkor {

namespace {

constexpr std::size_t kReadBlock = 64 * 1024;
constexpr char kCtrlZ = 0x1A;

bool Refill(TextReader& reader) {
  if (reader.ended) return false;
  reader.position = 0;
  reader.filled = std::fread(reader.buffer.data(), 1, reader.buffer.size(), reader.file);
  if (reader.filled == 0) reader.ended = true;
  return reader.filled > 0;
}

}  // namespace

TextReader MakeTextReader(std::FILE* file) {
  TextReader reader;
  reader.file = file;
  reader.buffer.resize(kReadBlock);
  return reader;
}

bool ReadTextPiece(TextReader& reader, std::string& piece) {
  piece.clear();
  while (piece.size() < kTextPieceLength) {
    if (reader.position == reader.filled && !Refill(reader)) break;
    char c = reader.buffer[reader.position++];
    if (c == kCtrlZ) {
      reader.ended = true;
      // Skips the rest of the block, so the next call goes to Refill, which refuses once `ended`
      // is set.
      reader.position = reader.filled;
      break;
    }
    // Of three CRs in a row the first and third are dropped.
    if (c == '\r' && !reader.afterDroppedCr) {
      reader.afterDroppedCr = true;
      continue;
    }
    reader.afterDroppedCr = false;
    piece.push_back(c);
    if (c == '\n') break;
  }
  return !piece.empty();
}

}  // namespace velkor
