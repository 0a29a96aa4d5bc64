/*
 * Buffers length-prefixed records in memory, writes them to an unnamed or already removed file,
 * and reads them back through a second buffer. The calls go in one order: open, spool the records,
 * rewind once, then take records until false. Spooling reports nothing itself; a failure sets
 * `failed`, which sticks and shows at the rewind or after the last read.
 */
#include "output/site/row_spool.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "text/temporary_files.h"

namespace velkor {

namespace {

constexpr std::size_t kHeaderSize = 5;  // the kind and a 32-bit length, little-endian

// A write may take only part of the bytes, so the rest is offered again; an interrupted call is
// repeated, and a write of zero bytes counts as failure rather than looping forever.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

void Flush(RowSpool& spool) {
  if (!spool.failed && !WriteAll(spool.fd, spool.pending)) spool.failed = true;
  // Cleared after a failure too, so that the buffer does not keep growing.
  spool.pending.clear();
}

// At least `count` bytes in `read` from `readAt` on, unless the file ends.
// What was taken is dropped only when more must be read, once a buffer.
bool Fill(RowSpool& spool, std::size_t count) {
  // Counted from `readAt`, so a header that is checked but not yet taken is part of `count`.
  if (spool.read.size() - spool.readAt >= count) return true;
  spool.read.erase(0, spool.readAt);
  spool.readAt = 0;
  char chunk[RowSpool::kBufferSize];
  while (spool.read.size() < count && !spool.atEnd) {
    const ssize_t got = ::read(spool.fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      spool.failed = true;
      return false;
    }
    if (got == 0) spool.atEnd = true;
    spool.read.append(chunk, static_cast<std::size_t>(got));
  }
  return spool.read.size() >= count;
}

}  // namespace

RowSpool::~RowSpool() {
  if (fd >= 0) close(fd);
}

bool OpenRowSpool(RowSpool& spool, int folder) {
  spool.fd = openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (spool.fd < 0) {
    std::string name;
    spool.fd = CreateTemporaryFile(folder, "spool", name);
    if (spool.fd < 0) return false;
    // The open descriptor keeps the file usable after its name is gone.
    RemoveTemporaryFile(folder, name);
  }
  spool.pending.reserve(RowSpool::kBufferSize);
  return true;
}

void SpoolRecord(RowSpool& spool, char kind, std::string_view bytes) {
  if (spool.failed) return;
  // The reader refuses the same lengths, so an oversized record fails here instead of being
  // written.
  if (bytes.size() > RowSpool::kLongestRecord) {
    spool.failed = true;
    return;
  }
  const auto length = static_cast<std::uint32_t>(bytes.size());
  // A length of 300 (0x012C) is stored as 2C 01 00 00.
  const char header[kHeaderSize] = {kind, static_cast<char>(length & 0xFF),
                                    static_cast<char>((length >> 8) & 0xFF),
                                    static_cast<char>((length >> 16) & 0xFF),
                                    static_cast<char>(length >> 24)};
  spool.pending.append(header, kHeaderSize);
  spool.pending.append(bytes);
  if (spool.pending.size() >= RowSpool::kBufferSize) Flush(spool);
}

bool RewindRowSpool(RowSpool& spool) {
  Flush(spool);
  spool.read.clear();
  spool.readAt = 0;
  spool.atEnd = false;
  if (!spool.failed && lseek(spool.fd, 0, SEEK_SET) != 0) spool.failed = true;
  return !spool.failed;
}

bool NextSpooledRecord(RowSpool& spool, char& kind, std::string& bytes) {
  if (spool.failed) return false;
  if (!Fill(spool, kHeaderSize)) {
    // A record cut short was never written whole.
    if (spool.read.size() > spool.readAt) spool.failed = true;
    return false;
  }
  // Unsigned, so that a length byte above 127 is not sign-extended.
  const auto* header = reinterpret_cast<const unsigned char*>(spool.read.data() + spool.readAt);
  const std::uint32_t length = header[1] | (header[2] << 8) | (header[3] << 16) |
                               (std::uint32_t{header[4]} << 24);
  if (length > RowSpool::kLongestRecord || !Fill(spool, kHeaderSize + length)) {
    spool.failed = true;
    return false;
  }
  // Taken from the buffer anew: the second Fill may have moved its bytes, leaving `header` stale.
  kind = spool.read[spool.readAt];
  bytes.assign(spool.read, spool.readAt + kHeaderSize, length);
  spool.readAt += kHeaderSize + length;
  return true;
}

}  // namespace velkor
