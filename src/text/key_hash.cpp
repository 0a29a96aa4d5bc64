#include "text/key_hash.h"

namespace velkor {

std::uint64_t MoreKeyHash(std::uint64_t hash, std::string_view more) {
  for (const char c : more) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001B3ull;
  }
  return hash;
}

std::uint64_t KeyHash(std::string_view key) { return MoreKeyHash(0xCBF29CE484222325ull, key); }

}  // namespace velkor
