/*
 * Resolves word beginnings and file numbers through the index's JSON files: LookUp() and
 * RecordOf() start at suche.json, ShardOf() walks a directory down to a shard's name, and the
 * shard gives the entry or record. LookUp() may go on through a chain of posting shards for the
 * file numbers. Load() keeps each parsed file in loaded_, so references into a document stay good
 * while further files are read. Missing or unparsable files go into problems_, and the lookups
 * then return nothing or what they have so far.
 */
#include "support/search_index_reader.h"

#include <rapidjson/document.h>

#include "output/search/id_code.h"

#include <fstream>
#include <sstream>

namespace velkor::testing {

struct SearchIndexReader::Json {
  rapidjson::Document document;
};

int CompareIndexWords(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Compared as unsigned bytes, so that UTF-8 bytes from 0x80 up sort after ASCII even where
    // char is signed.
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  // The longer word comes first: "abc", "abd", "ab". The words that begin with a key thus stand
  // directly before the key's own place.
  return a.size() < b.size() ? 1 : -1;
}

namespace {

// The last of `count` items whose word is not after `key`; -1 for none.
template <typename WordOf>
long LastNotAfter(rapidjson::SizeType count, const std::string& key, WordOf wordOf) {
  // Binary search for the first word after `key`, so the items must be in CompareIndexWords()
  // order. If three of four words are not after it, lo ends at 3 and the result is 2; with no
  // items it is -1.
  long lo = 0;
  long hi = static_cast<long>(count);
  while (lo < hi) {
    const long mid = (lo + hi) / 2;
    if (CompareIndexWords(wordOf(static_cast<rapidjson::SizeType>(mid)), key) <= 0) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo - 1;
}

std::string Text(const rapidjson::Value& value) {
  return value.IsString() ? std::string(value.GetString(), value.GetStringLength()) : std::string();
}

}  // namespace

const SearchIndexReader::Json* SearchIndexReader::Load(const std::string& name) {
  if (auto found = loaded_.find(name); found != loaded_.end()) return found->second.get();
  std::ifstream in(folder_ / name, std::ios::binary);
  if (!in) {
    problems_.push_back(name + " is missing");
    // The null entry remembers the failure, so a later call returns at the top and the problem is
    // listed once.
    loaded_[name] = nullptr;
    return nullptr;
  }
  std::stringstream bytes;
  bytes << in.rdbuf();
  auto json = std::make_shared<Json>();
  json->document.Parse(bytes.str().c_str(), bytes.str().size());
  if (json->document.HasParseError()) {
    problems_.push_back(name + " does not parse");
    loaded_[name] = nullptr;
    return nullptr;
  }
  loaded_[name] = json;
  return json.get();
}

std::uint64_t SearchIndexReader::FileCount() {
  const Json* root = Load("suche.json");
  if (root == nullptr || !root->document.IsObject() || !root->document.HasMember("n")) return 0;
  return root->document["n"].GetUint64();
}

// Down a directory's levels to the shard that holds `key`; "" for none.
template <typename KeyOf>
std::string SearchIndexReader::ShardOf(const rapidjson::Value& directory, char kind, KeyOf keyOf) {
  if (!directory.IsObject() || !directory.HasMember("l") || !directory.HasMember("k")) {
    problems_.push_back("a directory without its levels or keys");
    return {};
  }
  // The level counts the directory files still to pass: at 0 the entry already names the shard, at
  // 1 one more file is loaded and its entry names it. Those files are bare arrays, without "l" and
  // "k".
  std::uint64_t level = directory["l"].GetUint64();
  const rapidjson::Value* entries = &directory["k"];
  for (;;) {
    if (!entries->IsArray()) return {};
    const long i = keyOf(*entries);
    if (i < 0) return {};
    const rapidjson::Value& entry = (*entries)[static_cast<rapidjson::SizeType>(i)];
    const std::string name = Text(entry[1]);
    if (level == 0) return name;
    const Json* file = Load(std::string("suche.") + kind + "." + name + ".json");
    if (file == nullptr) return {};
    entries = &file->document;
    --level;
  }
}

std::optional<SearchIndexReader::Found> SearchIndexReader::LookUp(const std::string& key) {
  const Json* root = Load("suche.json");
  if (root == nullptr) return std::nullopt;
  const std::string name = ShardOf(root->document["w"], 'd', [&](const rapidjson::Value& entries) {
    return LastNotAfter(entries.Size(), key, [&](rapidjson::SizeType k) { return Text(entries[k][0]); });
  });
  if (name.empty()) return std::nullopt;
  const Json* shard = Load("suche.w." + name + ".json");
  if (shard == nullptr) return std::nullopt;
  const rapidjson::Value& entries = shard->document["e"];
  const rapidjson::Value& records = shard->document["r"];
  const long j = LastNotAfter(entries.Size(), key,
                              [&](rapidjson::SizeType k) { return Text(entries[k][0]); });
  if (j < 0) return std::nullopt;
  const rapidjson::Value& entry = entries[static_cast<rapidjson::SizeType>(j)];
  // One probe is enough: if words begin with `key`, the last item not after it is the key itself
  // or the last of those words. For "a" among "abc", "ab", "b" that is "ab".
  if (!Text(entry[0]).starts_with(key)) return std::nullopt;
  Found found;
  found.count = entry[1].GetUint64();
  for (const rapidjson::Value& index : entry[2].GetArray()) {
    const rapidjson::Value& record = records[index.GetUint()];
    found.shownNames.push_back(Text(record[1]));
    // An entry of three fields has its whole file list in the records; a longer one takes the
    // numbers from the posting shards below, so adding them here would double them.
    if (entry.Size() == 3) found.files.push_back(record[0].GetUint64());
  }
  if (entry.Size() > 3) {
    std::string postings = Text(entry[3]);
    // A fifth field, when there is one, gives the word under which the list is filed in the
    // posting shards.
    const std::string word = entry.Size() > 4 ? Text(entry[4]) : Text(entry[0]);
    while (!postings.empty() && found.files.size() < found.count) {
      const Json* pieces = Load("suche.p." + postings + ".json");
      if (pieces == nullptr) break;
      bool any = false;
      for (const rapidjson::Value& piece : pieces->document["c"].GetArray()) {
        if (Text(piece[0]) != word) {
          // A word's pieces stand together, so the first other word after them ends its part of
          // this shard.
          if (any) break;
          continue;
        }
        any = true;
        // Three fields make a bitmap, six files to a character, lowest bit first. With first =
        // 100, a digit of 5 at i = 1 has bits 0 and 2 set and gives files 106 and 108.
        if (piece.Size() == 3) {
          const std::uint64_t first = piece[1].GetUint64();
          const std::string_view bits(piece[2].GetString(), piece[2].GetStringLength());
          for (std::size_t i = 0; i < bits.size(); ++i) {
            const std::size_t digit = kIdCodeCharacters.find(bits[i]);
            if (digit == std::string_view::npos) {
              problems_.push_back("a bitmap of files that does not read");
              return found;
            }
            for (unsigned bit = 0; bit < 6; ++bit) {
              if (((digit >> bit) & 1) != 0 && found.files.size() < found.count) {
                found.files.push_back(first + i * 6 + bit);
              }
            }
          }
          continue;
        }
        // Otherwise the piece is a run of numbers, the first absolute and the others steps from
        // the one before: 5, 3, 10 means files 5, 8, 18. Each piece starts afresh.
        std::string_view code(piece[1].GetString(), piece[1].GetStringLength());
        std::uint64_t file = 0;
        bool first = true;
        std::uint64_t number = 0;
        while (!code.empty()) {
          if (!ReadIdCode(code, number)) {
            problems_.push_back("a list of file numbers that does not read");
            return found;
          }
          file = first ? number : file + number;
          first = false;
          if (found.files.size() < found.count) found.files.push_back(file);
        }
      }
      if (!any) {
        problems_.push_back("a posting shard without the word's list: " + word);
        break;
      }
      // "n" names the shard where the list goes on; without it the empty name ends the loop.
      postings = pieces->document.HasMember("n") ? Text(pieces->document["n"]) : std::string();
    }
  }
  return found;
}

std::optional<std::string> SearchIndexReader::RecordOf(std::uint64_t file) {
  const Json* root = Load("suche.json");
  if (root == nullptr) return std::nullopt;
  const std::string name = ShardOf(root->document["r"], 'q', [&](const rapidjson::Value& entries) {
    long last = -1;
    // Entries must ascend by file number, as the scan stops at the first one beyond `file`. With
    // entries at 0, 50 and 100, file 70 gives index 1.
    for (rapidjson::SizeType i = 0; i < entries.Size() && entries[i][0].GetUint64() <= file; ++i) {
      last = static_cast<long>(i);
    }
    return last;
  });
  if (name.empty()) return std::nullopt;
  const Json* records = Load("suche.r." + name + ".json");
  if (records == nullptr) return std::nullopt;
  for (const rapidjson::Value& record : records->document.GetArray()) {
    if (record[0].GetUint64() == file) return Text(record[1]);
  }
  return std::nullopt;
}

}  // namespace velkor::testing
