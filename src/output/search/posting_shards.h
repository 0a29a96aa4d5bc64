#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "output/search/shard_names.h"
#include "output/site_files.h"

namespace velkor {

// The lists of file numbers (FileIds) of words found in more files than
// their entry shows, for the results after the first: shards
// "suche.p.NAME.json", each {"c":[[word,"numbers"],...]} with the lists in
// pieces, a piece's numbers as IdCode text; and "n":"NAME" when the last
// piece's list goes on in that shard. A list is cut into pieces where its
// numbers say, and a shard ends where its pieces say (EndsShard), so that a
// file added to a word changes the piece it is in and hardly more; a word
// found in very many files is split over several shards.
class PostingShards {
 public:
  PostingShards(SiteFiles& files, ShardNames& names) : files_(files), names_(names) {}

  // Starts the list of `word`; its numbers follow in increasing order.
  void BeginList(std::string_view word);
  void Add(std::uint64_t id);
  // Ends the list; gives the name of the shard its first piece is in.
  std::string EndList();

  // Writes the last shard; false when a shard could not be written.
  bool Finish();

  std::uint64_t ShardCount() const { return shards_; }
  std::uint64_t LargestShard() const { return largest_; }

 private:
  void ClosePiece();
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
  std::string code_;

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
