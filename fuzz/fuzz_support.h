#pragma once

// Shared pieces of the fuzz targets: a scratch folder that lives as long as
// the process, splitting one input into the files of a small board, and a
// check that stops the fuzzer (or fails the replay test) when a property of
// the program does not hold.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velkor::fuzz {

// Separates the files packed into one input; chosen to be rare in real data
// and easy for the fuzzer to learn from the comparisons it sees.
inline constexpr std::string_view kSectionMark = "\n~~\n";

// The input as bytes.
std::string_view AsBytes(const std::uint8_t* data, std::size_t size);

// The input cut at every section mark; there is always at least one section.
std::vector<std::string_view> SplitSections(std::string_view input);

// A folder of this process under the temporary folder, made at first use and
// removed when the process ends normally.
const std::filesystem::path& ScratchFolder();

// An empty folder below the scratch folder, emptied again on every call.
std::filesystem::path FreshFolder(std::string_view name);

void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
std::string ReadBytes(const std::filesystem::path& path);

// Takes numbers from the front of a byte string; past its end every number is 0.
struct ByteTaker {
  std::string_view rest;
  std::uint8_t Byte();
  std::uint16_t Word();
  std::uint32_t Long();
  std::string_view Take(std::size_t count);
};

// Every "\n" as CR LF, as the lists are written.
std::string Crlf(std::string_view text);

// What happens when a check fails: by default the message goes to standard
// error and the process aborts, which the fuzzer records as a finding.
using FailureHandler = void (*)(const std::string& message);
void SetFailureHandler(FailureHandler handler);

void Fail(const std::string& message);
inline void Check(bool holds, const char* what) {
  if (!holds) Fail(what);
}

// Printable form of a byte string for failure messages.
std::string Quoted(std::string_view bytes);

}  // namespace velkor::fuzz
