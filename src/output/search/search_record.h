#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "bbsdata/file_database.h"

namespace velkor {

// What a result shows of a file, as a JSON array: [its number (FileIds),
// name, area, size in bytes, date as "TT.MM.JJJJ" ("" for none),
// description, address of its row "PAGE#ID"]. The texts as UTF-8; a
// description longer than kLongestShownDescription bytes is shown as its
// beginning and "…", so that every record fits a shard several times.
inline constexpr std::size_t kLongestShownDescription = 2000;

void AppendSearchRecord(std::string& out, std::uint64_t id, const FileEntry& entry,
                        std::string_view areaNameUtf8, std::string_view rowAddress);

}  // namespace velkor
