#pragma once

#include <cstdint>
#include <vector>

namespace velkor {

// The files a word or a beginning of words is found in, by their number in
// board order: a sorted list while it is small, a bitmap of the whole board
// once that takes less room. Either way it never takes more than the
// board's count of bits.
struct FileSet {
  std::vector<std::uint32_t> list;
  std::vector<std::uint64_t> bits;  // used once not empty
  std::uint32_t count = 0;
};

// Adds the files of `from` to `into`; `boardFiles` is the number of files
// on the board, above every file number.
void MergeFileSet(FileSet& into, FileSet&& from, std::uint32_t boardFiles);

// The set as a bitmap of the board's files, made from its list when it is one.
std::vector<std::uint64_t> BitmapOf(const FileSet& set, std::uint32_t boardFiles);

// Calls `take(file)` for each file in order.
template <typename Take>
void ForEachFile(const FileSet& set, Take&& take) {
  if (set.bits.empty()) {
    for (const std::uint32_t file : set.list) take(file);
    return;
  }
  for (std::size_t word = 0; word < set.bits.size(); ++word) {
    std::uint64_t bits = set.bits[word];
    while (bits != 0) {
      const int bit = __builtin_ctzll(bits);
      take(static_cast<std::uint32_t>(word * 64 + static_cast<std::size_t>(bit)));
      bits &= bits - 1;
    }
  }
}

}  // namespace velkor
