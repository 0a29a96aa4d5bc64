#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velkor {

// Sorts byte records by a byte key (compared as unsigned bytes) in bounded
// memory. Records gather in memory until `memoryBudget` is full; each full
// batch is sorted and spilled as a run to a temporary file of the run's own
// in `folder`, and the runs are merged when reading. Records with equal keys
// come out in the order they were added.
//
// The spill file is unlinked the moment it is made, so nothing of it stays
// behind: not on success, not on an error, not when the process is killed.
// `folder` (a folder's descriptor) must stay open while the sort lives.
class ExternalSort {
 public:
  ExternalSort(int folder, std::string_view outputName, std::size_t memoryBudget);
  ~ExternalSort();
  ExternalSort(const ExternalSort&) = delete;
  ExternalSort& operator=(const ExternalSort&) = delete;

  // Adds a record; false once the sort failed (and for every call after).
  bool Add(std::string_view key, std::string_view value);

  // Ends adding; the records can then be read in order. False on failure.
  bool Finish();

  // The next record in key order, valid until the next call; false at the
  // end or on failure (Failed tells which).
  bool Next(std::string_view& key, std::string_view& value);

  bool Failed() const { return error_ != 0; }
  int Error() const { return error_; }  // the errno of the first failure

  // The runs spilled so far, counting those of every merge pass.
  std::size_t SpilledRuns() const { return spilledRuns_; }

  struct Run {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
  };
  struct Cursor;

 private:
  struct Held {
    std::uint32_t offset;
    std::uint32_t keySize;
    std::uint32_t valueSize;
  };

  void SortBatch();
  bool SpillBatch();
  bool OpenSpillFile(int& fd);
  bool MergeDownTo(std::size_t fanIn);
  bool StartMerge();
  bool HeapAfter(std::size_t a, std::size_t b) const;
  bool Fail(int error);

  int folder_;
  std::string outputName_;
  std::size_t budget_;
  int error_ = 0;
  bool finished_ = false;
  std::size_t spilledRuns_ = 0;

  // The batch in memory: bytes of keys and values, and where each record is.
  std::vector<char> bytes_;
  std::vector<Held> held_;
  std::size_t nextHeld_ = 0;  // while reading a batch that never spilled

  int spill_ = -1;
  std::uint64_t spillEnd_ = 0;
  std::vector<Run> runs_;
  std::vector<std::unique_ptr<Cursor>> cursors_;
  std::vector<std::size_t> heap_;
  std::size_t advanceFirst_ = SIZE_MAX;  // the cursor the last record came from
};

}  // namespace velkor
