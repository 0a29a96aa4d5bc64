/*
 * Writes the record of a run's outputs as text lines and reads it back in two passes.
 * NightRecordWriter takes Start, then Placed and Output calls, then Finish, which copies the
 * gathered lines into a new file and puts it in place. ReadNightRecordHead checks the whole file
 * against its closing digest and notes the file's own state. CheckNightRecordOutputs needs that
 * head to know that the file is still the verified one, and hands its output lines to the caller's
 * check.
 */
#include "app/night_record.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

#include "text/input_file.h"
#include "text/output_file.h"
#include "text/text_reader.h"

namespace velkor {

namespace {

constexpr std::uint64_t kLargestRecord = 512ull * 1024 * 1024;

// A state's numbers in the order a line holds them.
template <typename State>
auto Fields(State& state) {
  // Pointers, so that AppendState and ReadState share one order: a const state gives numbers to
  // write out, a mutable one gives places to fill. Another order here would change the meaning of
  // records already on disk.
  return std::array{&state.device,          &state.inode,          &state.size,
                    &state.modifiedSeconds, &state.modifiedNanoseconds, &state.changedSeconds,
                    &state.changedNanoseconds, &state.mode,        &state.owner,
                    &state.group,           &state.links};
}

void AppendState(std::string& line, const RecordedState& state) {
  for (const std::int64_t* n : Fields(state)) {
    line.push_back(' ');
    line.append(std::to_string(*n));
  }
}

bool Before(std::int64_t seconds, std::int64_t nanoseconds, const struct timespec& than) {
  // Strict, so equal times are not before: 5 s 10 ns is before 5 s 11 ns, but not before 5 s 10
  // ns.
  return seconds < than.tv_sec || (seconds == than.tv_sec && nanoseconds < than.tv_nsec);
}

// Reads the numbers of a state after a line's first character, each with a
// blank before it.
bool ReadState(std::string_view& rest, RecordedState& state) {
  for (std::int64_t* n : Fields(state)) {
    if (rest.empty() || rest.front() != ' ') return false;
    rest.remove_prefix(1);
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), *n);
    if (error != std::errc() || end == rest.data()) return false;
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
  }
  return true;
}

// The lines of a record, each without its '\n'; false at the end, and then
// `damaged` when the record ends inside a line or has one too long for it.
struct RecordLines {
  explicit RecordLines(int fd) : file(fdopen(fd, "rb")), reader(MakeTextReader(file.get())) {
    // When fdopen fails it leaves the descriptor open, so it is closed here, and the record counts
    // as damaged.
    if (file) return;
    close(fd);
    damaged = true;
  }
  bool Next(std::string_view& line) {
    if (!file || !ReadTextPiece(reader, piece)) return false;
    if (piece.back() != '\n') {
      damaged = true;
      return false;
    }
    line = std::string_view(piece).substr(0, piece.size() - 1);
    return true;
  }

  FileHandle file;
  TextReader reader;
  std::string piece;
  bool damaged = false;
};

bool ReadHex(std::string_view text, DigestValue& value) {
  if (text.size() != 2 * value.size()) return false;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // Both digits must be used up: in "4g" the parse stops after the 4, and the text is refused.
    const auto [end, error] = std::from_chars(text.data() + 2 * i, text.data() + 2 * i + 2, value[i], 16);
    if (error != std::errc() || end != text.data() + 2 * i + 2) return false;
  }
  return true;
}

