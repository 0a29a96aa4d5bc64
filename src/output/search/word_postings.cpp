/*
 * Turns files with their words into words with their files, by sorting on disk. BeginFile and
 * AddWord gather a batch in memory, SpillBatch writes it as a sorted run, Finish merges runs until
 * few enough are left to read at once, and Next draws one word at a time from a heap of cursors
 * over them. A file's words stay within one run and later runs hold higher file numbers; the merge
 * counts on both. A failure is kept in failed_, after which adding does nothing and Next gives
 * false.
 */
#include "output/search/word_postings.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "output/search/search_words.h"
#include "output/search/word_trie.h"

namespace velkor {

namespace {

// Each run a merge reads gets a buffer this large; more runs than the budget
// has buffers for are merged in passes first.
constexpr std::size_t kCursorBuffer = 32 * 1024;
// Marks a new slot that has no file yet; NextPosting refuses this value as a file number.
constexpr std::uint32_t kNoPosting = UINT32_MAX;

// Takes eight bytes at a time and pads the rest with zeros; the length in the seed tells a word
// from the same word with zero bytes after it. The hash stays in memory and is not written to a
// run, so the machine's byte order does not matter.
std::uint64_t HashWord(std::string_view word) {
  std::uint64_t hash = 0x9E3779B97F4A7C15ull * (word.size() + 1);
  std::size_t at = 0;
  for (; at + 8 <= word.size(); at += 8) {
    std::uint64_t chunk;
    std::memcpy(&chunk, word.data() + at, 8);
    hash = (hash ^ chunk) * 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 29;
  }
  if (at < word.size()) {
    std::uint64_t chunk = 0;
    std::memcpy(&chunk, word.data() + at, word.size() - at);
    hash = (hash ^ chunk) * 0xC4CEB9FE1A85EC53ull;
    hash ^= hash >> 29;
  }
  return hash;
}

// Seven bits a byte, the lowest first, with the top bit set while more follow: 300 becomes AC 02.
void AppendVarint(std::string& out, std::uint64_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<char>((value & 0x7F) | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<char>(value));
}

// A run's words one after another (see SpillBatch): the word and how many
// files it is in, then each file as the distance from the one before, the
// first kShownHits with their record's place.
void AppendWordHead(std::string& run, std::string_view word, std::uint64_t count) {
  AppendVarint(run, word.size());
  run.append(word);
  AppendVarint(run, count);
}

void AppendPosting(std::string& run, std::uint32_t file, std::uint32_t before, std::uint64_t index,
                   const RecordRef& ref) {
  // The files 5 and 9 are written as 5 and 4. Files must ascend within a word, or the unsigned
  // difference wraps.
  AppendVarint(run, file - before);
  // The index counts through the whole word, not through one piece of it; NextPosting decides by
  // the same rule whether a record follows, so the two must change together.
  if (index < kShownHits) {
    AppendVarint(run, ref.offset);
    AppendVarint(run, ref.length);
  }
}

}  // namespace

// Reads one run from the spill file: its words one after another, each with
// its count and files.
struct WordPostings::Cursor {
  SpillFile* spill = nullptr;
  std::uint64_t at = 0;  // the next byte of the run not yet in the buffer
  std::uint64_t end = 0;
  std::string buffer;
  std::size_t pos = 0;
  bool ok = true;

  std::string word;
  bool hasWord = false;
  std::uint32_t count = 0;
  std::uint32_t taken = 0;  // postings of the word read so far
  std::uint32_t lastFile = 0;

  // Called only with the buffer used up, since it replaces it. The end of the run gives false but
  // leaves ok alone: whether ending there is an error is for the caller to say.
  bool Refill() {
    if (at >= end) return false;
    const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(kCursorBuffer, end - at));
    if (!spill->Read(at, take, buffer)) {
      ok = false;
      return false;
    }
    at += take;
    pos = 0;
    return true;
  }

