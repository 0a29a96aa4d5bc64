/*
 * Sorts key and value records by the bytes of their keys, equal keys in the order added, with a
 * budget for its memory. Add gathers a batch and writes it to a spill file as a sorted run when it
 * is full. Finish comes after the last Add: it sorts the batch in memory if nothing was spilled,
 * else merges runs until few enough remain to read at once. Next then hands out the records, from
 * the batch or from a heap of run cursors. The first failure stays in error_ and stops all three.
 */
#include "text/external_sort.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "text/spill_file.h"

namespace velkor {

namespace {

// A merge gives each run a buffer of at least this much; more runs than the
// budget has buffers for are merged in passes.
constexpr std::size_t kSmallestBuffer = 8 * 1024;
constexpr std::size_t kLargestBuffer = 1024 * 1024;
// Two sizes of at most five bytes each.
constexpr std::size_t kLongestHeader = 10;
constexpr std::size_t kLargestPart = 0x7FFFFFFF;

std::size_t BufferSize(std::size_t budget, std::size_t parts) {
  // The extra share is for the writer that works beside the readers. With 1 MiB and 8 parts each
  // gets 116508 bytes.
  return std::clamp(budget / (parts + 1), std::size_t{4096}, kLargestBuffer);
}

void AppendSize(std::vector<char>& out, std::uint32_t size) {
  // Seven bits a byte, lowest first, the top bit set while more follow: 300 becomes AC 02.
  while (size >= 0x80) {
    out.push_back(static_cast<char>((size & 0x7F) | 0x80));
    size >>= 7;
  }
  out.push_back(static_cast<char>(size));
}

// Reads a size written by AppendSize from [at, end); 0 when it is incomplete.
std::size_t ReadSize(const char* at, const char* end, std::uint32_t& size) {
  size = 0;
  for (std::size_t i = 0; i < 5 && at + i < end; ++i) {
    const auto byte = static_cast<unsigned char>(at[i]);
    size |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * i);
    if ((byte & 0x80) == 0) return i + 1;
  }
  return 0;
}

bool WriteAllAt(int fd, const char* bytes, std::size_t count, std::uint64_t at) {
  while (count > 0) {
    const ssize_t written = pwrite(fd, bytes, count, static_cast<off_t>(at));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = EIO;
      return false;
    }
    bytes += written;
    count -= static_cast<std::size_t>(written);
    at += static_cast<std::uint64_t>(written);
  }
  return true;
}

// Records written one after another to a file, from `end` on.
struct RunWriter {
  int fd;
  // The file offset where the buffer's first byte will land; the logical end is this plus the
  // buffer's size.
  std::uint64_t end;
  std::vector<char> buffer;
  std::size_t limit;

  bool Flush() {
    if (!WriteAllAt(fd, buffer.data(), buffer.size(), end)) return false;
    end += buffer.size();
    buffer.clear();
    return true;
  }

  bool Put(std::string_view key, std::string_view value) {
    AppendSize(buffer, static_cast<std::uint32_t>(key.size()));
    AppendSize(buffer, static_cast<std::uint32_t>(value.size()));
    buffer.insert(buffer.end(), key.begin(), key.end());
    buffer.insert(buffer.end(), value.begin(), value.end());
    // The record is already whole in the buffer, so one larger than the limit makes it grow and is
    // flushed at once.
    return buffer.size() < limit || Flush();
  }
};

bool KeyBefore(std::string_view a, std::string_view b) {
  const int order = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
  return order != 0 ? order < 0 : a.size() < b.size();
}

}  // namespace

// One run being read: its records pass through a buffer of their own.
struct ExternalSort::Cursor {
  int fd;
  std::uint64_t next;  // the file's next byte to read
  std::uint64_t end;   // where the run ends
  std::vector<char> buffer;
  std::size_t head = 0;  // the unread bytes are [head, tail)
  std::size_t tail = 0;
  // Both views point into the buffer and hold only until the next Step, which may move or resize
  // it.
  std::string_view key;
  std::string_view value;

