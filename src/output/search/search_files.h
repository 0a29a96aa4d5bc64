#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "output/site_files.h"

namespace velkor {

// No file of the search's index is larger.
inline constexpr std::size_t kLargestShard = 64 * 1024;

// "suche.w.3.json": shard 3 of the kind `kind` ('w' words, 'p' file
// numbers, 'r' records).
std::string ShardName(char kind, std::uint64_t number);

// "suche.d.1.3.json": file 3 of the directory's level 1.
std::string DirectoryName(std::uint64_t level, std::uint64_t number);

// Writes `bytes` as the file `name` of the site's folder; false when it
// could not be (the site reports it).
bool WriteSearchFile(SiteFiles& files, std::string name, std::string_view bytes);

}  // namespace velkor
