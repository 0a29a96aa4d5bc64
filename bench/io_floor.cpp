// A tighter I/O floor than cat: reads every file given after --read once
// through one reused 1 MiB buffer, then copies the files given after
// --copy DEST into the new file DEST through the same buffer, with plain
// reads and writes. It moves exactly the bytes the list generator must move
// and does nothing else, so no program that reads and writes those bytes
// through the same calls can be expected to beat it.
//
//   io_floor --read FILE... --copy DEST FILE...

#include <cstdio>
#include <cstring>
#include <iostream>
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

}  // namespace

int main(int argc, char** argv) {
  std::vector<char> buffer(kBufferSize);
  std::FILE* sink = nullptr;
  bool reading = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--read") == 0) {
      reading = true;
    } else if (std::strcmp(argv[i], "--copy") == 0 && i + 1 < argc) {
      reading = false;
      if (sink != nullptr) std::fclose(sink);
      sink = OpenUnbuffered(argv[++i], "wb");
      if (sink == nullptr) {
        std::cerr << "io_floor: cannot create " << argv[i] << "\n";
        return 1;
      }
    } else if (reading || sink != nullptr) {
      if (!Pass(argv[i], buffer, reading ? nullptr : sink)) {
        std::cerr << "io_floor: cannot read or copy " << argv[i] << "\n";
        return 1;
      }
    } else {
      std::cerr << "usage: io_floor --read FILE... --copy DEST FILE...\n";
      return 2;
    }
  }
  if (sink != nullptr && std::fclose(sink) != 0) return 1;
  return 0;
}
