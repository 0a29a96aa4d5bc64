// A tighter I/O floor than cat: reads every file given after --read once
// through one reused 1 MiB buffer, then copies the files given after
// --copy DEST into the new file DEST through the same buffer, with plain
// reads and writes. It moves exactly the bytes the list generator must move
// and does nothing else, so no program that reads and writes those bytes
// through the same calls can be expected to beat it.
//
// With --into FOLDER instead of --copy, each file after it is copied into a
// fresh file of its own, FOLDER/FILE (FILE a relative path; its folders are
// made), so the floor also creates every file the program creates.
//
//   io_floor --read FILE... --copy DEST FILE...
//   io_floor --read FILE... --into FOLDER FILE...

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kBufferSize = 1 << 20;

std::FILE* OpenUnbuffered(const char* path, const char* mode) {
  std::FILE* file = std::fopen(path, mode);
  if (file != nullptr) std::setvbuf(file, nullptr, _IONBF, 0);
  return file;
}

// Reads `path` to its end; each block goes to `sink` when there is one.
bool Pass(const char* path, std::vector<char>& buffer, std::FILE* sink) {
  std::FILE* file = OpenUnbuffered(path, "rb");
  if (file == nullptr) return false;
  bool ok = true;
  for (;;) {
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file);
    if (got == 0) break;
    if (sink != nullptr && std::fwrite(buffer.data(), 1, got, sink) != got) {
      ok = false;
      break;
    }
  }
  if (std::ferror(file)) ok = false;
  std::fclose(file);
  return ok;
}

// Copies `path` into the fresh file FOLDER/path.
bool CopyInto(const std::string& folder, const char* path, std::vector<char>& buffer) {
  const std::filesystem::path target = std::filesystem::path(folder) / path;
  std::error_code error;
  std::filesystem::create_directories(target.parent_path(), error);
  std::FILE* sink = OpenUnbuffered(target.c_str(), "wb");
  if (sink == nullptr) return false;
  const bool copied = Pass(path, buffer, sink);
  return std::fclose(sink) == 0 && copied;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char> buffer(kBufferSize);
  std::FILE* sink = nullptr;
  const char* folder = nullptr;
  bool reading = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--read") == 0) {
      reading = true;
      folder = nullptr;
    } else if (std::strcmp(argv[i], "--copy") == 0 && i + 1 < argc) {
      reading = false;
      folder = nullptr;
      if (sink != nullptr) std::fclose(sink);
      sink = OpenUnbuffered(argv[++i], "wb");
      if (sink == nullptr) {
        std::cerr << "io_floor: cannot create " << argv[i] << "\n";
        return 1;
      }
    } else if (std::strcmp(argv[i], "--into") == 0 && i + 1 < argc) {
      reading = false;
      if (sink != nullptr) std::fclose(sink);
      sink = nullptr;
      folder = argv[++i];
    } else if (folder != nullptr) {
      if (!CopyInto(folder, argv[i], buffer)) {
        std::cerr << "io_floor: cannot copy " << argv[i] << " into " << folder << "\n";
        return 1;
      }
    } else if (reading || sink != nullptr) {
      if (!Pass(argv[i], buffer, reading ? nullptr : sink)) {
        std::cerr << "io_floor: cannot read or copy " << argv[i] << "\n";
        return 1;
      }
    } else {
      std::cerr << "usage: io_floor --read FILE... --copy DEST FILE...\n"
                   "       io_floor --read FILE... --into FOLDER FILE...\n";
      return 2;
    }
  }
  if (sink != nullptr && std::fclose(sink) != 0) return 1;
  return 0;
}
