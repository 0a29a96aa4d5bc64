// The search's index of a board made from the input: every section pair is
// a file's name (up to 28 bytes) and its description, code page 437 bytes
// as a board holds them. The index is written with a batch budget so small
// that it spills and merges in passes.
//
// Every file of the index must parse as JSON (its UTF-8 checked) and be at
// most 64 KiB; and for every word of every file, as a plain model of the
// rule folds it, the word and its beginnings must find that file, and every
// file the index gives for them must have a word that begins so.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "output/search/search.h"
#include "output/search/search_files.h"
#include "support/search_index_reader.h"
#include "text/cp437.h"
#include "text/file_writer.h"

namespace velkor::fuzz {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMostFiles = 200;
constexpr std::size_t kLongestWord = 32;

// The folder as the search sees the site's.
class IndexFolder : public SiteFiles {
 public:
  explicit IndexFolder(const fs::path& path) : path_(path) {
    fd_ = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
  ~IndexFolder() override { close(fd_); }
  int Folder() const override { return fd_; }
  bool CreateSiteFile(SitePage& page, std::string name) override {
    page.created = CreateFileWriterIn(page.writer, fd_, name, (path_ / name).string());
    page.name = std::move(name);
    return page.created;
  }
  void KeepSiteFile(SitePage& page) override {
    if (!CloseFileWriter(page.writer)) Fail("a file of the index could not be written");
  }

 private:
  fs::path path_;
  int fd_ = -1;
};

// The rule, plainly: ASCII letters lowered, digits kept, the letters of the
// code page's upper half without accents, the Greek ones lowered.
std::string FoldByte(unsigned char c) {
  static const std::map<unsigned char, std::string> kUpper = {
      {0x80, "c"}, {0x81, "u"}, {0x82, "e"}, {0x83, "a"}, {0x84, "a"}, {0x85, "a"}, {0x86, "a"},
      {0x87, "c"}, {0x88, "e"}, {0x89, "e"}, {0x8A, "e"}, {0x8B, "i"}, {0x8C, "i"}, {0x8D, "i"},
      {0x8E, "a"}, {0x8F, "a"}, {0x90, "e"}, {0x91, "ae"}, {0x92, "ae"}, {0x93, "o"}, {0x94, "o"},
      {0x95, "o"}, {0x96, "u"}, {0x97, "u"}, {0x98, "y"}, {0x99, "o"}, {0x9A, "u"}, {0x9F, "f"},
      {0xA0, "a"}, {0xA1, "i"}, {0xA2, "o"}, {0xA3, "u"}, {0xA4, "n"}, {0xA5, "n"}, {0xA6, "a"},
      {0xA7, "o"}, {0xE0, "α"}, {0xE1, "ss"}, {0xE2, "γ"}, {0xE3, "π"}, {0xE4, "σ"}, {0xE5, "σ"},
      {0xE6, "μ"}, {0xE7, "τ"}, {0xE8, "φ"}, {0xE9, "θ"}, {0xEA, "ω"}, {0xEB, "δ"}, {0xED, "φ"},
      {0xEE, "ε"}, {0xFC, "n"}};
  if (c >= 'A' && c <= 'Z') return std::string(1, static_cast<char>(c - 'A' + 'a'));
  if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return std::string(1, static_cast<char>(c));
  const auto found = kUpper.find(c);
  return found == kUpper.end() ? std::string() : found->second;
}

std::vector<std::string> ModelWords(std::string_view text) {
  std::vector<std::string> words(1);
  for (const char c : text) {
    const std::string folded = FoldByte(static_cast<unsigned char>(c));
    if (!folded.empty()) {
      words.back() += folded;
    } else if (!words.back().empty()) {
      words.emplace_back();
    }
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

// The beginnings of a word that end at a whole character, up to the index's length.
std::vector<std::string> Beginnings(const std::string& word) {
  std::vector<std::string> out;
  for (std::size_t end = 1; end <= word.size() && end <= kLongestWord; ++end) {
    if (end < word.size() && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80) continue;
    out.push_back(word.substr(0, end));
  }
  return out;
}

struct BoardFile {
  std::string name;
  std::string description;
  std::vector<std::string> words;  // the runs of letters and digits, folded
  std::string wholeName;           // folded, every other byte as its character
};

std::string WholeName(std::string_view name) {
  std::string whole;
  for (const char c : name) {
    const std::string folded = FoldByte(static_cast<unsigned char>(c));
    whole += folded.empty() ? Cp437ToUtf8(std::string_view(&c, 1)) : folded;
  }
  return whole;
}

}  // namespace

int FuzzSearch(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> sections = SplitSections(AsBytes(data, size));
  std::vector<BoardFile> files;
  for (std::size_t i = 0; i < sections.size() && files.size() < kMostFiles; i += 2) {
    BoardFile file;
    file.name = std::string(sections[i].substr(0, 28));
    file.name.resize(std::min(file.name.size(), file.name.find('\0')));
    if (i + 1 < sections.size()) file.description = std::string(sections[i + 1]);
    file.words = ModelWords(file.name);
    file.wholeName = WholeName(file.name);
    for (std::string& word : ModelWords(file.description)) file.words.push_back(std::move(word));
    files.push_back(std::move(file));
  }

  const fs::path folder = FreshFolder("search");
  {
    IndexFolder site(folder);
    Search search(site, 4096);
    search.BoardBegins(BoardStart{});
    AreaRecord area;
    area.name = "AREA";
    search.AreaBegins(area, AreaStart{});
    FileEntry entry;
    for (const BoardFile& file : files) {
      entry.record.name = file.name;
      entry.record.size = 1;
      entry.description = file.description;
      search.Entry(entry, EntryFacts{});
    }
    search.AreaEnds(area, AreaEnd{});
    search.BoardEnds();
    Check(search.Written(), "the index was not written");
  }

  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    Check(IsSearchFileName(name), "a file that is not the index's is left");
    Check(entry.file_size() <= kLargestShard, "a file of the index is larger than 64 KiB");
    if (name == "suche.js") continue;
    const std::string bytes = ReadBytes(entry.path());
    rapidjson::Document document;
    document.Parse<rapidjson::kParseValidateEncodingFlag>(bytes.c_str(), bytes.size());
    if (document.HasParseError()) {
      Fail(name + " does not parse: " + rapidjson::GetParseError_En(document.GetParseError()));
    }
  }

  testing::SearchIndexReader reader(folder);
  Check(reader.FileCount() == files.size(), "the index counts another number of files");
  std::map<std::string, std::vector<std::uint64_t>> asked;
  for (std::uint32_t f = 0; f < files.size(); ++f) {
    for (const std::string& word : files[f].words) {
      for (const std::string& beginning : Beginnings(word)) asked[beginning];
    }
  }
  for (auto& [beginning, found] : asked) {
    // The model's answer: every file with a word that begins so.
    for (std::uint64_t f = 0; f < files.size(); ++f) {
      bool has = false;
      for (const std::string& word : files[f].words) has = has || word.starts_with(beginning);
      if (has) found.push_back(f);
    }
    const std::optional<testing::SearchIndexReader::Found> index = reader.LookUp(beginning);
    if (!index) {
      Fail("the index finds nothing for " + Quoted(beginning));
      continue;
    }
    // The index knows the files of the model, and more only through their
    // whole names.
    for (const std::uint64_t f : found) {
      if (std::find(index->files.begin(), index->files.end(), f) == index->files.end()) {
        Fail("the index misses a file for " + Quoted(beginning));
      }
    }
    for (const std::uint64_t f : index->files) {
      const bool byRun = std::find(found.begin(), found.end(), f) != found.end();
      if (!byRun && (f >= files.size() || !files[f].wholeName.starts_with(beginning))) {
        Fail("the index gives a file without such a word for " + Quoted(beginning));
      }
    }
    Check(index->count == index->files.size(), "an entry's count is not its files'");
    Check(std::is_sorted(index->files.begin(), index->files.end()), "files out of board order");
  }
  Check(reader.Problems().empty(), "a file of the index is missing or broken");
  return 0;
}

}  // namespace velkor::fuzz

VELKOR_FUZZ_ENTRY_POINT(FuzzSearch)
