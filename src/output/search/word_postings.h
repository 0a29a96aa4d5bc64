#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "output/search/file_set.h"
#include "output/search/word_shards.h"
#include "text/spill_file.h"

namespace velkor {

// The files of every word of the board, inverted in batches: the walk adds
// each file's words, a batch gathers them in memory by word, and a full
// batch is spilled as a run (its words sorted, each with its files) to a
// temporary file of the run's own. At the end the runs are merged, so that
// the words come out in sorted order, each with all of its files in the
// order they were added and the records of the first kShownHits of them.
// Memory stays within the budget, whatever the board's size.
class WordPostings {
 public:
  // `folder` must stay open while the postings live.
  WordPostings(int folder, std::size_t memoryBudget);
  ~WordPostings();
  WordPostings(const WordPostings&) = delete;
  WordPostings& operator=(const WordPostings&) = delete;

  // Files come in the order of their numbers, each before its words.
  void BeginFile(std::uint32_t file, const RecordRef& ref);
  // A word of the file begun last; the same word twice counts once.
  void AddWord(std::string_view word);

  // Ends adding; false on failure. `boardFiles` is above every file number.
  bool Finish(std::uint32_t boardFiles);

  // The next word in sorted order (unsigned bytes, a beginning before the
  // words it begins), with its files and the first of them with their
  // records; false at the end or on failure.
  bool Next(std::string& word, FileSet& files, std::vector<Hit>& first);

  bool Failed() const { return failed_; }
  std::size_t Runs() const { return runs_.size(); }

  struct Run {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
  };
  struct Cursor;

 private:
  struct Slot {
    std::uint32_t wordAt = 0;
    std::uint32_t wordSize = 0;
    std::uint32_t lastFile = 0;
    std::uint32_t count = 0;
  };

  std::size_t BatchBytes() const;
  std::uint32_t SlotOf(std::string_view word);
  void GrowTable();
  std::string_view WordOf(const Slot& slot) const;
  bool SpillBatch();
  bool MergeRuns(std::size_t fanIn);
  bool CursorBefore(std::size_t a, std::size_t b) const;
  // The runs [first, last) opened for merging.
  bool OpenCursors(std::size_t first, std::size_t last);
  // The least word of the open runs, and the runs that have it, in order.
  bool TakeLeastWord(std::string& word, std::vector<std::size_t>& same);
  bool AdvanceCursors(const std::vector<std::size_t>& same);
  // Gives take(file, ref) for each file of the word the runs `same` hold, in
  // order, then moves those runs on; false when a run is damaged.
  bool TakePostings(const std::vector<std::size_t>& same,
                    const std::function<void(std::uint32_t, const RecordRef&)>& take);

  int folder_;
  std::size_t budget_;
  bool failed_ = false;
  bool finished_ = false;
  std::uint32_t boardFiles_ = 0;

  // The batch in memory.
  std::vector<Slot> slots_;
  std::vector<char> words_;
  std::vector<std::uint64_t> table_;  // see GrowTable; 0 for none; a power of two long
  std::vector<std::uint64_t> occurrences_;  // slot << 32 | file, in the order added
  std::vector<RecordRef> refs_;             // of the batch's files, from batchFirst_
  std::uint32_t batchFirst_ = 0;
  std::uint32_t file_ = 0;
  bool anyFile_ = false;

  SpillFile spill_;
  std::vector<Run> runs_;
  std::vector<std::unique_ptr<Cursor>> cursors_;
  std::vector<std::size_t> heap_;
  std::vector<std::size_t> same_;
};

}  // namespace velkor
