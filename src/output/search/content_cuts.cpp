#include "output/search/content_cuts.h"

namespace velkor {

bool EndsShard(std::uint64_t keyHash, std::size_t itemBytes, std::size_t targetBytes) {
  if (itemBytes >= targetBytes) return true;
  // FNV's low bits mix poorly: fold the high half in.
  const std::uint64_t mixed = (keyHash ^ (keyHash >> 29)) * 0xBF58476D1CE4E5B9ull;
  const std::uint64_t drawn = (mixed >> 32) % targetBytes;
  return drawn < itemBytes;
}

}  // namespace velkor
