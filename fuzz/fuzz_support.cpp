/*
 * Turns raw fuzz input into sections and numbers, moves bytes to and from files, and reports
 * failed checks. The sections and the ByteTaker results of type string_view point into the input
 * and copy nothing, so the input must outlive them. FreshFolder builds on ScratchFolder, whose one
 * object is made at the first call and clears old folders first. Failures go through Fail to a
 * single replaceable handler; the default one aborts, but another may return, so code after Fail
 * must still be able to go on.
 */
#include "fuzz_support.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include <signal.h>
#include <unistd.h>

namespace velkor::fuzz {

namespace {

// The scratch folder is named after the process. A fuzzer that stops on a
// finding or at its time limit may leave its folder behind, so the folders
// of processes that no longer run are removed first.
struct Scratch {
  std::filesystem::path path;
  Scratch() {
    constexpr std::string_view kPrefix = "velkor-fuzz-";
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    // Cleaning up is optional, so its errors are dropped; a temporary folder that cannot be opened
    // just gives no entries.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(temp, ignored)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(kPrefix, 0) != 0) continue;
      const std::string digits = name.substr(kPrefix.size());
      // Nine digits fit a 32-bit process id, and allowing digits only keeps out negative values,
      // which kill would take as a group or as all processes.
      if (digits.empty() || digits.size() > 9 ||
          digits.find_first_not_of("0123456789") != std::string::npos) {
        continue;
      }
      const long pid = std::strtol(digits.c_str(), nullptr, 10);
      // Signal 0 sends nothing and only asks whether the process exists. Any error other than
      // ESRCH, such as lacking permission, leaves the folder alone.
      if (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
        std::filesystem::remove_all(entry.path(), ignored);
      }
    }
    path = temp / (std::string(kPrefix) + std::to_string(getpid()));
    // Process ids are reused, so an old folder may bear this name; create_directory returns false
    // for an existing one, which would abort here.
    std::filesystem::remove_all(path, ignored);
    if (!std::filesystem::create_directory(path, ignored)) {
      std::fprintf(stderr, "cannot make the scratch folder %s\n", path.c_str());
      std::abort();
    }
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

void AbortOnFailure(const std::string& message) {
  std::fprintf(stderr, "check failed: %s\n", message.c_str());
  std::abort();
}

FailureHandler failureHandler = AbortOnFailure;

}  // namespace

std::string_view AsBytes(const std::uint8_t* data, std::size_t size) {
  // For size 0 the pointer is not looked at, so it may be null.
  return size == 0 ? std::string_view() : std::string_view(reinterpret_cast<const char*>(data), size);
}

// Marks side by side give an empty section between them. A line feed that ends one mark cannot
// also begin the next.
std::vector<std::string_view> SplitSections(std::string_view input) {
  std::vector<std::string_view> sections;
  for (;;) {
    const std::size_t mark = input.find(kSectionMark);
    if (mark == std::string_view::npos) break;
    sections.push_back(input.substr(0, mark));
    input.remove_prefix(mark + kSectionMark.size());
  }
  sections.push_back(input);
  return sections;
}

const std::filesystem::path& ScratchFolder() {
  static const Scratch scratch;
  return scratch.path;
}

std::filesystem::path FreshFolder(std::string_view name) {
  // The name must be relative: joining an absolute path would replace the scratch folder, and the
  // next step would delete that path.
  const std::filesystem::path folder = ScratchFolder() / name;
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  std::filesystem::create_directories(folder);
  return folder;
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) Fail("cannot write " + path.string());
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Fail("cannot read " + path.string());
    return {};
  }
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint8_t ByteTaker::Byte() {
  if (rest.empty()) return 0;
  const auto value = static_cast<std::uint8_t>(rest.front());
  rest.remove_prefix(1);
  return value;
}

std::uint16_t ByteTaker::Word() {
  // Read in its own statement because the operands of | have no fixed order. Bytes 34 12 give
  // 0x1234, a lone 34 gives 0x0034.
  const std::uint16_t low = Byte();
  return static_cast<std::uint16_t>(low | Byte() << 8);
}

std::uint32_t ByteTaker::Long() {
  const std::uint32_t low = Word();
  // Widened before the shift, since a high word from 0x8000 up would not fit a signed int.
  return low | std::uint32_t{Word()} << 16;
}

std::string_view ByteTaker::Take(std::size_t count) {
  const std::string_view taken = rest.substr(0, count);
  // Uses the length really taken, as removing more than is left is undefined.
  rest.remove_prefix(taken.size());
  return taken;
}

std::string Crlf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    // A CR already there is not noticed: CR LF becomes CR CR LF.
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}

void SetFailureHandler(FailureHandler handler) {
  // Null brings back the aborting handler.
  failureHandler = handler != nullptr ? handler : AbortOnFailure;
}

void Fail(const std::string& message) { failureHandler(message); }

std::string Quoted(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // Quotes and backslashes are escaped too, so the text stays unambiguous: a quote becomes \x22.
    if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
      out.push_back(c);
    } else {
      out += "\\x";
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 15]);
    }
  }
  out.push_back('"');
  return out;
}

}  // namespace velkor::fuzz
