/*
 * Packs each word's file numbers into pieces and the pieces into shards. A list comes either
 * number by number, from BeginList through Add to EndList, or whole through AddBitmapList; both
 * place their pieces in the same open shard, which may hold several words. Finish must come last,
 * as it writes the shard still open.
 */
#include "output/search/posting_shards.h"

#include <algorithm>

#include "output/search/content_cuts.h"
#include "output/search/id_code.h"
#include "output/search/search_files.h"
#include "text/json_writer.h"

namespace velkor {

namespace {

// {"c":[ ],"n":"NAME"}
constexpr std::size_t kShardFrame = 7 + 21;

// The 64 bits of `bits` from bit `at` on, the first the lowest; those past
// its end are 0.
std::uint64_t BitsFrom(const std::vector<std::uint64_t>& bits, std::uint64_t at) {
  const std::size_t word = static_cast<std::size_t>(at / 64);
  const unsigned shift = static_cast<unsigned>(at % 64);
  std::uint64_t value = word < bits.size() ? bits[word] >> shift : 0;
  // The test for a shift of 0 matters: shifting a 64-bit word by 64 is undefined.
  if (shift > 0 && word + 1 < bits.size()) value |= bits[word + 1] << (64 - shift);
  return value;
}

}  // namespace

// The spare kLongestIdCode bytes take the number that carries a piece past kLongestPiece, since
// Add closes the piece only at the next number.
PostingShards::PostingShards(SiteFiles& files, ShardNames& names)
    : files_(files), names_(names), code_(new char[kLongestPiece + kLongestIdCode]) {}

void PostingShards::BeginList(std::string_view word) {
  word_.assign(word);
  wordJson_ = JsonQuoted(word);
  firstShard_.clear();
  pieceOpen_ = false;
  pieceEnds_ = false;
  firstPiece_ = true;
}

void PostingShards::ClosePiece() {
  std::string fields = ",\"";
  fields.append(code_.get(), codeSize_).push_back('"');
  PlacePiece(pieceFirst_, fields);
  pieceOpen_ = false;
}

// [word FIELDS], keyed by the word and the piece's first number.
void PostingShards::PlacePiece(std::uint64_t first, std::string_view fields) {
  std::string item = "[" + wordJson_;
  item.append(fields).push_back(']');
  std::string key = word_;
  // The zero byte keeps word and number apart: without it "a1" with 2 and "a" with 12 would give
  // the same key.
  key.push_back('\0');
  key.append(std::to_string(first));
  Place(item, key, !firstPiece_);
  firstPiece_ = false;
}

// A shard that ended waits for the next piece: when that goes on with the
// same list, the shard names the one it goes on in.
void PostingShards::Place(const std::string& item, const std::string& key, bool continuesList) {
  // The sum counts a joining comma and the frame with its link, so the shard still fits if a next
  // name is added.
  if (open_ && (ends_ || body_.size() + 1 + item.size() + kShardFrame > kLargestShard)) {
    // The next shard's name is made before the flush, because the text written may have to hold
    // it; name_ changes only afterwards, as Flush still writes under the old one.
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

std::string PostingShards::AddBitmapList(std::string_view word, const std::vector<std::uint64_t>& bits,
                                         const std::vector<FileIds::Area>& areas,
                                         std::uint32_t boardFiles) {
  BeginList(word);
  std::string code;
  for (std::size_t a = 0; a < areas.size(); ++a) {
    const std::uint64_t areaEnd = a + 1 < areas.size() ? areas[a + 1].firstCount : boardFiles;
    // Stretches count from the area's own first file, so files added to other areas leave its bits
    // in place. An area of 100000 files gives stretches of 49152, 49152 and 1696.
    for (std::uint64_t start = areas[a].firstCount; start < areaEnd; start += kBitmapPlaces) {
      const std::uint64_t end = std::min(areaEnd, start + kBitmapPlaces);
      code.clear();
      // Ten characters from sixty bits at a time.
      for (std::uint64_t at = start; at < end; at += 60) {
        std::uint64_t value = BitsFrom(bits, at);
        const std::uint64_t places = std::min<std::uint64_t>(60, end - at);
        // Clears the bits of files past the stretch, which belong to the next piece or area.
        if (places < 64) value &= (std::uint64_t{1} << places) - 1;
        for (std::uint64_t done = 0; done < places; done += 6) {
          code.push_back(kIdCodeCharacters[value & 63]);
          value >>= 6;
        }
      }
      while (!code.empty() && code.back() == kIdCodeCharacters[0]) code.pop_back();
      // A stretch without any of the word's files gets no piece.
      if (code.empty()) continue;
      const std::uint64_t first = areas[a].firstId + (start - areas[a].firstCount);
      std::string fields(1, ',');
      fields.append(std::to_string(first)).append(",\"").append(code).push_back('"');
      PlacePiece(first, fields);
    }
  }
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