  bool Varint(std::uint64_t& value) {
    value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      // A run that ends inside a number is damaged, unlike one that ends between words.
      if (pos == buffer.size() && !Refill()) {
        ok = false;
        return false;
      }
      const auto byte = static_cast<unsigned char>(buffer[pos++]);
      value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) return true;
    }
    ok = false;
    return false;
  }

  // Moves to the next word of the run; false at its end.
  bool NextWord() {
    hasWord = false;
    // The one place where a run may end properly: false with ok still true.
    if (pos == buffer.size() && !Refill()) return false;
    std::uint64_t size = 0;
    // Checked before the resize, so that a damaged size cannot ask for a huge word. AddWord keeps
    // longer words out, so a sound run passes.
    if (!Varint(size) || size > kLongestIndexWord) {
      ok = false;
      return false;
    }
    word.resize(static_cast<std::size_t>(size));
    for (std::size_t i = 0; i < word.size(); ++i) {
      // A word may lie across two buffers, so it is copied byte by byte with a refill between.
      if (pos == buffer.size() && !Refill()) {
        ok = false;
        return false;
      }
      word[i] = buffer[pos++];
    }
    std::uint64_t n = 0;
    if (!Varint(n) || n == 0 || n > UINT32_MAX) {
      ok = false;
      return false;
    }
    count = static_cast<std::uint32_t>(n);
    taken = 0;
    lastFile = 0;
    hasWord = true;
    return true;
  }

  // The word's next file; its record too while it is among the first.
  bool NextPosting(std::uint32_t& file, RecordRef& ref) {
    std::uint64_t delta = 0;
    if (!Varint(delta)) return false;
    const std::uint64_t value = (taken == 0 ? 0 : lastFile) + delta;
    if (value >= UINT32_MAX) {
      ok = false;
      return false;
    }
    file = lastFile = static_cast<std::uint32_t>(value);
    if (taken < kShownHits) {
      std::uint64_t length = 0;
      if (!Varint(ref.offset) || !Varint(length) || length > UINT32_MAX) {
        ok = false;
        return false;
      }
      ref.length = static_cast<std::uint32_t>(length);
    }
    ++taken;
    return true;
  }
};

WordPostings::WordPostings(int folder, std::size_t memoryBudget)
    : folder_(folder), budget_(std::max<std::size_t>(memoryBudget, 1)) {
  // The table ends up with at least an eighth of the budget: for 64 MiB it grows to 1048576
  // entries, which take 8 MiB. Doubling from 64 keeps its length a power of two, which the masks
  // need.
  std::size_t tableSize = 64;
  while (tableSize * sizeof(std::uint64_t) * 8 < budget_) tableSize *= 2;
  table_.assign(tableSize, 0);
  slots_.reserve(tableSize / 2);
  occurrences_.reserve(budget_ / 16);
  if (!spill_.Open(folder_, "suche")) failed_ = true;
}

// Defined here because destroying the cursors needs the whole Cursor type, which the header only
// declares.
WordPostings::~WordPostings() = default;

std::size_t WordPostings::BatchBytes() const {
  // With what spilling the batch takes besides: six numbers a word and one
  // a file it is in.
  return slots_.size() * (sizeof(Slot) + 24) + words_.size() +
         table_.size() * sizeof(std::uint64_t) + occurrences_.size() * 12 +
         refs_.size() * sizeof(RecordRef);
}

std::string_view WordPostings::WordOf(const Slot& slot) const {
  return std::string_view(words_.data() + slot.wordAt, slot.wordSize);
}

// A batch is spilled only between two files, never within one, so a file's words are all in one
// run. A single file with very many words can therefore take the batch over the budget.
void WordPostings::BeginFile(std::uint32_t file, const RecordRef& ref) {
  if (failed_) return;
  if (!refs_.empty() && (BatchBytes() >= budget_ || slots_.size() * 2 >= table_.size())) {
    if (!SpillBatch()) return;
  }
  // Within a batch the numbers must rise by one a file, because SpillBatch finds a file's record
  // at refs_[file - batchFirst_].
  if (refs_.empty()) batchFirst_ = file;
  file_ = file;
  anyFile_ = true;
  refs_.push_back(ref);
}

// A table entry: the upper half of the word's hash, and its slot + 1.
void WordPostings::GrowTable() {
  std::vector<std::uint64_t> table(table_.size() * 2, 0);
  const std::size_t mask = table.size() - 1;
  for (std::uint32_t s = 0; s < slots_.size(); ++s) {
    // An entry keeps only the upper half of the hash, while the place comes from the lower, so the
    // word is hashed again. The slots hold different words, so no comparison is needed.
    const std::uint64_t hash = HashWord(WordOf(slots_[s]));
    std::size_t at = static_cast<std::size_t>(hash) & mask;
    while (table[at] != 0) at = (at + 1) & mask;
    // With slot + 1, the entry of slot 0 is not taken for an empty place even when the upper half
    // is zero.
    table[at] = (hash & 0xFFFFFFFF00000000ull) | (s + 1);
  }
  table_ = std::move(table);
}

