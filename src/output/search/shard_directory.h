#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "output/site_files.h"

namespace velkor {

// The first word of each word shard, so that a query finds the one shard
// its word is in. Up to kDirectoryFanOut of them make a file of level 1
// ("suche.d.1.N.json", a JSON array of words), up to as many first words of
// those a file of level 2, and so on; the root names the top level's. A query
// reads the root, one file of each level and one word shard.
inline constexpr std::size_t kDirectoryFanOut = 512;

class ShardDirectory {
 public:
  explicit ShardDirectory(SiteFiles& files) : files_(files) {}

  // The next word shard begins with `word`.
  void AddShard(const std::string& word);

  // Writes what is left below the root and gives the root's level and
  // words; false when a file could not be written.
  bool Finish(std::uint64_t& rootLevel, std::vector<std::string>& rootWords);

  std::uint64_t FilesWritten() const { return filesWritten_; }

 private:
  void Add(std::size_t level, const std::string& word);
  void Flush(std::size_t level);

  SiteFiles& files_;
  // Per level from 0 (the word shards): the words of the file being filled
  // and the files of the level above written so far.
  std::vector<std::vector<std::string>> pending_;
  std::vector<std::uint64_t> written_;
  std::uint64_t filesWritten_ = 0;
  bool failed_ = false;
};

}  // namespace velkor
