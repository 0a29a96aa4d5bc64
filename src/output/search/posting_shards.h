#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "output/search/file_ids.h"
#include "output/search/id_code.h"
#include "output/search/shard_names.h"
#include "output/site_files.h"

namespace velkor {

// The lists of file numbers (FileIds) of words found in more files than
// their entry shows, for the results after the first: shards
// "suche.p.NAME.json", each {"c":[[word,"numbers"],...]} with the lists in
// pieces, a piece's numbers as IdCode text; and "n":"NAME" when the last
// piece's list goes on in that shard. The list of a word found in very many
// files is kept as bitmaps instead (AddBitmapList): [word, number, "bits"]
// is a piece whose bits are the files from the number on. A list is cut into pieces where its
// numbers say, and a shard ends where its pieces say (EndsShard), so that a
// file added to a word changes the piece it is in and hardly more; a word
// found in very many files is split over several shards.
// A piece holds about this many numbers, never more bytes of them than
// kLongestPiece.
inline constexpr std::uint64_t kPieceNumbers = 4096;
inline constexpr std::size_t kLongestPiece = 16 * 1024;

inline constexpr std::uint64_t kBitmapPlaces = 6 * 8192;

inline bool EndsPiece(std::uint64_t id) {
  std::uint64_t mixed = (id ^ (id >> 31)) * 0x94D049BB133111EBull;
  mixed ^= mixed >> 29;
  return mixed % kPieceNumbers == 0;
}

class PostingShards {
 public:
  PostingShards(SiteFiles& files, ShardNames& names);

  // Starts the list of `word`; its numbers follow in increasing order.
  void BeginList(std::string_view word);
  void Add(std::uint64_t id) {
    if (pieceOpen_ && pieceEnds_) ClosePiece();
    std::uint64_t number = id - last_;
    if (!pieceOpen_) {
      codeSize_ = 0;
      pieceFirst_ = id;
      pieceOpen_ = true;
      number = id;
    }
    codeSize_ += PutIdCode(code_.get() + codeSize_, number);
    last_ = id;
    pieceEnds_ = EndsPiece(id) || codeSize_ >= kLongestPiece;
  }
  // Ends the list; gives the name of the shard its first piece is in.
  std::string EndList();

  // The whole list of `word` as bitmaps: for each stretch of at most
  // kBitmapPlaces files of an area that holds any of the word's files, a
  // piece of six files a character (kIdCodeCharacters as the numbers 0 to
  // 63, the lowest bit the first file), without the characters after the
  // last file. `bits` has a bit for each file of the board by its count;
  // gives the name of the shard the first piece is in.
  std::string AddBitmapList(std::string_view word, const std::vector<std::uint64_t>& bits,
                            const std::vector<FileIds::Area>& areas, std::uint32_t boardFiles);

  // Writes the last shard; false when a shard could not be written.
  bool Finish();

  std::uint64_t ShardCount() const { return shards_; }
  std::uint64_t LargestShard() const { return largest_; }

 private:
  void ClosePiece();
  void PlacePiece(std::uint64_t first, std::string_view fields);
  void Place(const std::string& item, const std::string& key, bool continuesList);
  void Flush(std::string_view next);

  SiteFiles& files_;
  ShardNames& names_;

  // The list being written and its open piece.
  std::string word_;
  std::string wordJson_;
  std::string firstShard_;
  bool pieceOpen_ = false;
  bool pieceEnds_ = false;  // its last number ends it
  bool firstPiece_ = true;
  std::uint64_t pieceFirst_ = 0;
  std::uint64_t last_ = 0;
  std::unique_ptr<char[]> code_;  // the open piece's numbers
  std::size_t codeSize_ = 0;

  // The shard being filled.
  std::string name_;
  std::string body_;  // the pieces, joined by commas
  bool open_ = false;
  bool ends_ = false;  // its last piece ended it

  std::uint64_t shards_ = 0;
  std::uint64_t largest_ = 0;
  bool failed_ = false;
};

}  // namespace velkor
