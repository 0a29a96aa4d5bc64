#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "output/site_files.h"

namespace velkor {

// No file of the search's index is larger.
inline constexpr std::size_t kLargestShard = 64 * 1024;
// About as much as a shard of words, file numbers or records holds: where
// it ends, its content decides (EndsShard).
inline constexpr std::size_t kShardTarget = 48 * 1024;

// "suche.w.0123456789ab.json": the shard `name` (ShardNames) of the kind
// `kind` ('w' words, 'p' file numbers, 'r' records, 'd' and 'q' the
// directories of word and record shards).
std::string SearchShardName(char kind, std::string_view name);

// Writes `bytes` as the file `name` of the site's folder; false when it
// could not be (the site reports it).
bool WriteSearchFile(SiteFiles& files, std::string name, std::string_view bytes);

}  // namespace velkor
