#include "output/search/content_cuts.h"

namespace velkor {

std::uint64_t MoreKeyHash(std::uint64_t hash, std::string_view more) {
  for (const char c : more) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001B3ull;
  }
  return hash;
}

std::uint64_t KeyHash(std::string_view key) { return MoreKeyHash(0xCBF29CE484222325ull, key); }

bool EndsShard(std::uint64_t keyHash, std::size_t itemBytes, std::size_t targetBytes) {
  if (itemBytes >= targetBytes) return true;
  // FNV's low bits mix poorly: fold the high half in.
  const std::uint64_t mixed = (keyHash ^ (keyHash >> 29)) * 0xBF58476D1CE4E5B9ull;
  const std::uint64_t drawn = (mixed >> 32) % targetBytes;
  return drawn < itemBytes;
}

}  // namespace velkor
