#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velkor {

// The names of the search's shards: twelve hexadecimal digits of a hash of
// the kind and the shard's first key, so that a shard keeps its name while
// its first key stays, whatever changed before it. Two shards whose keys
// hash alike get different names, the later one another hash.
class ShardNames {
 public:
  std::string Name(char kind, std::string_view firstKey);

 private:
  bool Take(std::uint64_t name);  // false when it was taken before

  // The names given, with their kind in the top byte, never 0; open addressing.
  std::vector<std::uint64_t> used_;
  std::size_t count_ = 0;
};

}  // namespace velkor
