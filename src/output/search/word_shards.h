#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "output/search/posting_shards.h"
#include "output/search/shard_directory.h"
#include "output/site_files.h"
#include "text/spill_file.h"

namespace velkor {

// Where a file's record lies in the spill file of records.
struct RecordRef {
  std::uint64_t offset = 0;
  std::uint32_t length = 0;
};

// A file a word is found in: its number in board order and its record.
struct Hit {
  std::uint32_t file = 0;
  RecordRef ref;
};

// The entries of the words and beginnings of words, in the order the trie
// gives them, in shards "suche.w.N.json": {"e": entries, "r": records}. An
// entry is [word, files, [record indexes], posting shard, posting chunk]:
// how many files the word is found in, the records of the first of them in
// board order (indexes into the shard's "r"; each record once a shard) and,
// when that is not all of them, where the list of every file's number
// begins. No shard grows past kLargestShard.
class WordShards {
 public:
  WordShards(SiteFiles& files, SpillFile& records, ShardDirectory& directory);

  // Makes room for the entry of `word` and gives how many of `hits` it can
  // show: all of them, unless their records fill more than a shard.
  std::size_t Fit(std::string_view word, const std::vector<Hit>& hits);

  // Adds the entry; the first `shown` hits as Fit allowed.
  void Add(std::string_view word, std::uint32_t fileCount, const std::vector<Hit>& hits,
           std::size_t shown, std::optional<PostingStart> postings);

  // Writes the last shard; false when a shard could not be written or a
  // record read back.
  bool Finish();

  std::uint64_t ShardCount() const { return shard_; }
  std::uint64_t LargestShard() const { return largest_; }

 private:
  void Flush();
  const std::string& RecordOf(const Hit& hit);
  std::size_t Size() const;

  SiteFiles& files_;
  SpillFile& records_;
  ShardDirectory& directory_;
  rapidjson::StringBuffer entries_;
  rapidjson::Writer<rapidjson::StringBuffer> entryWriter_;
  rapidjson::StringBuffer recordList_;
  rapidjson::Writer<rapidjson::StringBuffer> recordWriter_;
  std::unordered_map<std::uint32_t, std::uint32_t> inShard_;  // file -> index in "r"
  std::string firstWord_;
  bool empty_ = true;
  std::uint64_t shard_ = 0;
  std::uint64_t largest_ = 0;
  bool failed_ = false;

  // The records read last, by file number: the first files of the board
  // are shown by many words.
  struct CachedRecord {
    std::uint32_t file = UINT32_MAX;
    std::string bytes;
  };
  std::vector<CachedRecord> cache_;
};

}  // namespace velkor
