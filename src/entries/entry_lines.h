#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bbsdata/file_database.h"
#include "entries/day_number.h"
#include "text/text_writer.h"

namespace velkor {

// Writes one file's entry line and continuation lines to the main list and,
// for a new file, to the new-files list (when there is one), and adds its
// size to the area's byte total. The transfer note, when rates are
// configured, follows the description.
void WriteEntryLines(const FileEntry& entry, const FileAge& age,
                     const std::vector<std::uint16_t>& xferRates, TextWriter& mainList,
                     TextWriter* newList, std::uint64_t& areaByteTotal);

}  // namespace velkor
