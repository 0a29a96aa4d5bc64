#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bbsdata/file_database.h"
#include "entries/day_number.h"
#include "entries/transfer_note.h"
#include "text/text_writer.h"

namespace velkor {

// What every entry of a run shares, made once: the transfer rates ready to
// be written, and room for a description with its note.
struct EntryWriter {
  std::vector<TransferRate> rates;
  std::size_t longestNote = 0;
  std::string annotated;  // the description and its note, with room behind
};

EntryWriter MakeEntryWriter(const std::vector<std::uint16_t>& xferRates);

// Writes one file's entry line and continuation lines to the main list and,
// for a new file, to the new-files list (when there is one). The transfer
// note, when rates are configured, follows the description.
void WriteEntry(EntryWriter& writer, const FileEntry& entry, const FileAge& age,
                TextWriter& mainList, TextWriter* newList);

// The same for a single entry, adding its size to the area's byte total.
void WriteEntryLines(const FileEntry& entry, const FileAge& age,
                     const std::vector<std::uint16_t>& xferRates, TextWriter& mainList,
                     TextWriter* newList, std::uint64_t& areaByteTotal);

}  // namespace velkor
