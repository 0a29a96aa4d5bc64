#include "output/search/search.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "output/search/search_files.h"
#include "output/site_files.h"
#include "support/search_index_reader.h"
#include "support/test_support.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using testing::SearchIndexReader;
using testing::TempDir;

// The site's folder as the search sees it, without the site's manifest.
class FolderFiles : public SiteFiles {
 public:
  explicit FolderFiles(const fs::path& path) : path_(path) {
    folder_ = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
  ~FolderFiles() override { close(folder_); }
  int Folder() const override { return folder_; }
  bool CreateSiteFile(SitePage& page, std::string name) override {
    // The name is used for the file first and moved into the page after that; the other way round
    // the file would be created under a moved-from name.
    page.created = CreateFileWriterIn(page.writer, folder_, name, (path_ / name).string());
    page.name = std::move(name);
    return page.created;
  }
  void KeepSiteFile(SitePage& page) override {
    if (!CloseFileWriter(page.writer)) failed = true;
  }
  // Stays set once a close has failed, so one look at the end covers all files.
  bool failed = false;

 private:
  fs::path path_;
  int folder_ = -1;
};

struct File {
  std::string name;
  std::string description;  // code page 437
};

// Walks one area of `files` through the search as the walk would.
void IndexFiles(SiteFiles& files, const std::vector<File>& board, std::size_t batchBudget,
                SearchFigures& figures) {
  Search search(files, batchBudget);
  search.BoardBegins(BoardStart{});
  AreaRecord area;
  area.name = "ALLES";
  search.AreaBegins(area, AreaStart{});
  FileEntry entry;
  for (const File& file : board) {
    entry.record.name = file.name;
    entry.record.size = 1234;
    entry.record.stamp = 0x1F6E0000;
    entry.description = file.description;
    search.Entry(entry, EntryFacts{});
  }
  search.AreaEnds(area, AreaEnd{});
  search.BoardEnds();
  EXPECT_TRUE(search.Written());
  figures = search.Figures();
}

std::vector<std::uint64_t> Range(std::uint32_t count, std::uint32_t step = 1) {
  std::vector<std::uint64_t> files;
  for (std::uint32_t f = 0; f < count; f += step) files.push_back(f);
  return files;
}

TEST(SearchIndex, FindsEveryBeginningOfAWordThroughShardsOfAtMost64Kilobytes) {
  TempDir dir;
  FolderFiles files(dir.path);
  // Every file has "gemein", every second "halb"; file 777 alone "selten";
  // files 100 to 159 have descriptions so long that their entry cannot show
  // them all at once.
  constexpr std::uint32_t kFiles = 40000;
  std::vector<File> board;
  for (std::uint32_t i = 0; i < kFiles; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "F%05u.ZIP", i);
    std::string description = "Gemein";
    if (i % 2 == 0) description += " halb";
    if (i == 777) description += " selten Gr\x81\xE1" "e";
    if (i >= 100 && i < 160) description += " lang " + std::string(3000, 'x');
    board.push_back({name, description});
  }
  SearchFigures figures;
  IndexFiles(files, board, 256 * 1024, figures);
  EXPECT_FALSE(files.failed);

