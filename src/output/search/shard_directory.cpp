#include "output/search/shard_directory.h"

#include <string_view>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "output/search/search_files.h"

namespace velkor {

void ShardDirectory::AddShard(const std::string& word) { Add(0, word); }

void ShardDirectory::Add(std::size_t level, const std::string& word) {
  if (pending_.size() <= level) {
    pending_.resize(level + 1);
    written_.resize(level + 1, 0);
  }
  if (pending_[level].size() == kDirectoryFanOut) Flush(level);
  pending_[level].push_back(word);
}

// Writes the level's words as a file of the level above, named there by its
// first word.
void ShardDirectory::Flush(std::size_t level) {
  std::vector<std::string> words = std::move(pending_[level]);
  pending_[level].clear();
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartArray();
  for (const std::string& word : words) {
    writer.String(word.data(), static_cast<rapidjson::SizeType>(word.size()));
  }
  writer.EndArray();
  const std::uint64_t number = written_[level]++;
  if (!WriteSearchFile(files_, DirectoryName(level + 1, number),
                       std::string_view(buffer.GetString(), buffer.GetSize()))) {
    failed_ = true;
  }
  ++filesWritten_;
  Add(level + 1, words.front());
}

bool ShardDirectory::Finish(std::uint64_t& rootLevel, std::vector<std::string>& rootWords) {
  rootLevel = 0;
  rootWords.clear();
  for (std::size_t level = 0; level < pending_.size(); ++level) {
    // The top level's words go in the root, unless the level wrote files
    // already: then what is left makes one more.
    const bool top = level + 1 == pending_.size();
    if (top && written_[level] == 0) {
      rootLevel = level;
      rootWords = std::move(pending_[level]);
      break;
    }
    if (!pending_[level].empty()) Flush(level);
  }
  return !failed_;
}

}  // namespace velkor