// Gives the word's slot, making one with a count of 0 when the word is new to the batch. This may
// move slots_, so a reference to a slot must be taken after the call, as AddWord does.
std::uint32_t WordPostings::SlotOf(std::string_view word) {
  // A file with more words than the batch was made for makes it larger.
  if (slots_.size() * 2 >= table_.size()) GrowTable();
  const std::uint64_t hash = HashWord(word);
  const std::uint64_t tag = hash & 0xFFFFFFFF00000000ull;
  const std::size_t mask = table_.size() - 1;
  // The table is at most half full, so the probe reaches an empty place when the word is not
  // there.
  for (std::size_t at = static_cast<std::size_t>(hash) & mask;; at = (at + 1) & mask) {
    const std::uint64_t entry = table_[at];
    if (entry == 0) {
      Slot slot;
      // An offset, not a pointer, since words_ may move as it grows.
      slot.wordAt = static_cast<std::uint32_t>(words_.size());
      slot.wordSize = static_cast<std::uint32_t>(word.size());
      slot.lastFile = kNoPosting;
      words_.insert(words_.end(), word.begin(), word.end());
      slots_.push_back(slot);
      table_[at] = tag | slots_.size();
      return static_cast<std::uint32_t>(slots_.size() - 1);
    }
    // Most other words are passed over here without reading their bytes; equal upper halves still
    // need the comparison below.
    if ((entry & 0xFFFFFFFF00000000ull) != tag) continue;
    const std::uint32_t index = static_cast<std::uint32_t>(entry) - 1;
    const Slot& slot = slots_[index];
    if (slot.wordSize == word.size() && std::memcmp(words_.data() + slot.wordAt, word.data(), word.size()) == 0) {
      return index;
    }
  }
}

void WordPostings::AddWord(std::string_view word) {
  if (failed_ || !anyFile_ || word.empty() || word.size() > kLongestIndexWord) return;
  const std::uint32_t index = SlotOf(word);
  Slot& slot = slots_[index];
  // The files come one after another, so remembering the last one is enough to find repeats.
  if (slot.lastFile == file_ && slot.count > 0) return;
  slot.lastFile = file_;
  ++slot.count;
  occurrences_.push_back(static_cast<std::uint64_t>(index) << 32 | file_);
}

