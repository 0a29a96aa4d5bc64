#include "output/search/posting_shards.h"

#include <algorithm>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "output/search/content_cuts.h"
#include "output/search/id_code.h"
#include "output/search/search_files.h"

namespace velkor {

namespace {

// A piece holds about this many numbers, never more bytes of them than
// kLongestPiece.
constexpr std::uint64_t kPieceNumbers = 4096;
constexpr std::size_t kLongestPiece = 16 * 1024;
// {"c":[ ],"n":"NAME"}
constexpr std::size_t kShardFrame = 7 + 21;

bool EndsPiece(std::uint64_t id) {
  std::uint64_t mixed = (id ^ (id >> 31)) * 0x94D049BB133111EBull;
  mixed ^= mixed >> 29;
  return mixed % kPieceNumbers == 0;
}

std::string JsonString(std::string_view text) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
  return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace

void PostingShards::BeginList(std::string_view word) {
  word_.assign(word);
  wordJson_ = JsonString(word);
  firstShard_.clear();
  pieceOpen_ = false;
  pieceEnds_ = false;
  firstPiece_ = true;
}

void PostingShards::Add(std::uint64_t id) {
  if (pieceOpen_ && pieceEnds_) ClosePiece();
  if (!pieceOpen_) {
    code_.clear();
    AppendIdCode(code_, id);
    pieceFirst_ = id;
    pieceOpen_ = true;
  } else {
    AppendIdCode(code_, id - last_);
  }
  last_ = id;
  pieceEnds_ = EndsPiece(id) || code_.size() >= kLongestPiece;
}

void PostingShards::ClosePiece() {
  std::string item = "[" + wordJson_ + ",\"" + code_ + "\"]";
  std::string key = word_;
  key.push_back('\0');
  key.append(std::to_string(pieceFirst_));
  Place(item, key, !firstPiece_);
  firstPiece_ = false;
  pieceOpen_ = false;
}

// A shard that ended waits for the next piece: when that goes on with the
// same list, the shard names the one it goes on in.
void PostingShards::Place(const std::string& item, const std::string& key, bool continuesList) {
  if (open_ && (ends_ || body_.size() + 1 + item.size() + kShardFrame > kLargestShard)) {
    const std::string next = names_.Name('p', key);
    Flush(continuesList ? next : std::string_view());
    name_ = next;
    open_ = true;
  } else if (!open_) {
    name_ = names_.Name('p', key);
    open_ = true;
  }
  if (!body_.empty()) body_.push_back(',');
  body_.append(item);
  if (firstShard_.empty()) firstShard_ = name_;
  ends_ = EndsShard(KeyHash(key), item.size() + 1, kShardTarget);
}

std::string PostingShards::EndList() {
  if (pieceOpen_) ClosePiece();
  return firstShard_;
}

void PostingShards::Flush(std::string_view next) {
  std::string text = "{\"c\":[";
  text.append(body_);
  text.push_back(']');
  if (!next.empty()) text.append(",\"n\":\"").append(next).append("\"");
  text.push_back('}');
  largest_ = std::max<std::uint64_t>(largest_, text.size());
  if (!WriteSearchFile(files_, SearchShardName('p', name_), text)) failed_ = true;
  ++shards_;
  body_.clear();
  open_ = false;
  ends_ = false;
}

bool PostingShards::Finish() {
  if (open_) Flush({});
  return !failed_;
}

}  // namespace velkor
