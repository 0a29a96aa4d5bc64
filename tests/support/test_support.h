#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velkor::testing {

// A fresh folder under the system's temporary folder, removed afterwards.
struct TempDir {
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::filesystem::path path;
};

void WriteFile(const std::filesystem::path& path, std::string_view bytes);
std::string ReadFile(const std::filesystem::path& path);

// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text);

// Every "\n" as CR LF, the way the lists are written.
std::string Crlf(std::string_view text);

// UTF-8 text as code page 437 bytes; fails the test for a character the code page lacks.
std::string Cp437Bytes(std::string_view utf8);

// An expected list document: UTF-8 with "\n" line ends, as the written bytes.
std::string Document(std::string_view utf8);

struct ProcessResult {
  std::string output;  // standard output
  std::string errors;  // standard error
  int status = -1;
};

// Runs a program in `directory` with the given arguments; SOURCE_DATE_EPOCH
// is set to `sourceDateEpoch` when that is not empty, and removed otherwise.
ProcessResult RunProgram(const std::string& program, const std::filesystem::path& directory,
                         const std::vector<std::string>& arguments,
                         const std::string& sourceDateEpoch = "");

// The built velkor binary.
std::string VelkorBinary();

}  // namespace velkor::testing