  // Keeps the unread bytes, makes room for at least `need` of them and
  // reads as much of the run as fits.
  bool Fill(std::size_t need) {
    std::memmove(buffer.data(), buffer.data() + head, tail - head);
    tail -= head;
    head = 0;
    if (need > buffer.size()) buffer.resize(need);
    while (tail < buffer.size() && next < end) {
      const std::size_t want =
          static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size() - tail, end - next));
      const ssize_t got = pread(fd, buffer.data() + tail, want, static_cast<off_t>(next));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        if (got == 0) errno = EIO;
        return false;
      }
      tail += static_cast<std::size_t>(got);
      next += static_cast<std::uint64_t>(got);
    }
    return true;
  }

  // Moves to the run's next record: 1, or 0 at its end, or -1 with errno.
  int Step() {
    if (head == tail && next == end) return 0;
    // A header may be cut at the buffer's end; Fill(0) reads on without growing the buffer, which
    // at 4096 bytes or more has room for one.
    if (tail - head < kLongestHeader && next < end && !Fill(0)) return -1;
    std::uint32_t keySize = 0;
    std::uint32_t valueSize = 0;
    const char* at = buffer.data() + head;
    const char* stop = buffer.data() + tail;
    const std::size_t first = ReadSize(at, stop, keySize);
    const std::size_t second = first == 0 ? 0 : ReadSize(at + first, stop, valueSize);
    if (second == 0) {
      errno = EIO;
      return -1;
    }
    const std::size_t total = first + second + keySize + valueSize;
    if (tail - head < total) {
      if (!Fill(total)) return -1;
      if (tail - head < total) {
        errno = EIO;
        return -1;
      }
    }
    // Worked out afresh, because Fill may have moved the bytes and `at` no longer points to them.
    const char* record = buffer.data() + head + first + second;
    key = std::string_view(record, keySize);
    value = std::string_view(record + keySize, valueSize);
    head += total;
    return 1;
  }
};

ExternalSort::ExternalSort(int folder, std::string_view outputName, std::size_t memoryBudget)
    : folder_(folder),
      outputName_(outputName),
      budget_(std::clamp(memoryBudget, std::size_t{4096}, std::size_t{kLargestPart})) {}

ExternalSort::~ExternalSort() {
  if (spill_ >= 0) close(spill_);
}

bool ExternalSort::Fail(int error) {
  if (error_ == 0) error_ = error == 0 ? EIO : error;
  return false;
}

bool ExternalSort::Add(std::string_view key, std::string_view value) {
  if (error_ != 0) return false;
  if (finished_) return Fail(EINVAL);
  // Testing the key first keeps the subtraction from wrapping.
  if (key.size() > kLargestPart || value.size() > kLargestPart - key.size()) {
    return Fail(EOVERFLOW);
  }
  if (bytes_.capacity() == 0) {
    // Reserved once, so the batch never grows past the budget by doubling;
    // the pages are only taken as they are written.
    bytes_.reserve(budget_ / 4 * 3);
    held_.reserve(budget_ / 4 / sizeof(Held));
  }
  const std::size_t size = key.size() + value.size();
  // An empty batch takes a record of any accepted size, so one larger than the reservation goes in
  // alone and lets the vector grow.
  if (!held_.empty() &&
      (bytes_.size() + size > bytes_.capacity() || held_.size() == held_.capacity())) {
    if (!SpillBatch()) return false;
  }
  held_.push_back(Held{static_cast<std::uint32_t>(bytes_.size()),
                       static_cast<std::uint32_t>(key.size()),
                       static_cast<std::uint32_t>(value.size())});
  bytes_.insert(bytes_.end(), key.begin(), key.end());
  bytes_.insert(bytes_.end(), value.begin(), value.end());
  return true;
}

bool ExternalSort::OpenSpillFile(int& fd) {
  fd = CreateSpillFile(folder_, outputName_);
  return fd >= 0 || Fail(errno);
}

void ExternalSort::SortBatch() {
  const char* bytes = bytes_.data();
  // Records added earlier lie earlier in the batch, which keeps equal keys
  // in their order.
  std::sort(held_.begin(), held_.end(), [bytes](const Held& a, const Held& b) {
    const std::string_view keyA(bytes + a.offset, a.keySize);
    const std::string_view keyB(bytes + b.offset, b.keySize);
    // std::sort is not stable, so the offset decides between equal keys.
    if (keyA == keyB) return a.offset < b.offset;
    return KeyBefore(keyA, keyB);
  });
}

bool ExternalSort::SpillBatch() {
  if (spill_ < 0 && !OpenSpillFile(spill_)) return false;
  SortBatch();
  const char* bytes = bytes_.data();
  RunWriter writer{spill_, spillEnd_, {}, BufferSize(budget_, 8)};
  writer.buffer.reserve(writer.limit + kLongestHeader);
  for (const Held& held : held_) {
    const std::string_view key(bytes + held.offset, held.keySize);
    const std::string_view value(bytes + held.offset + held.keySize, held.valueSize);
    if (!writer.Put(key, value)) return Fail(errno);
  }
  if (!writer.Flush()) return Fail(errno);
  runs_.push_back(Run{spillEnd_, writer.end});
  spillEnd_ = writer.end;
  ++spilledRuns_;
  bytes_.clear();
  held_.clear();
  return true;
}

bool ExternalSort::Finish() {
  if (error_ != 0) return false;
  if (finished_) return true;
  // Set before merging, because MergeDownTo reads through Next, which gives nothing until this is
  // true.
  finished_ = true;
  if (runs_.empty()) {
    SortBatch();
    return true;
  }
  if (!held_.empty() && !SpillBatch()) return false;
  // The merge's buffers take the batch's place.
  std::vector<char>().swap(bytes_);
  std::vector<Held>().swap(held_);
  const std::size_t buffers = budget_ / kSmallestBuffer;
  // 1 MiB has 128 buffers: one for the writer, 127 for runs. With fewer than two runs to a group a
  // pass would not reduce their number, hence the floor.
  const std::size_t fanIn = buffers > 3 ? buffers - 1 : 2;
  return MergeDownTo(fanIn) && StartMerge();
}

