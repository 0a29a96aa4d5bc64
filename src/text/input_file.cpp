#include "text/input_file.h"

#include <sys/stat.h>

namespace velkor {

FileHandle OpenInputFile(const std::string& path) {
  FileHandle file(std::fopen(path.c_str(), "rb"));
  if (!file) return nullptr;
  struct stat info {};
  if (fstat(fileno(file.get()), &info) == 0 && S_ISDIR(info.st_mode)) return nullptr;
  return file;
}

unsigned long long FileLength(std::FILE* file) {
  struct stat info {};
  if (fstat(fileno(file), &info) != 0 || info.st_size < 0) return 0;
  return static_cast<unsigned long long>(info.st_size);
}

}  // namespace velkor
