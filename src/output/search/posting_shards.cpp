#include "output/search/posting_shards.h"

#include <algorithm>
#include <string_view>

#include <rapidjson/internal/itoa.h>

#include "output/search/search_files.h"

namespace velkor {

namespace {

// A number with its comma, and the ends of a chunk and of the shard.
constexpr std::size_t kRoomForOneMore = 11 + 4;

}  // namespace

PostingShards::PostingShards(SiteFiles& files)
    : files_(files), buffer_(new char[kLargestShard]) {}

void PostingShards::StartShard() {
  buffer_[0] = '[';
  size_ = 1;
  shardOpen_ = true;
  chunk_ = 0;
}

void PostingShards::FlushShard() {
  buffer_[size_++] = ']';
  largest_ = std::max<std::uint64_t>(largest_, size_);
  if (!WriteSearchFile(files_, ShardName('p', shard_), std::string_view(buffer_.get(), size_))) {
    failed_ = true;
  }
  ++shard_;
  shardOpen_ = false;
}

PostingStart PostingShards::BeginList() {
  if (shardOpen_ && size_ + 2 * kRoomForOneMore > kLargestShard) FlushShard();
  if (!shardOpen_) StartShard();
  if (chunk_ > 0) buffer_[size_++] = ',';
  buffer_[size_++] = '[';
  chunkOpen_ = true;
  return PostingStart{shard_, chunk_++};
}

void PostingShards::Add(std::uint32_t file) {
  std::uint32_t number = file - last_;
  if (size_ + kRoomForOneMore > kLargestShard) {
    buffer_[size_++] = ']';
    FlushShard();
    StartShard();
    buffer_[size_++] = '[';
    ++chunk_;
    number = file;
  } else if (buffer_[size_ - 1] == '[') {
    number = file;
  } else {
    buffer_[size_++] = ',';
  }
  char* const at = buffer_.get() + size_;
  size_ += static_cast<std::size_t>(rapidjson::internal::u32toa(number, at) - at);
  last_ = file;
}

void PostingShards::EndList() {
  buffer_[size_++] = ']';
  chunkOpen_ = false;
}

bool PostingShards::Finish() {
  if (shardOpen_) FlushShard();
  return !failed_;
}

}  // namespace velkor
