#include "output/search/key_directory.h"

#include "output/search/content_cuts.h"
#include "output/search/search_files.h"

namespace velkor {

void KeyDirectory::AddShard(std::string_view keyJson, std::string_view keyBytes,
                            const std::string& name) {
  Add(0, keyJson, keyBytes, name);
}

void KeyDirectory::Add(std::size_t level, std::string_view keyJson, std::string_view keyBytes,
                       std::string_view name) {
  if (levels_.size() <= level) levels_.resize(level + 1);
  Level* at = &levels_[level];
  const std::size_t entryBytes = keyJson.size() + name.size() + 6;
  if (at->count > 0 && at->entries.size() + entryBytes + 2 > kLargestDirectoryFile) {
    Flush(level);
    at = &levels_[level];
  }
  if (at->count == 0) {
    at->firstKeyJson.assign(keyJson);
    at->firstKeyBytes.assign(keyBytes);
  } else {
    at->entries.push_back(',');
  }
  at->entries.push_back('[');
  at->entries.append(keyJson);
  at->entries.append(",\"");
  at->entries.append(name);
  at->entries.append("\"]");
  ++at->count;
  // Each level cuts at other keys than the one below it.
  const char levelByte = static_cast<char>(level);
  if (EndsShard(MoreKeyHash(KeyHash(keyBytes), std::string_view(&levelByte, 1)), entryBytes,
                kDirectoryTarget)) {
    Flush(level);
  }
}

// Writes the level's entries as a file, named there by its first key, which
// the level above lists.
void KeyDirectory::Flush(std::size_t level) {
  Level done = std::move(levels_[level]);
  levels_[level] = Level{};
  levels_[level].filesWritten = done.filesWritten + 1;
  std::string key(1, static_cast<char>(level));
  key.append(done.firstKeyBytes);
  const std::string name = names_.Name(kind_, key);
  const std::string text = "[" + done.entries + "]";
  if (!WriteSearchFile(files_, SearchShardName(kind_, name), text)) failed_ = true;
  ++filesWritten_;
  Add(level + 1, done.firstKeyJson, done.firstKeyBytes, name);
}

bool KeyDirectory::Finish(std::string& rootPart) {
  std::size_t top = 0;
  std::string entries;
  for (std::size_t level = 0; level < levels_.size(); ++level) {
    // The top level's entries go in the root, unless the level wrote files
    // already: then what is left makes one more.
    if (level + 1 == levels_.size() && levels_[level].filesWritten == 0) {
      top = level;
      entries = levels_[level].entries;
      break;
    }
    if (levels_[level].count > 0) Flush(level);
  }
  rootPart = "{\"l\":" + std::to_string(top) + ",\"k\":[" + entries + "]}";
  return !failed_;
}

}  // namespace velkor