// The record, open for reading, when it is the run's own regular file.
int OpenRecord(int siteFolder, struct stat& info) {
  const std::string name(kNightRecordName);
  // O_NOFOLLOW refuses a link at the name, and O_NONBLOCK keeps the open from waiting on a FIFO.
  // The checks below look at the descriptor, so they judge the very file that will be read.
  const int fd = openat(siteFolder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  if (fstat(fd, &info) != 0 || !IsOwnFile(info) || static_cast<std::uint64_t>(info.st_size) > kLargestRecord) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

RecordedState StateOf(const struct stat& info) {
  RecordedState state;
  state.device = static_cast<std::int64_t>(info.st_dev);
  state.inode = static_cast<std::int64_t>(info.st_ino);
  state.size = info.st_size;
  state.modifiedSeconds = info.st_mtim.tv_sec;
  state.modifiedNanoseconds = info.st_mtim.tv_nsec;
  state.changedSeconds = info.st_ctim.tv_sec;
  state.changedNanoseconds = info.st_ctim.tv_nsec;
  state.mode = info.st_mode;
  state.owner = info.st_uid;
  state.group = info.st_gid;
  state.links = info.st_nlink;
  return state;
}

bool NightRecordWriter::Start(int siteFolder, const std::string& shownPath) {
  folder_ = siteFolder;
  shownPath_ = shownPath;
  started_ = lines_.Open(siteFolder, kNightRecordName);
  return started_;
}

void NightRecordWriter::Line(std::string_view line) {
  // The sum covers the line with its '\n'; the reader adds the two separately and must reach the
  // same digest. A failed append is remembered, and Finish then gives up.
  sum_.Add(line);
  std::uint64_t at = 0;
  if (!lines_.Append(line, at)) failed_ = true;
}

void NightRecordWriter::OutputLine(char kind, const struct stat& info, std::string_view name) {
  if (!started_) return;
  line_.clear();
  line_.push_back(kind);
  AppendState(line_, StateOf(info));
  if (!name.empty()) line_.append(1, ' ').append(name);
  line_.push_back('\n');
  Line(line_);
  if (Before(latest_.tv_sec, latest_.tv_nsec, info.st_ctim)) latest_ = info.st_ctim;
}

void NightRecordWriter::Placed(std::string_view name, const struct stat& info) {
  OutputLine('S', info, name);
}

void NightRecordWriter::Output(char kind, const struct stat& info) { OutputLine(kind, info, {}); }

bool NightRecordWriter::Finish(const DigestValue& makings, const DigestValue& walk,
                               const std::vector<std::uint64_t>& areas) {
  if (!started_) return false;
  // Cleared first, so that a second Finish, or an output reported after this one, does nothing.
  started_ = false;
  char hex[24];
  for (const std::uint64_t area : areas) {
    std::snprintf(hex, sizeof hex, "A %016llx\n", static_cast<unsigned long long>(area));
    Line(hex);
  }
  Line("I " + DigestHex(makings) + "\n");
  Line("W " + DigestHex(walk) + "\n");
  std::uint64_t end = 0;
  if (failed_ || !lines_.Append("", end)) return false;
  FileWriter writer;
  if (!CreateFileWriterIn(writer, folder_, std::string(kNightRecordName), shownPath_)) return false;
  std::string piece;
  // Copies in pieces of up to 65536 bytes: 150000 bytes go as 65536, 65536 and 18928.
  for (std::uint64_t at = 0; at < end; at += piece.size()) {
    const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(64 * 1024, end - at));
    if (!lines_.Read(at, take, piece)) {
      DiscardFileWriter(writer);
      return false;
    }
    WriteBytes(writer, piece);
  }
  WriteBytes(writer, "Z " + DigestHex(sum_.Value()) + "\n");
  // The record's time must come after every change it records: on a file
  // system of coarse times the last files may share its tick.
  for (int wait = 0; wait < 200; ++wait) {
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    if (Before(latest_.tv_sec, latest_.tv_nsec, now)) break;
    const struct timespec pause = {0, 1'000'000};
    nanosleep(&pause, nullptr);
  }
  return CloseFileWriter(writer);
}

void NightRecordWriter::Discard() { started_ = false; }

std::optional<NightRecordHead> ReadNightRecordHead(int siteFolder) {
  struct stat info {};
  const int fd = OpenRecord(siteFolder, info);
  if (fd < 0) return std::nullopt;
  RecordLines lines(fd);
  ContentDigest sum;
  NightRecordHead head;
  bool makings = false;
  bool walk = false;
  bool last = false;
  bool good = true;
  std::string_view line;
  while (good && lines.Next(line)) {
    if (last) {
      good = false;  // nothing after the sum
      break;
    }
    if (line.size() < 2 || line[1] != ' ') {
      good = false;
      break;
    }
    const std::string_view rest = line.substr(2);
    switch (line[0]) {
      case 'A': {
        std::uint64_t area = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), area, 16);
        good = error == std::errc() && end == rest.data() + rest.size() && rest.size() == 16;
        head.areas.push_back(area);
        break;
      }
      case 'I': good = ReadHex(rest, head.makings); makings = true; break;
      case 'W': good = ReadHex(rest, head.walk); walk = true; break;
      case 'Z': {
        DigestValue written{};
        good = ReadHex(rest, written) && written == sum.Value();
        last = true;
        // Skips the sum below: the digest was taken before this line, so the line must not enter
        // it.
        continue;
      }
      default: break;
    }
    sum.Add(line);
    sum.Add("\n");
  }
  // A file cut off exactly at a line's end is not marked damaged, but it lacks the "Z", so `last`
  // catches it.
  if (!good || lines.damaged || !last || !makings || !walk) return std::nullopt;
  head.record = StateOf(info);
  head.written = info.st_mtim;
  return head;
}

bool CheckNightRecordOutputs(
    int siteFolder, const NightRecordHead& head,
    const std::function<bool(char kind, std::string_view name, const RecordedState& state)>& check) {
  struct stat info {};
  const int fd = OpenRecord(siteFolder, info);
  if (fd < 0) return false;
  // The sum is not computed again: an unchanged state, change time included, stands for the file
  // the head was verified on.
  bool good = StateOf(info) == head.record;
  RecordLines lines(fd);
  std::string_view line;
  while (good && lines.Next(line)) {
    if (line.empty()) {
      good = false;
      break;
    }
    const char kind = line[0];
    if (kind != 'L' && kind != 'N' && kind != 'K' && kind != 'S') continue;
    std::string_view rest = line.substr(1);
    RecordedState state;
    if (!ReadState(rest, state)) {
      good = false;
      break;
    }
    std::string_view name;
    if (kind == 'S') {
      // The name follows one blank and may hold blanks itself, so the rest of the line is taken
      // whole.
      if (rest.size() < 2 || rest[0] != ' ') {
        good = false;
        break;
      }
      name = rest.substr(1);
    } else if (!rest.empty()) {
      good = false;
      break;
    }
    // The time is tested first, so `check` never sees an output changed at or after the record's
    // modification time; a false answer ends the walk.
    good = Before(state.changedSeconds, state.changedNanoseconds, head.written) &&
           check(kind, name, state);
  }
  return good && !lines.damaged;
}

void RemoveNightRecord(int siteFolder) {
  const std::string name(kNightRecordName);
  struct stat info {};
  // AT_SYMLINK_NOFOLLOW looks at a link itself, which is no regular file, so a link or a folder at
  // the name is left alone.
  if (fstatat(siteFolder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)) {
    unlinkat(siteFolder, name.c_str(), 0);
  }
}

}  // namespace velkor
