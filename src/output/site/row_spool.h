#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velkor {

// Rows of a page put aside while the walk goes, and read back once, in
// order, when it has ended: a page that opens with what only the end of the
// walk knows still streams, holding one record at a time. The records go to
// a file without a name in the site's folder, so nothing is left behind
// whatever ends the run; where the file system makes no such file, to a
// temporary file of the program's name that is removed at once.
struct RowSpool {
  static constexpr std::size_t kBufferSize = 64 * 1024;
  // A record longer than this was not written by this run: reading stops.
  static constexpr std::uint32_t kLongestRecord = 16 * 1024 * 1024;

  int fd = -1;
  bool failed = false;  // a write or a read failed; what is read back is cut
  std::string pending;  // records not yet written
  std::string read;     // bytes read and not yet taken
  std::size_t readAt = 0;
  bool atEnd = false;

  RowSpool() = default;
  RowSpool(const RowSpool&) = delete;
  RowSpool& operator=(const RowSpool&) = delete;
  ~RowSpool();
};

// Opens the spool in the folder `folder`; false when the folder takes no file.
bool OpenRowSpool(RowSpool& spool, int folder);

// Puts a record of kind `kind` (a byte the caller chooses) aside.
void SpoolRecord(RowSpool& spool, char kind, std::string_view bytes);

// Writes what is pending and goes back to the first record.
bool RewindRowSpool(RowSpool& spool);

// The next record, in the order they were put aside; false at the end and
// when reading failed (then `failed` is set).
bool NextSpooledRecord(RowSpool& spool, char& kind, std::string& bytes);

}  // namespace velkor