// Each pass merges neighbouring groups into a new file: 300 runs at a fan-in of 127 become 3, from
// groups of 127, 127 and 46.
bool ExternalSort::MergeDownTo(std::size_t fanIn) {
  while (runs_.size() > fanIn) {
    int target = -1;
    if (!OpenSpillFile(target)) return false;
    RunWriter writer{target, 0, {}, BufferSize(budget_, fanIn)};
    std::vector<Run> merged;
    const std::vector<Run> all = runs_;
    for (std::size_t first = 0; first < all.size(); first += fanIn) {
      // StartMerge and Next work on runs_, so it holds just the group in hand while `all` keeps
      // the full list.
      runs_.assign(all.begin() + static_cast<std::ptrdiff_t>(first),
                   all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), first + fanIn)));
      // Bytes of the previous group may still sit in the writer's buffer, so they count towards
      // the offset.
      const std::uint64_t begin = writer.end + writer.buffer.size();
      if (!StartMerge()) {
        // Until it replaces spill_ below, the new file has no other owner and must be closed on
        // each failure.
        close(target);
        return false;
      }
      std::string_view key;
      std::string_view value;
      while (Next(key, value)) {
        if (!writer.Put(key, value)) {
          close(target);
          return Fail(errno);
        }
      }
      // Next returns false at the end and on failure alike; only error_ tells them apart.
      if (error_ != 0) {
        close(target);
        return false;
      }
      merged.push_back(Run{begin, writer.end + writer.buffer.size()});
      ++spilledRuns_;
    }
    if (!writer.Flush()) {
      close(target);
      return Fail(errno);
    }
    // The cursors read from the old file, so they go before it is closed, and that only after the
    // new one is fully written.
    cursors_.clear();
    close(spill_);
    spill_ = target;
    runs_ = std::move(merged);
  }
  return true;
}

bool ExternalSort::StartMerge() {
  cursors_.clear();
  heap_.clear();
  advanceFirst_ = SIZE_MAX;
  const std::size_t size = BufferSize(budget_, runs_.size());
  for (const Run& run : runs_) {
    auto cursor = std::make_unique<Cursor>();
    cursor->fd = spill_;
    cursor->next = run.begin;
    cursor->end = run.end;
    cursor->buffer.resize(size);
    const int stepped = cursor->Step();
    if (stepped < 0) return Fail(errno);
    cursors_.push_back(std::move(cursor));
    // A run without records stays out of the heap. Cursor numbers follow the order of the runs,
    // which HeapAfter relies on for equal keys.
    if (stepped > 0) heap_.push_back(cursors_.size() - 1);
  }
  std::make_heap(heap_.begin(), heap_.end(), [this](std::size_t a, std::size_t b) {
    return HeapAfter(a, b);
  });
  return true;
}

// Standard heaps keep the greatest on top, so the order is turned round to bring up the smallest
// key; on equal keys the earlier run, with the older records, wins.
bool ExternalSort::HeapAfter(std::size_t a, std::size_t b) const {
  const std::string_view keyA = cursors_[a]->key;
  const std::string_view keyB = cursors_[b]->key;
  if (keyA == keyB) return a > b;
  return KeyBefore(keyB, keyA);
}

bool ExternalSort::Next(std::string_view& key, std::string_view& value) {
  if (error_ != 0 || !finished_) return false;
  if (runs_.empty()) {
    if (nextHeld_ == held_.size()) return false;
    const Held& held = held_[nextHeld_++];
    key = std::string_view(bytes_.data() + held.offset, held.keySize);
    value = std::string_view(bytes_.data() + held.offset + held.keySize, held.valueSize);
    return true;
  }
  const auto after = [this](std::size_t a, std::size_t b) { return HeapAfter(a, b); };
  // The cursor of the last record handed out moves on only now, since stepping earlier would spoil
  // the views the caller was still reading.
  if (advanceFirst_ != SIZE_MAX) {
    const std::size_t cursor = advanceFirst_;
    advanceFirst_ = SIZE_MAX;
    const int stepped = cursors_[cursor]->Step();
    if (stepped < 0) return Fail(errno);
    if (stepped > 0) {
      heap_.push_back(cursor);
      std::push_heap(heap_.begin(), heap_.end(), after);
    }
  }
  if (heap_.empty()) return false;
  std::pop_heap(heap_.begin(), heap_.end(), after);
  const std::size_t cursor = heap_.back();
  heap_.pop_back();
  key = cursors_[cursor]->key;
  value = cursors_[cursor]->value;
  advanceFirst_ = cursor;
  return true;
}

}  // namespace velkor
