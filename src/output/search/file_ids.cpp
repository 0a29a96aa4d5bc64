#include "output/search/file_ids.h"

#include <algorithm>

namespace velkor {

void FileIds::AreaBegins(std::uint32_t firstCount, std::uint64_t areaNumber) {
  const Area area{firstCount, std::min(areaNumber, kLargestAreaNumber) * kIdsPerArea};
  // An area without files is followed by the next at the same count.
  if (!areas_.empty() && areas_.back().firstCount == firstCount) {
    areas_.back() = area;
  } else {
    areas_.push_back(area);
  }
  nextCount_ = 0;  // looked up afresh
}

std::uint64_t FileIds::IdOfOtherArea(std::uint32_t count) {
  if (areas_.empty()) return count;
  if (at_ >= areas_.size() || areas_[at_].firstCount > count) at_ = 0;
  while (at_ + 1 < areas_.size() && areas_[at_ + 1].firstCount <= count) ++at_;
  nextCount_ = at_ + 1 < areas_.size() ? areas_[at_ + 1].firstCount : UINT64_MAX;
  return areas_[at_].firstId + (count - areas_[at_].firstCount);
}

}  // namespace velkor