// The batch's words in sorted order, each with its files (AppendWordHead,
// AppendPosting).
bool WordPostings::SpillBatch() {
  // By the first eight bytes as a number first: most words differ there.
  struct Sorted {
    std::uint64_t front;
    std::uint32_t slot;
  };
  std::vector<Sorted> sorted(slots_.size());
  for (std::uint32_t i = 0; i < sorted.size(); ++i) {
    const std::string_view word = WordOf(slots_[i]);
    // Padded with zeros and read with the first byte on top, numbers sort as unsigned bytes do:
    // "ab" gives 6162000000000000 in hexadecimal. Words with equal fronts are compared in full.
    unsigned char bytes[8] = {};
    std::memcpy(bytes, word.data(), std::min<std::size_t>(8, word.size()));
    std::uint64_t front = 0;
    for (const unsigned char byte : bytes) front = front << 8 | byte;
    sorted[i] = {front, i};
  }
  std::sort(sorted.begin(), sorted.end(), [this](const Sorted& a, const Sorted& b) {
    if (a.front != b.front) return a.front < b.front;
    return WordOf(slots_[a.slot]) < WordOf(slots_[b.slot]);
  });
  std::vector<std::uint32_t> order(slots_.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = sorted[i].slot;
  // Given back before the arrays below are made, to keep the peak of memory down.
  std::vector<Sorted>().swap(sorted);
  // Where each word's files begin among them all, in sorted word order.
  std::vector<std::uint32_t> start(slots_.size() + 1, 0);
  // Counts of 2, 3 and 1 give starts of 0, 2, 5 and 6; the last is the number of occurrences.
  for (std::size_t rank = 0; rank < order.size(); ++rank) {
    start[rank + 1] = start[rank] + slots_[order[rank]].count;
  }
  std::vector<std::uint32_t> rankOf(slots_.size());
  for (std::uint32_t rank = 0; rank < order.size(); ++rank) rankOf[order[rank]] = rank;
  std::vector<std::uint32_t> files(occurrences_.size());
  {
    // The next free place of each word. The occurrences are taken in the order they were added, so
    // each word's files come out ascending without a sort.
    std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
    for (const std::uint64_t occurrence : occurrences_) {
      const std::uint32_t rank = rankOf[occurrence >> 32];
      files[next[rank]++] = static_cast<std::uint32_t>(occurrence);
    }
  }
  occurrences_.clear();

  Run run;
  // Stands for nothing written yet, since 0 is a possible offset.
  run.begin = UINT64_MAX;
  std::string bytes;
  for (std::size_t rank = 0; rank < order.size(); ++rank) {
    const Slot& slot = slots_[order[rank]];
    AppendWordHead(bytes, WordOf(slot), slot.count);
    std::uint32_t last = 0;
    for (std::uint32_t i = 0; i < slot.count; ++i) {
      const std::uint32_t file = files[start[rank] + i];
      AppendPosting(bytes, file, last, i, refs_[file - batchFirst_]);
      last = file;
    }
    // Written in pieces to bound the buffer. A run is one range from its first piece to its last,
    // so nothing else may be appended to spill_ in between.
    if (bytes.size() >= 64 * 1024 || rank + 1 == order.size()) {
      std::uint64_t offset = 0;
      if (!spill_.Append(bytes, offset)) {
        failed_ = true;
        return false;
      }
      if (run.begin == UINT64_MAX) run.begin = offset;
      run.end = offset + bytes.size();
      bytes.clear();
    }
  }
  // A batch whose files had no words leaves no run.
  if (run.begin != UINT64_MAX) runs_.push_back(run);

  slots_.clear();
  words_.clear();
  refs_.clear();
  // The entries point into slots_, so they must go with it; the table keeps its length for the
  // next batch.
  std::fill(table_.begin(), table_.end(), 0);
  return true;
}

// The standard heap keeps the greatest element in front, so this order is reversed to bring out
// the least word. For equal words the earlier run comes first, which keeps the files ascending.
bool WordPostings::CursorBefore(std::size_t a, std::size_t b) const {
  // A heap's "after": the later word, or the later run for the same word.
  const int order = cursors_[a]->word.compare(cursors_[b]->word);
  return order != 0 ? order > 0 : a > b;
}

bool WordPostings::OpenCursors(std::size_t first, std::size_t last) {
  cursors_.clear();
  heap_.clear();
  for (std::size_t r = first; r < last; ++r) {
    auto cursor = std::make_unique<Cursor>();
    cursor->spill = &spill_;
    cursor->at = runs_[r].begin;
    cursor->end = runs_[r].end;
    // The result is not needed: ok tells damage from an end, and hasWord whether the cursor goes
    // on the heap.
    cursor->NextWord();
    if (!cursor->ok) return false;
    if (cursor->hasWord) heap_.push_back(cursors_.size());
    // Kept even without a word, so that indexes into cursors_ follow the order of the runs, as
    // CursorBefore needs.
    cursors_.push_back(std::move(cursor));
  }
  std::make_heap(heap_.begin(), heap_.end(),
                 [this](std::size_t a, std::size_t b) { return CursorBefore(a, b); });
  return true;
}

// The cursors given in `same` are off the heap but still at the word. They come back through
// AdvanceCursors, which TakePostings calls, and that must happen before the next word is taken.
bool WordPostings::TakeLeastWord(std::string& word, std::vector<std::size_t>& same) {
  same.clear();
  if (heap_.empty()) return false;
  const auto after = [this](std::size_t a, std::size_t b) { return CursorBefore(a, b); };
  word = cursors_[heap_.front()]->word;
  while (!heap_.empty() && cursors_[heap_.front()]->word == word) {
    std::pop_heap(heap_.begin(), heap_.end(), after);
    same.push_back(heap_.back());
    heap_.pop_back();
  }
  return true;
}

bool WordPostings::AdvanceCursors(const std::vector<std::size_t>& same) {
  const auto after = [this](std::size_t a, std::size_t b) { return CursorBefore(a, b); };
  for (const std::size_t c : same) {
    Cursor& cursor = *cursors_[c];
    // Nothing skips unread postings here, so each cursor must have given all of its word's files
    // first; otherwise their bytes would be read as a word.
    cursor.NextWord();
    if (!cursor.ok) return false;
    if (cursor.hasWord) {
      heap_.push_back(c);
      std::push_heap(heap_.begin(), heap_.end(), after);
    }
  }
  return true;
}

bool WordPostings::TakePostings(const std::vector<std::size_t>& same,
                                const std::function<void(std::uint32_t, const RecordRef&)>& take) {
  // Lets file 0 come first, though `last` also starts at 0.
  bool any = false;
  std::uint32_t last = 0;
  for (const std::size_t c : same) {
    Cursor& cursor = *cursors_[c];
    while (cursor.taken < cursor.count) {
      std::uint32_t file = 0;
      RecordRef ref;
      // Files must rise strictly, across runs too. Those before a bad one have already gone to
      // `take`, so a caller must drop its result on false.
      if (!cursor.NextPosting(file, ref) || (any && file <= last)) return false;
      take(file, ref);
      last = file;
      any = true;
    }
  }
  return AdvanceCursors(same);
}

// Merges the runs in groups of `fanIn` into fewer, longer runs, until no
// more than `fanIn` are left.
bool WordPostings::MergeRuns(std::size_t fanIn) {
  std::string word;
  std::vector<std::size_t> same;
  std::string bytes;
  // With a fanIn of 4, ten runs become three in one pass and the loop ends. A fanIn below 2 would
  // never shrink them. Only neighbours are merged, so later runs still hold higher files.
  while (runs_.size() > fanIn) {
    std::vector<Run> merged;
    for (std::size_t first = 0; first < runs_.size(); first += fanIn) {
      const std::size_t last = std::min(runs_.size(), first + fanIn);
      if (last - first == 1) {
        merged.push_back(runs_[first]);
        continue;
      }
      if (!OpenCursors(first, last)) return false;
      Run run;
      run.begin = UINT64_MAX;
      const auto flush = [&] {
        std::uint64_t offset = 0;
        if (!spill_.Append(bytes, offset)) return false;
        if (run.begin == UINT64_MAX) run.begin = offset;
        run.end = offset + bytes.size();
        bytes.clear();
        return true;
      };
      while (TakeLeastWord(word, same)) {
        std::uint64_t count = 0;
        // The count stands before the files and so is summed from the runs' heads. The sum is
        // exact because no file is in two runs.
        for (const std::size_t c : same) count += cursors_[c]->count;
        if (count > UINT32_MAX) return false;
        AppendWordHead(bytes, word, count);
        std::uint32_t before = 0;
        std::uint64_t written = 0;
        bool flushed = true;
        const bool taken = TakePostings(same, [&](std::uint32_t file, const RecordRef& ref) {
          // The distance and the index go on across the runs, so records of a later run are
          // dropped once earlier ones have filled the first kShownHits.
          AppendPosting(bytes, file, before, written++, ref);
          before = file;
          // The callback cannot stop TakePostings, so a failed write is remembered and looked at
          // afterwards.
          if (bytes.size() >= 64 * 1024) flushed = flush() && flushed;
        });
        if (!taken || !flushed) return false;
      }
      if (!bytes.empty() && !flush()) return false;
      if (run.begin != UINT64_MAX) merged.push_back(run);
    }
    runs_ = std::move(merged);
  }
  return true;
}

bool WordPostings::Finish(std::uint32_t boardFiles) {
  // A second call only repeats the result; the batch is already gone.
  if (finished_) return !failed_;
  finished_ = true;
  boardFiles_ = boardFiles;
  if (!failed_ && !slots_.empty()) SpillBatch();
  // The batch's memory goes to the merge's buffers.
  std::vector<Slot>().swap(slots_);
  std::vector<char>().swap(words_);
  std::vector<std::uint64_t>().swap(table_);
  std::vector<std::uint64_t>().swap(occurrences_);
  std::vector<RecordRef>().swap(refs_);
  if (failed_) return false;
  // One buffer for each run read at once: a budget of 1 MiB allows 32. Two is the least that lets
  // MergeRuns make progress.
  const std::size_t fanIn = std::max<std::size_t>(2, budget_ / kCursorBuffer);
  if (!MergeRuns(fanIn) || !OpenCursors(0, runs_.size())) failed_ = true;
  return !failed_;
}

bool WordPostings::Next(std::string& word, FileSet& files, std::vector<Hit>& first) {
  files = FileSet{};
  first.clear();
  // The end and a failure both give false here; Failed tells them apart.
  if (failed_ || !finished_ || !TakeLeastWord(word, same_)) return false;
  const bool taken = TakePostings(same_, [&](std::uint32_t file, const RecordRef& ref) {
    // TakePostings gives the files ascending and once each, as AddFileInOrder needs.
    AddFileInOrder(files, file, boardFiles_);
    // Past kShownHits the run holds no record, and `ref` is only an empty default.
    if (first.size() < kShownHits) first.push_back(Hit{file, ref});
  });
  if (!taken) failed_ = true;
  return taken;
}

}  // namespace velkor
