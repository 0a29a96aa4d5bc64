#include "output/search/search.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "output/search/posting_shards.h"
#include "output/search/search_files.h"
#include "output/search/search_record.h"
#include "output/search/search_script.h"
#include "output/search/search_words.h"
#include "output/search/shard_directory.h"
#include "output/search/word_postings.h"
#include "output/search/word_trie.h"
#include "text/cp437.h"

namespace velkor {

namespace {

// "PAGE#ID" of the entry's row on its area's page; empty without a site.
std::string RowAddressOf(const EntryFacts& facts) {
  if (facts.rowPage.empty()) return std::string();
  std::string address(facts.rowPage);
  address.push_back('#');
  address.append(facts.rowId);
  return address;
}

// A record shard holds at most this much, so it stays below kLargestShard
// with its brackets.
constexpr std::size_t kRecordShardFill = kLargestShard - 16;

}  // namespace

Search::Search(SiteFiles& files, std::size_t batchBudget)
    : files_(files), postings_(files.Folder(), batchBudget) {
  if (!records_.Open(files.Folder(), "suche")) failed_ = true;
}

void Search::BoardBegins(const BoardStart&) {}

void Search::AreaBegins(const AreaRecord& area, const AreaStart&) {
  areaName_.clear();
  AppendCp437AsUtf8(areaName_, area.name, ControlBytes::kAsControls);
}

void Search::FlushRecordShard() {
  if (recordShard_.empty()) return;
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartArray();
  // The records one after another, each whole JSON of its own.
  std::size_t at = 0;
  while (at < recordShard_.size()) {
    std::uint32_t length = 0;
    std::memcpy(&length, recordShard_.data() + at, 4);
    writer.RawValue(recordShard_.data() + at + 4, length, rapidjson::kArrayType);
    at += 4 + length;
  }
  writer.EndArray();
  figures_.largestShard = std::max<std::uint64_t>(figures_.largestShard, buffer.GetSize());
  if (!WriteSearchFile(files_, ShardName('r', figures_.recordShards),
                       std::string_view(buffer.GetString(), buffer.GetSize()))) {
    failed_ = true;
  }
  ++figures_.recordShards;
  recordShard_.clear();
}

void Search::Entry(const FileEntry& entry, const EntryFacts& facts) {
  const std::uint32_t file = fileCount_++;
  record_.clear();
  AppendSearchRecord(record_, file, entry, areaName_, RowAddressOf(facts));
  RecordRef ref;
  ref.length = static_cast<std::uint32_t>(record_.size());
  if (!records_.Append(record_, ref.offset)) failed_ = true;

  // Record and its length; the commas come with the shard.
  if (recordShard_.size() + record_.size() + 5 > kRecordShardFill) FlushRecordShard();
  if (recordShard_.empty()) recordShardStarts_.push_back(file);
  const std::uint32_t length = ref.length;
  recordShard_.append(reinterpret_cast<const char*>(&length), 4);
  recordShard_.append(record_);

  postings_.BeginFile(file, ref);
  ForEachFileWord(entry.record.name, entry.description,
                  [this](std::string_view word) { postings_.AddWord(word); });
}

void Search::AreaEnds(const AreaRecord&, const AreaEnd&) {}

void Search::BoardEnds() {
  FlushRecordShard();
  figures_.files = fileCount_;
  if (!failed_) WriteIndex();
  if (!WriteSearchFile(files_, std::string(kSearchScriptName), SearchScript())) failed_ = true;
}

void Search::WriteIndex() {
  {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartArray();
    for (const std::uint32_t start : recordShardStarts_) writer.Uint(start);
    writer.EndArray();
    if (!WriteSearchFile(files_, "suche.r.json", std::string_view(buffer.GetString(), buffer.GetSize()))) {
      failed_ = true;
    }
  }
  if (!postings_.Finish(fileCount_)) {
    failed_ = true;
    return;
  }
  ShardDirectory directory(files_);
  PostingShards postings(files_);
  WordShards shards(files_, records_, directory);
  WordTrie trie(shards, postings, fileCount_);

  std::string word;
  FileSet files;
  std::vector<Hit> first;
  while (postings_.Next(word, files, first)) trie.AddWord(word, std::move(files), std::move(first));
  if (postings_.Failed()) failed_ = true;
  trie.Finish();
  if (!shards.Finish() || !postings.Finish()) failed_ = true;
  std::uint64_t level = 0;
  std::vector<std::string> rootWords;
  if (!directory.Finish(level, rootWords)) failed_ = true;
  figures_.wordShards = shards.ShardCount();
  figures_.postingShards = postings.ShardCount();
  figures_.directoryFiles = directory.FilesWritten();
  figures_.largestShard =
      std::max<std::uint64_t>({figures_.largestShard, shards.LargestShard(), postings.LargestShard()});
  WriteRoot(level, rootWords);
}

// "suche.json": {"n": files, "l": level, "f": fan-out, "k": first words,
// "r": record shards}.
void Search::WriteRoot(std::uint64_t level, const std::vector<std::string>& words) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  writer.Key("n");
  writer.Uint(fileCount_);
  writer.Key("l");
  writer.Uint64(level);
  writer.Key("f");
  writer.Uint64(kDirectoryFanOut);
  writer.Key("k");
  writer.StartArray();
  for (const std::string& word : words) {
    writer.String(word.data(), static_cast<rapidjson::SizeType>(word.size()));
  }
  writer.EndArray();
  writer.Key("r");
  writer.Uint64(figures_.recordShards);
  writer.EndObject();
  if (!WriteSearchFile(files_, "suche.json", std::string_view(buffer.GetString(), buffer.GetSize()))) {
    failed_ = true;
  }
}

}  // namespace velkor
