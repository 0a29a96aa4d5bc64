/*
 * Packs ascending file numbers into JSON shards of limited size. BeginList opens a chunk, Add
 * fills it and moves to a new shard when room runs out, EndList closes it, and Finish writes what
 * is still open.
 */
#include "output/search/posting_shards.h"

#include <algorithm>
#include <string_view>

#include "output/search/search_files.h"

namespace velkor {

namespace {

// A number with its comma, and the ends of a chunk and of the shard.
constexpr std::size_t kRoomForOneMore = 11 + 4;

}  // namespace

PostingShards::PostingShards(SiteFiles& files) : files_(files), writer_(buffer_) {}

void PostingShards::StartShard() {
  buffer_.Clear();
  writer_.Reset(buffer_);
  writer_.StartArray();
  shardOpen_ = true;
  chunk_ = 0;
}

void PostingShards::FlushShard() {
  writer_.EndArray();
  const std::string_view bytes(buffer_.GetString(), buffer_.GetSize());
  largest_ = std::max<std::uint64_t>(largest_, bytes.size());
  // The number moves on even after a failure, so starts already handed out stay right.
  if (!WriteSearchFile(files_, ShardName('p', shard_), bytes)) failed_ = true;
  ++shard_;
  shardOpen_ = false;
}

PostingStart PostingShards::BeginList() {
  // Keeps room for a first number, so the start returned here never names a chunk that Add leaves
  // empty.
  if (shardOpen_ && buffer_.GetSize() + 2 * kRoomForOneMore > kLargestShard) FlushShard();
  if (!shardOpen_) StartShard();
  writer_.StartArray();
  chunkOpen_ = true;
  return PostingStart{shard_, chunk_++};
}

void PostingShards::Add(std::uint32_t file) {
  if (buffer_.GetSize() + kRoomForOneMore > kLargestShard) {
    writer_.EndArray();
    FlushShard();
    StartShard();
    writer_.StartArray();
    ++chunk_;
    // A chunk's first number is whole, so it can be read without the chunk before it.
    writer_.Uint(file);
  } else if (buffer_.GetSize() > 0 && buffer_.GetString()[buffer_.GetSize() - 1] == '[') {
    writer_.Uint(file);
  } else {
    // Files 5, 9, 12 become [5,4,3]; a falling number would wrap.
    writer_.Uint(file - last_);
  }
  last_ = file;
}

void PostingShards::EndList() {
  writer_.EndArray();
  chunkOpen_ = false;
}

bool PostingShards::Finish() {
  if (shardOpen_) FlushShard();
  return !failed_;
}

}  // namespace velkor
