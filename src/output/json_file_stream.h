#pragma once

#include "text/file_writer.h"

namespace velkor {

// RapidJSON's output stream over a FileWriter: every character goes into the
// writer's block, which is written behind once it is full, so a document
// takes no more memory than the writer's blocks whatever its size.
class JsonFileStream {
 public:
  using Ch = char;

  explicit JsonFileStream(FileWriter& file) : file_(file) {}

  void Put(Ch c) {
    *ReserveBytes(file_, 1) = c;
    CommitBytes(file_, 1);
  }
  // The writer writes its blocks as they fill, and the rest when it is closed.
  void Flush() {}

 private:
  FileWriter& file_;
};

}  // namespace velkor