  std::uint64_t postingShards = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.path)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(IsSearchFileName(name)) << name;  // nothing else is left
    EXPECT_LE(entry.file_size(), kLargestShard) << name;
    if (name.starts_with("suche.p.")) ++postingShards;
  }
  // The list of "gemein" alone fills more than one shard.
  EXPECT_GE(postingShards, 2u);
  EXPECT_EQ(figures.files, kFiles);
  EXPECT_LE(figures.largestShard, kLargestShard);

  SearchIndexReader reader(dir.path);
  struct Case {
    std::string key;
    std::vector<std::uint64_t> files;
  };
  std::vector<std::uint64_t> lang(60);
  std::iota(lang.begin(), lang.end(), 100u);
  const std::vector<Case> cases = {
      {"gemein", Range(kFiles)},
      {"g", Range(kFiles)},
      {"halb", Range(kFiles, 2)},
      {"ha", Range(kFiles, 2)},
      {"selten", {777}},
      {"grusse", {777}},         // "Grüße" folded
      {"f00777.zip", {777}},     // the whole name
      {"f00777", {777}},
      {"zip", Range(kFiles)},
      {"lang", lang},
      {"xxxx", lang},
      {"f0077", {770, 771, 772, 773, 774, 775, 776, 777, 778, 779}},
  };
  for (const Case& c : cases) {
    const std::optional<SearchIndexReader::Found> found = reader.LookUp(c.key);
    ASSERT_TRUE(found.has_value()) << c.key;
    EXPECT_EQ(found->count, c.files.size()) << c.key;
    EXPECT_EQ(found->files, c.files) << c.key;
    EXPECT_LE(found->shownNames.size(), 50u) << c.key;
  }
  // An entry shows its first fifty files at once, fewer only when their
  // records would not fit a shard.
  EXPECT_EQ(reader.LookUp("gemein")->shownNames.size(), 50u);
  EXPECT_EQ(reader.LookUp("gemein")->shownNames.front(), "F00000.ZIP");
  EXPECT_LT(reader.LookUp("lang")->shownNames.size(), 50u);
  EXPECT_GT(reader.LookUp("lang")->shownNames.size(), 0u);
  for (const char* missing : {"gemeinx", "a", "ss", "f4", "zz"}) {
    EXPECT_FALSE(reader.LookUp(missing).has_value()) << missing;
  }
  EXPECT_EQ(reader.RecordOf(39999), "F39999.ZIP");
  EXPECT_EQ(reader.FileCount(), kFiles);
  EXPECT_TRUE(reader.Problems().empty()) << reader.Problems().front();
}

// A description of 65 535 bytes, each escaped as six in JSON, would make a
// record larger than a shard: it is shown as its first 2000 bytes and "…",
// and its words are found all the same.
TEST(SearchIndex, AVeryLongDescriptionIsShownAsItsBeginning) {
  TempDir dir;
  FolderFiles files(dir.path);
  std::string description(65000, '\x01');
  description += " ende";
  SearchFigures figures;
  IndexFiles(files, {{"LANG.ZIP", description}, {"KURZ.ZIP", "kurz"}}, 64 * 1024, figures);
  EXPECT_FALSE(files.failed);
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.path)) {
    EXPECT_LE(entry.file_size(), kLargestShard) << entry.path().filename();
  }
  SearchIndexReader reader(dir.path);
  ASSERT_TRUE(reader.LookUp("ende").has_value());
  EXPECT_EQ(reader.LookUp("ende")->shownNames, std::vector<std::string>{"LANG.ZIP"});
  EXPECT_EQ(reader.LookUp("kurz")->files, std::vector<std::uint64_t>{1});
  // The record: 2000 control bytes, each as \u0001, then the ellipsis.
  std::size_t escaped = 0;
  bool cut = false;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.path)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("suche.r.")) continue;
    const std::string bytes = testing::ReadFile(entry.path());
    for (std::size_t at = bytes.find("\\u0001"); at != std::string::npos;
         at = bytes.find("\\u0001", at + 1)) {
      ++escaped;
    }
    cut = cut || bytes.find("\\u0001…\"") != std::string::npos;
    EXPECT_EQ(bytes.find("ende"), std::string::npos) << name;
  }
  EXPECT_EQ(escaped, 2000u);
  EXPECT_TRUE(cut);
  EXPECT_TRUE(reader.Problems().empty());
}

TEST(SearchIndex, AnEmptyBoardHasAnEmptyIndex) {
  TempDir dir;
  FolderFiles files(dir.path);
  SearchFigures figures;
  // The area still begins and ends, only without entries, and the index must be written all the
  // same.
  IndexFiles(files, {}, 64 * 1024, figures);
  SearchIndexReader reader(dir.path);
  EXPECT_FALSE(reader.LookUp("a").has_value());
  EXPECT_EQ(reader.FileCount(), 0u);
  EXPECT_TRUE(reader.Problems().empty());
}

}  // namespace
}  // namespace velkor
