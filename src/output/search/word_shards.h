#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "output/search/key_directory.h"
#include "output/search/shard_names.h"
#include "output/site_files.h"
#include "text/spill_file.h"

namespace velkor {

// Where a file's record lies in the spill file of records.
struct RecordRef {
  std::uint64_t offset = 0;
  std::uint32_t length = 0;
};

// A file a word is found in: its count in walk order and its record.
struct Hit {
  std::uint32_t file = 0;
  RecordRef ref;
};

// Where a word's list of file numbers is: the posting shard its first piece
// is in, and the word the list is kept under there (a beginning found in
// exactly the files of one of the words it begins uses that word's list).
struct ListPlace {
  std::string shard;
  std::string word;
};

// The entries of the words and beginnings of words, in the order the trie
// gives them, in shards "suche.w.NAME.json": {"e": entries, "r": records}.
// An entry is [word, files, [record indexes], posting shard, list's word]:
// how many files the word is found in, the records of the first of them in
// board order (indexes into the shard's "r"; each record once a shard) and,
// when that is not all of them, where the list of every file's number
// begins (ListPlace; its word only when it is another). A shard ends where
// its entries say (EndsShard) and never grows past kLargestShard; the
// directory 'd' names each by its first word.
class WordShards {
 public:
  WordShards(SiteFiles& files, ShardNames& names, SpillFile& records, KeyDirectory& directory);

  // Makes room for the entry of `word` and gives how many of `hits` it can
  // show: all of them, unless their records fill more than a shard.
  std::size_t Fit(std::string_view word, const std::vector<Hit>& hits);

  // Adds the entry; the first `shown` hits as Fit allowed.
  void Add(std::string_view word, std::uint32_t fileCount, const std::vector<Hit>& hits,
           std::size_t shown, const ListPlace* list);

  // Writes the last shard; false when a shard could not be written or a
  // record read back.
  bool Finish();

  std::uint64_t ShardCount() const { return shards_; }
  std::uint64_t LargestShard() const { return largest_; }

 private:
  void Flush();
  const std::string& RecordOf(const Hit& hit);
  std::size_t Size() const;

  SiteFiles& files_;
  ShardNames& names_;
  SpillFile& records_;
  KeyDirectory& directory_;
  rapidjson::StringBuffer entries_;
  rapidjson::Writer<rapidjson::StringBuffer> entryWriter_;
  rapidjson::StringBuffer recordList_;
  rapidjson::Writer<rapidjson::StringBuffer> recordWriter_;
  std::unordered_map<std::uint32_t, std::uint32_t> inShard_;  // file -> index in "r"
  std::string firstWord_;
  std::string name_;
  bool empty_ = true;
  bool ends_ = false;  // the last entry ended the shard
  std::uint64_t shards_ = 0;
  std::uint64_t largest_ = 0;
  bool failed_ = false;

  // The records read last, by file: the first files of the board are shown
  // by many words.
  struct CachedRecord {
    std::uint32_t file = UINT32_MAX;
    std::string bytes;
  };
  std::vector<CachedRecord> cache_;
};

}  // namespace velkor
