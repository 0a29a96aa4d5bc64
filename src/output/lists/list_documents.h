#pragma once

#include <cstdint>
#include <string>

#include "text/text_writer.h"

namespace velkor {

// Copies a text file into the main list and, when given, the new-files list,
// piece by piece as the text reader delivers it. A file that cannot be opened
// (or an empty path), or that is one of the lists, is passed over without a word.
// The copy stops once writing every list it copies into has failed.
void CopyTextFile(const std::string& path, TextWriter& mainList, TextWriter* newList);

// "\n\n( *** Gesamt : %llu Bytes in %llu Dateien *** )\n"
void AreaTotalLine(std::string& out, std::uint64_t areaByteTotal, std::uint64_t recordCount);

}  // namespace velkor
