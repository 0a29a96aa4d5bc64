#pragma once

#include <cstdint>
#include <memory>

#include "output/site_files.h"

namespace velkor {

// Where a list of file numbers begins: its first chunk.
struct PostingStart {
  std::uint64_t shard = 0;
  std::uint64_t chunk = 0;
};

// The lists of file numbers of words found in more files than their entry
// shows, for the results after the first: shards "suche.p.N.json", each a
// JSON array of chunks, each chunk an array whose first number is a file's
// number and every other the distance from the one before. A long list goes
// on in the next chunk, in the next shard when the one it began in is full,
// so a word found in very many files is split over several shards.
class PostingShards {
 public:
  explicit PostingShards(SiteFiles& files);

  PostingStart BeginList();
  void Add(std::uint32_t file);
  void EndList();
  // Writes the last shard; false when a shard could not be written.
  bool Finish();

  std::uint64_t ShardCount() const { return shard_; }
  std::uint64_t LargestShard() const { return largest_; }

 private:
  void StartShard();
  void FlushShard();

  SiteFiles& files_;
  // The shard being filled, never longer than a shard.
  std::unique_ptr<char[]> buffer_;
  std::size_t size_ = 0;
  std::uint64_t shard_ = 0;  // the one being filled
  std::uint64_t chunk_ = 0;  // the chunks begun in it
  bool shardOpen_ = false;
  bool chunkOpen_ = false;
  std::uint32_t last_ = 0;
  bool failed_ = false;
  std::uint64_t largest_ = 0;
};

}  // namespace velkor
