/*
 * Helpers the tests share: temporary folders, whole files read and written, expected text turned
 * into the bytes of a list, and programs run. Trouble is reported with ADD_FAILURE, which marks
 * the test as failed without ending it, so callers go on with an empty string or an unwritten
 * file.
 */
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "support/child_process.h"
#include "text/cp437.h"

namespace velkor::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "velkor-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so `path` is taken from `pattern` only afterwards.
  if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make a temporary folder";
  path = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // A test may have taken away the owner's rights to the folder, and without them its entries
  // could not be removed. Only the top folder gets them back. The error codes keep the destructor
  // from throwing.
  std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path, ignored);
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) ADD_FAILURE() << "cannot write " << path;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "cannot read " << path;
    return {};
  }
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A line end at the very end adds no empty line: "a\n\nb\n" gives "a", "" and "b". A "\r" before
  // the "\n" stays in the line.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Crlf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    // The input must have bare "\n" ends, since "\r\n" would become "\r\r\n".
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}

std::string Cp437Bytes(std::string_view utf8) {
  std::optional<std::string> bytes = Utf8ToCp437(utf8);
  if (!bytes) {
    ADD_FAILURE() << "not in code page 437: " << utf8;
    return {};
  }
  return *bytes;
}

std::string Document(std::string_view utf8) { return Crlf(Cp437Bytes(utf8)); }

ProcessResult RunProgram(const std::string& program, const std::filesystem::path& directory,
                         const std::vector<std::string>& arguments,
                         const std::string& sourceDateEpoch) {
  ChildOptions options;
  options.sourceDateEpoch = sourceDateEpoch;
  options.timeoutSeconds = 600;  // only for a run that would never end
  return RunChildProgram(program, directory, arguments, options).result;
}

std::string VelkorBinary() { return VELKOR_BINARY; }

}  // namespace velkor::testing
