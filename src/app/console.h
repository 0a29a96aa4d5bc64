#pragma once

#include <streambuf>

#include "app/run.h"

namespace velkor {

// Shows code page 437 bytes as UTF-8 on the way to `target`.
class Utf8ConsoleBuffer : public std::streambuf {
 public:
  explicit Utf8ConsoleBuffer(std::streambuf* target) : target_(target) {}

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* bytes, std::streamsize count) override;
  int sync() override;

 private:
  std::streambuf* target_;
};

// True when standard output is a terminal whose locale speaks UTF-8.
bool StandardOutputIsUtf8Terminal();

// Runs with standard output as the console, translated for a UTF-8 terminal;
// a file or a pipe gets the bytes as they are.
int RunOnStandardOutput(int argc, const char* const argv[], const RunEnvironment& environment);

}  // namespace velkor
