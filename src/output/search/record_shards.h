#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "output/search/key_directory.h"
#include "output/search/shard_names.h"
#include "output/site_files.h"

namespace velkor {

// Every file's record (AppendSearchRecord), in board order, in shards
// "suche.r.NAME.json", each a JSON array of records, that end where their
// records say; the directory 'q' names each by its first file's number.
class RecordShards {
 public:
  RecordShards(SiteFiles& files, ShardNames& names, KeyDirectory& directory)
      : files_(files), names_(names), directory_(directory) {}

  // The record of the file `id`; files come in the order of their numbers.
  void Add(std::uint64_t id, std::string_view record);

  // Writes the last shard; false when a shard could not be written.
  bool Finish();

  std::uint64_t ShardCount() const { return shards_; }
  std::uint64_t LargestShard() const { return largest_; }

 private:
  void Flush();

  SiteFiles& files_;
  ShardNames& names_;
  KeyDirectory& directory_;
  std::string shard_;  // "[" and the records so far
  std::string firstId_;
  bool ends_ = false;  // the last record ended the shard
  std::uint64_t shards_ = 0;
  std::uint64_t largest_ = 0;
  bool failed_ = false;
};

}  // namespace velkor
