#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "output/search/shard_names.h"
#include "output/site_files.h"

namespace velkor {

// The directory of one kind of shards, so that a query finds the one shard
// a key is in: the first key of each shard and the shard's name, in the
// shards' order, in files "suche.KIND.NAME.json", each a JSON array of
// [key, name], that end where their content says (EndsShard); as many
// levels of such files as it takes, each naming the files below it by
// their first key; the root holds the top level. A query reads the root,
// one file a level and the shard.
inline constexpr std::size_t kDirectoryTarget = 8 * 1024;
inline constexpr std::size_t kLargestDirectoryFile = 32 * 1024;

class KeyDirectory {
 public:
  KeyDirectory(SiteFiles& files, ShardNames& names, char kind)
      : files_(files), names_(names), kind_(kind) {}

  // The next shard begins with the key `keyJson` (its JSON text) whose bytes
  // are `keyBytes`, and is named `name`.
  void AddShard(std::string_view keyJson, std::string_view keyBytes, const std::string& name);

  // Writes what is left below the root; gives the root's part as JSON text,
  // {"l":LEVELS,"k":[[key,name],...]}, and false when a file could not be
  // written.
  bool Finish(std::string& rootPart);

  std::uint64_t FilesWritten() const { return filesWritten_; }

 private:
  struct Level {
    std::string entries;  // "[key,name]" joined by commas
    std::string firstKeyJson;
    std::string firstKeyBytes;
    std::uint64_t count = 0;
    std::uint64_t filesWritten = 0;
  };
  void Add(std::size_t level, std::string_view keyJson, std::string_view keyBytes,
           std::string_view name);
  void Flush(std::size_t level);

  SiteFiles& files_;
  ShardNames& names_;
  char kind_;
  std::vector<Level> levels_;
  std::uint64_t filesWritten_ = 0;
  bool failed_ = false;
};

}  // namespace velkor
