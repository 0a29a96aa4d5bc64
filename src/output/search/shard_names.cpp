/*
 * Turns a kind and a shard's first key into a name, hashing again until Take finds one not given
 * before, so a name depends on earlier names only where hashes collide.
 */
#include "output/search/shard_names.h"

#include "output/search/content_cuts.h"

namespace velkor {

bool ShardNames::Take(std::uint64_t name) {
  // At most half the table is used, so the probe below meets a 0 and ends; the 513th name doubles
  // 1024 places to 2048.
  if ((count_ + 1) * 2 > used_.size()) {
    std::vector<std::uint64_t> old = std::move(used_);
    used_.assign(old.empty() ? 1024 : old.size() * 2, 0);
    count_ = 0;
    for (const std::uint64_t taken : old) {
      if (taken != 0) Take(taken);
    }
  }
  const std::size_t mask = used_.size() - 1;
  for (std::size_t at = static_cast<std::size_t>(name ^ (name >> 23)) & mask;; at = (at + 1) & mask) {
    if (used_[at] == name) return false;
    if (used_[at] == 0) {
      used_[at] = name;
      ++count_;
      return true;
    }
  }
}

std::string ShardNames::Name(char kind, std::string_view firstKey) {
  std::uint64_t hash = MoreKeyHash(KeyHash(std::string_view(&kind, 1)), firstKey);
  // Kinds never share a name: the kind is part of the hash and of the set.
  while (!Take((hash & 0xFFFFFFFFFFFFull) | (static_cast<std::uint64_t>(static_cast<unsigned char>(kind)) << 56))) {
    hash = MoreKeyHash(hash, std::string_view("\0", 1));
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string name(12, '0');
  for (int i = 11; i >= 0; --i) {
    // Filled from the last digit, with the same low 48 bits that Take saw.
    name[static_cast<std::size_t>(i)] = kDigits[hash & 0xF];
    hash >>= 4;
  }
  return name;
}

}  // namespace velkor
