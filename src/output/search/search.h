#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "output/rendering.h"
#include "output/search/word_shards.h"
#include "output/site_files.h"
#include "output/search/word_postings.h"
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
// in shards of board order ("suche.r.N.json", their first file numbers in
// "suche.r.json"); the words and their beginnings with the files they are
// found in (WordTrie: "suche.w.N.json", "suche.p.N.json"); the directory of
// the word shards ("suche.json", "suche.d.L.N.json"); and the script
// "suche.js" that reads them. During the walk each file's record goes to a
// spill file and a shard, its words to WordPostings; once the walk has ended
// the words, merged in sorted order, make the trie. Memory stays within the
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
  void FlushRecordShard();
  void WriteIndex();
  void WriteRoot(std::uint64_t level, const std::vector<std::string>& words);

  SiteFiles& files_;
  SpillFile records_;
  WordPostings postings_;
  std::string areaName_;  // UTF-8
  std::uint32_t fileCount_ = 0;
  std::string record_;
  std::string recordShard_;
  std::vector<std::uint32_t> recordShardStarts_;
  SearchFigures figures_;
  bool failed_ = false;
};

}  // namespace velkor
