#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "bbsdata/file_database.h"

namespace velkor {

// What a result shows of a file, as a JSON array: [number in board order,
// name, area, size in bytes, date as "TT.MM.JJJJ" ("" for none),
// description, address of its row "PAGE#ID"]. The texts as UTF-8.
void AppendSearchRecord(std::string& out, std::uint32_t file, const FileEntry& entry,
                        std::string_view areaNameUtf8, std::string_view rowAddress);

}  // namespace velkor
