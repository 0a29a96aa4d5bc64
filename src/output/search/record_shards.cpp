/*
 * Gathers records into JSON array shards and lists each shard in the directory under its first
 * record's id.
 */
#include "output/search/record_shards.h"

#include <algorithm>

#include "output/search/content_cuts.h"
#include "output/search/search_files.h"

namespace velkor {

void RecordShards::Add(std::uint64_t id, std::string_view record) {
  // The 2 is for the comma and the closing bracket. An empty shard takes a record of any size, so
  // an oversized one gets a shard to itself.
  if (!shard_.empty() && (ends_ || shard_.size() + record.size() + 2 > kLargestShard)) Flush();
  const std::string key = std::to_string(id);
  if (shard_.empty()) {
    shard_.push_back('[');
    firstId_ = key;
  } else {
    shard_.push_back(',');
  }
  shard_.append(record);
  ends_ = EndsShard(KeyHash(key), record.size() + 1, kShardTarget);
}

void RecordShards::Flush() {
  if (shard_.empty()) return;
  shard_.push_back(']');
  const std::string name = names_.Name('r', firstId_);
  largest_ = std::max<std::uint64_t>(largest_, shard_.size());
  if (!WriteSearchFile(files_, SearchShardName('r', name), shard_)) failed_ = true;
  // A decimal number is its own JSON text, so the id serves as both forms of the key.
  directory_.AddShard(firstId_, firstId_, name);
  ++shards_;
  shard_.clear();
  ends_ = false;
}

bool RecordShards::Finish() {
  Flush();
  return !failed_;
}

}  // namespace velkor
