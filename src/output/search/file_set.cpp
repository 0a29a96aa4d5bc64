/*
 * Joins two sets of file numbers, using the list or bitmap form each is in, and turns a list into
 * a bitmap once that is smaller. A set with bits has an empty list, and its count must be kept
 * beside them, since it is what marks a set as empty.
 */
#include "output/search/file_set.h"

#include <algorithm>
#include <iterator>

namespace velkor {

namespace {

// A list of more than this many numbers takes more room than the bitmap.
std::size_t LongestList(std::uint32_t boardFiles) { return boardFiles / 32 + 1; }

void MakeBitmap(FileSet& set, std::uint32_t boardFiles) {
  set.bits.assign((static_cast<std::size_t>(boardFiles) + 63) / 64, 0);
  for (const std::uint32_t file : set.list) set.bits[file / 64] |= std::uint64_t{1} << (file % 64);
  // Swapping with a fresh vector gives the list's memory back; clear() would keep its capacity.
  std::vector<std::uint32_t>().swap(set.list);
}

void AddToBitmap(FileSet& into, std::uint32_t file) {
  std::uint64_t& word = into.bits[file / 64];
  const std::uint64_t bit = std::uint64_t{1} << (file % 64);
  if ((word & bit) == 0) {
    word |= bit;
    ++into.count;
  }
}

}  // namespace

std::vector<std::uint64_t> BitmapOf(const FileSet& set, std::uint32_t boardFiles) {
  if (!set.bits.empty()) return set.bits;
  std::vector<std::uint64_t> bits((static_cast<std::size_t>(boardFiles) + 63) / 64, 0);
  for (const std::uint32_t file : set.list) bits[file / 64] |= std::uint64_t{1} << (file % 64);
  return bits;
}

void MergeFileSet(FileSet& into, FileSet&& from, std::uint32_t boardFiles) {
  if (from.count == 0) return;
  if (into.count == 0) {
    into = std::move(from);
    return;
  }
  // set_union needs both lists sorted and without duplicates, and leaves the result so.
  if (into.bits.empty() && from.bits.empty()) {
    std::vector<std::uint32_t> merged;
    merged.reserve(into.list.size() + from.list.size());
    std::set_union(into.list.begin(), into.list.end(), from.list.begin(), from.list.end(),
                   std::back_inserter(merged));
    into.list = std::move(merged);
    into.count = static_cast<std::uint32_t>(into.list.size());
    // With 1000 files the limit is 32 numbers, 128 bytes, just the size of the 16-word bitmap.
    if (into.list.size() > LongestList(boardFiles)) MakeBitmap(into, boardFiles);
    return;
  }
  // One side has a bitmap here; the swap puts it in `into`.
  if (into.bits.empty()) std::swap(into, from);
  if (from.bits.empty()) {
    for (const std::uint32_t file : from.list) AddToBitmap(into, file);
  } else {
    std::uint32_t count = 0;
    for (std::size_t i = 0; i < into.bits.size(); ++i) {
      into.bits[i] |= from.bits[i];
      count += static_cast<std::uint32_t>(__builtin_popcountll(into.bits[i]));
    }
    into.count = count;
  }
}

}  // namespace velkor
