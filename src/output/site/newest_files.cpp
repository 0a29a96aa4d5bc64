#include "output/site/newest_files.h"

#include <algorithm>

namespace velkor {

namespace {

// True when a file of (date, order) comes before one of (otherDate,
// otherOrder) in the list: it is newer, or of the same day and earlier in
// the board.
bool ComesBefore(std::uint16_t date, std::uint64_t order, std::uint16_t otherDate,
                 std::uint64_t otherOrder) {
  return date != otherDate ? date > otherDate : order < otherOrder;
}

// The heap's order: the file that comes last in the list is at the top.
bool HeapLess(const NewestFile& a, const NewestFile& b) {
  return ComesBefore(a.packedDate, a.boardOrder, b.packedDate, b.boardOrder);
}

}  // namespace

bool IsAmongNewest(const NewestFiles& newest, std::uint16_t packedDate, std::uint64_t boardOrder) {
  if (newest.capacity == 0) return false;
  if (newest.heap.size() < newest.capacity) return true;
  const NewestFile& last = newest.heap.front();
  return ComesBefore(packedDate, boardOrder, last.packedDate, last.boardOrder);
}

void TakeNewest(NewestFiles& newest, NewestFile file) {
  if (!IsAmongNewest(newest, file.packedDate, file.boardOrder)) return;
  if (newest.heap.size() == newest.capacity) {
    std::pop_heap(newest.heap.begin(), newest.heap.end(), HeapLess);
    newest.heap.pop_back();
  }
  newest.heap.push_back(std::move(file));
  std::push_heap(newest.heap.begin(), newest.heap.end(), HeapLess);
}

std::vector<NewestFile> NewestFirst(NewestFiles& newest) {
  std::vector<NewestFile> files = std::move(newest.heap);
  newest.heap.clear();
  std::sort_heap(files.begin(), files.end(), HeapLess);
  return files;
}

}  // namespace velkor
