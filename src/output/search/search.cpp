/*
 * Collects the search index while the walk reports areas and files, then writes it out when the
 * board ends. Each entry's record goes to the spill file and the record shards, its words to the
 * postings under a running file number. BoardEnds closes the record shards, WriteIndex feeds the
 * merged words through the trie, and WriteRoot ties both directories together. failed_ is never
 * reset, so one object serves one walk.
 */
#include "output/search/search.h"

#include <algorithm>
#include <string_view>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "output/search/posting_shards.h"
#include "output/search/search_files.h"
#include "output/search/search_record.h"
#include "output/search/search_script.h"
#include "output/search/search_words.h"
#include "output/search/word_shards.h"
#include "output/search/word_trie.h"
#include "text/cp437.h"

namespace velkor {

Search::Search(SiteFiles& files, std::size_t batchBudget)
    : files_(files),
      postings_(files.Folder(), batchBudget),
      recordDirectory_(files, names_, 'q'),
      recordShards_(files, names_, recordDirectory_) {
  if (!recordSpill_.Open(files.Folder(), "suche")) failed_ = true;
}

void Search::BoardBegins(const BoardStart&) {}

void Search::AreaBegins(const AreaRecord& area, const AreaStart& start) {
  areaName_.clear();
  AppendCp437AsUtf8(areaName_, area.name, ControlBytes::kAsControls);
  indexing_ = start.areaNumber <= kLargestAreaNumber;
  // Each area owns a range of kIdsPerArea numbers: the third file of area 2 gets 2 * kIdsPerArea +
  // 2, whatever the other areas hold.
  areaId_ = start.areaNumber * kIdsPerArea;
  position_ = 0;
  if (indexing_) ids_.AreaBegins(fileCount_, start.areaNumber);
}

void Search::Entry(const FileEntry& entry, const EntryFacts& facts) {
  // An area of more files than its numbers hold shows the first of them.
  if (!indexing_ || position_ >= kIdsPerArea) return;
  const std::uint64_t id = areaId_ + position_++;
  // Unlike id, this number has no gaps: it counts only the files that pass the check above, and
  // the postings and ids_ work with it.
  const std::uint32_t file = fileCount_++;
  rowAddress_.clear();
  if (!facts.rowPage.empty()) rowAddress_.append(facts.rowPage).append("#").append(facts.rowId);
  // The view points into the buffer of records_ and holds until the next Make, so both uses come
  // before it.
  const std::string_view record = records_.Make(id, entry, areaName_, rowAddress_);
  RecordRef ref;
  ref.length = static_cast<std::uint32_t>(record.size());
  if (!recordSpill_.Append(record, ref.offset)) failed_ = true;
  recordShards_.Add(id, record);

  postings_.BeginFile(file, ref);
  ForEachFileWord(entry.record.name, entry.description,
                  [this](std::string_view word) { postings_.AddWord(word); });
}

void Search::AreaEnds(const AreaRecord&, const AreaEnd&) {}

void Search::BoardEnds() {
  if (!recordShards_.Finish()) failed_ = true;
  figures_.files = fileCount_;
  figures_.recordShards = recordShards_.ShardCount();
  figures_.largestShard = recordShards_.LargestShard();
  // After a failure in the walk the index is not written, but the script still is.
  if (!failed_) WriteIndex();
  if (!WriteSearchFile(files_, std::string(kSearchScriptName), SearchScript())) failed_ = true;
}

void Search::WriteIndex() {
  if (!postings_.Finish(fileCount_)) {
    failed_ = true;
    return;
  }
  KeyDirectory wordDirectory(files_, names_, 'd');
  PostingShards postings(files_, names_);
  WordShards shards(files_, names_, recordSpill_, wordDirectory);
  WordTrie trie(shards, postings, ids_, fileCount_);

  std::string word;
  FileSet files;
  std::vector<Hit> first;
  while (postings_.Next(word, files, first)) trie.AddWord(word, std::move(files), std::move(first));
  if (postings_.Failed()) failed_ = true;
  // Finishing follows the data: the trie hands its last words to the shards, the shards theirs to
  // wordDirectory, and only then can the directories give the root its parts.
  trie.Finish();
  if (!shards.Finish() || !postings.Finish()) failed_ = true;
  std::string wordsPart;
  std::string recordsPart;
  if (!wordDirectory.Finish(wordsPart) || !recordDirectory_.Finish(recordsPart)) failed_ = true;
  figures_.wordShards = shards.ShardCount();
  figures_.postingShards = postings.ShardCount();
  figures_.directoryFiles = wordDirectory.FilesWritten() + recordDirectory_.FilesWritten();
  figures_.largestShard =
      std::max<std::uint64_t>({figures_.largestShard, shards.LargestShard(), postings.LargestShard()});
  WriteRoot(wordsPart, recordsPart);
}

// "suche.json": {"n": files, "w": the word shards' directory, "r": the
// record shards' directory}.
void Search::WriteRoot(const std::string& words, const std::string& records) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  writer.Key("n");
  writer.Uint(fileCount_);
  writer.Key("w");
  // RawValue copies the text unchecked, so words and records must each be one complete JSON
  // object.
  writer.RawValue(words.data(), words.size(), rapidjson::kObjectType);
  writer.Key("r");
  writer.RawValue(records.data(), records.size(), rapidjson::kObjectType);
  writer.EndObject();
  if (!WriteSearchFile(files_, "suche.json", std::string_view(buffer.GetString(), buffer.GetSize()))) {
    failed_ = true;
  }
}

}  // namespace velkor
