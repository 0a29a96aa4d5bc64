#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <rapidjson/document.h>

namespace velkor::testing {

// Reads the search's index as the page's script does, from the files in a
// folder: the root, the directory, the word shards, the lists of file
// numbers and the record shards. Every file it reads must parse as JSON;
// `problems` says what did not.
class SearchIndexReader {
 public:
  explicit SearchIndexReader(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // What the index says of a beginning of words (folded, at most
  // kLongestIndexWord bytes): every file it is found in, in board order, and
  // the names of those its entry shows; nothing when no word begins so.
  struct Found {
    std::uint64_t count = 0;
    std::vector<std::uint64_t> files;
    std::vector<std::string> shownNames;
  };
  std::optional<Found> LookUp(const std::string& key);

  // The name in the record of the file numbered `file`.
  std::optional<std::string> RecordOf(std::uint64_t file);

  // The files the index has, from the root.
  std::uint64_t FileCount();

  const std::vector<std::string>& Problems() const { return problems_; }

 private:
  struct Json;
  const Json* Load(const std::string& name);
  template <typename KeyOf>
  std::string ShardOf(const rapidjson::Value& directory, char kind, KeyOf keyOf);

  std::filesystem::path folder_;
  std::map<std::string, std::shared_ptr<Json>> loaded_;
  std::vector<std::string> problems_;
};

// The index's order of words: a word's beginning comes after the words it begins.
int CompareIndexWords(const std::string& a, const std::string& b);

}  // namespace velkor::testing
