#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velkor {

// A file's number in the search's index, the same from run to run while the
// file keeps its place: its area's number in the area file times 2^26, plus
// its place in the area's database. Numbers in board order are in walk
// order, and a file added to one area moves no other file's number. Every
// number stays below 2^53, which a script's numbers hold exactly.
inline constexpr std::uint64_t kIdsPerArea = std::uint64_t{1} << 26;
inline constexpr std::uint64_t kLargestAreaNumber = (std::uint64_t{1} << 27) - 1;

// Files are also counted in walk order from 0 while the index is made; this
// gives the number of each such count, from the first count of each area.
class FileIds {
 public:
  // The area walked next begins with the file counted `firstCount`.
  void AreaBegins(std::uint32_t firstCount, std::uint64_t areaNumber);

  // Looks files up in increasing order of their counts, from the first again
  // after Restart.
  void Restart() {
    at_ = 0;
    nextCount_ = 0;
  }
  std::uint64_t IdOf(std::uint32_t count) {
    if (at_ < areas_.size() && areas_[at_].firstCount <= count && count < nextCount_) {
      return areas_[at_].firstId + (count - areas_[at_].firstCount);
    }
    return IdOfOtherArea(count);
  }

  // The areas walked, in order, with the count of their first file; an
  // area's files run up to the next one's first count.
  struct Area {
    std::uint32_t firstCount;
    std::uint64_t firstId;
  };
  const std::vector<Area>& Areas() const { return areas_; }

 private:
  std::uint64_t IdOfOtherArea(std::uint32_t count);

  std::vector<Area> areas_;
  std::size_t at_ = 0;
  std::uint64_t nextCount_ = 0;  // the first count after the area at_
};

}  // namespace velkor
