#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "output/rendering.h"
#include "output/search/file_ids.h"
#include "output/search/key_directory.h"
#include "output/search/record_shards.h"
#include "output/search/search_record.h"
#include "output/search/shard_names.h"
#include "output/search/word_postings.h"
#include "output/site_files.h"
#include "text/spill_file.h"

namespace velkor {

// The memory the board's words take while they are gathered, before a batch
// of them is spilled (WordPostings).
inline constexpr std::size_t kSearchBatchBudget = 2 * 1024 * 1024;

// What the search wrote, for the benchmark and the tests.
struct SearchFigures {
  std::uint64_t files = 0;
  std::uint64_t wordShards = 0;
  std::uint64_t postingShards = 0;
  std::uint64_t recordShards = 0;
  std::uint64_t directoryFiles = 0;
  std::uint64_t largestShard = 0;
};

// The index of the search page, in the site's folder: every file's record
// (RecordShards, "suche.r.NAME.json"); the words and their beginnings with
// the files they are found in (WordTrie: "suche.w.NAME.json",
// "suche.p.NAME.json"); the directories of the word and the record shards
// ("suche.d.NAME.json", "suche.q.NAME.json"); the root "suche.json",
// {"n":files,"w":{"l":levels,"k":[...]},"r":{"l":levels,"k":[...]}}; and
// the script "suche.js" that reads them. Every shard ends and is named by
// its content, so that a night that changes a few files rewrites a few
// shards. During the walk each file's record goes to a spill file and a
// record shard, its words to WordPostings; once the walk has ended the
// words, merged in sorted order, make the trie. Memory stays within the
// batch's budget and a few shards, whatever the board's size.
class Search : public Rendering {
 public:
  Search(SiteFiles& files, std::size_t batchBudget);

  void BoardBegins(const BoardStart& start) override;
  void AreaBegins(const AreaRecord& area, const AreaStart& start) override;
  void Entry(const FileEntry& entry, const EntryFacts& facts) override;
  void AreaEnds(const AreaRecord& area, const AreaEnd& end) override;
  void BoardEnds() override;

  // False when a part of the index could not be made or written.
  bool Written() const { return !failed_; }
  const SearchFigures& Figures() const { return figures_; }

 private:
  void WriteIndex();
  void WriteRoot(const std::string& words, const std::string& records);

  SiteFiles& files_;
  SpillFile recordSpill_;  // every record, for the word shards
  WordPostings postings_;
  ShardNames names_;
  KeyDirectory recordDirectory_;
  RecordShards recordShards_;
  FileIds ids_;
  std::string areaName_;  // UTF-8
  std::uint64_t areaId_ = 0;  // the first file's number of the area
  std::uint64_t position_ = 0;  // of the next file in its area
  bool indexing_ = false;  // false for an area whose numbers would not fit
  std::uint32_t fileCount_ = 0;
  SearchRecords records_;
  std::string rowAddress_;  // "PAGE#ID" of the entry's row; empty without a site
  SearchFigures figures_;
  bool failed_ = false;
};

}  // namespace velkor
