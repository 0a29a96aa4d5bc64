#pragma once

#include <cstdint>

#include "bbsdata/area_record.h"
#include "bbsdata/file_database.h"
#include "entries/calendar_date.h"
#include "entries/day_number.h"

namespace velkor {

// What the walk knows when the board begins.
struct BoardStart {
  CalendarDate today;  // the run's today, as the age markers measure it
};

// What the walk knows when an area begins.
struct AreaStart {
  std::uint64_t recordCount = 0;  // FILES.DAT records; fewer entries follow if it shrinks
};

// An area's figures once its last entry was read.
struct AreaEnd {
  std::uint64_t fileCount = 0;  // the entries listed
  std::uint64_t byteTotal = 0;  // their sizes, summed in 64 bits
  bool complete = true;         // false when FILES.DAT or FILES.DMP ended early
};

// One rendering of the board: the text lists, the site, the catalogue. The
// walk hands every rendering the same events in this order: the board
// begins; for each listed area, the area begins, each entry, the area ends;
// the board ends. A rendering streams what it writes as it goes, reads no
// file of the board and knows no other rendering.
class Rendering {
 public:
  virtual ~Rendering() = default;
  virtual void BoardBegins(const BoardStart& start) = 0;
  virtual void AreaBegins(const AreaRecord& area, const AreaStart& start) = 0;
  virtual void Entry(const FileEntry& entry, const FileAge& age) = 0;
  virtual void AreaEnds(const AreaRecord& area, const AreaEnd& end) = 0;
  virtual void BoardEnds() = 0;
};

}  // namespace velkor
