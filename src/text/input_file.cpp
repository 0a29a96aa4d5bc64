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

bool IsSameFile(std::FILE* a, std::FILE* b) {
  struct stat first {};
  struct stat second {};
  return a != nullptr && b != nullptr && fstat(fileno(a), &first) == 0 &&
         fstat(fileno(b), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

unsigned long long FileLength(std::FILE* file) {
  struct stat info {};
  if (fstat(fileno(file), &info) != 0 || info.st_size < 0) return 0;
  return static_cast<unsigned long long>(info.st_size);
}

}  // namespace velkor
