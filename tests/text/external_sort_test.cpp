/*
 * Feeds records to ExternalSort through Add, closes the input with Finish and reads them back with
 * Next, comparing with a stable sort in memory. Small budgets force runs out to disk, and the
 * folder is checked to look empty throughout. Further tests cover records larger than the budget
 * and a folder in which no file can be made.
 */
#include "text/external_sort.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "support/test_support.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using Record = std::pair<std::string, std::string>;

bool FolderIsEmpty(const fs::path& folder) { return fs::directory_iterator(folder) == fs::directory_iterator(); }

// Keys of a few bytes from the whole byte range, so that many repeat and
// bytes above 0x7F must order as unsigned; the value tells the order they
// were added in.
std::vector<Record> Records(std::size_t count, std::size_t keyBytes, std::uint32_t seed) {
  // The generator's sequence is fixed by the C++ standard, so a seed gives the same numbers
  // everywhere.
  std::mt19937 random(seed);
  std::vector<Record> records;
  for (std::size_t i = 0; i < count; ++i) {
    std::string key(random() % (keyBytes + 1), '\0');
    // A byte takes one of six values, 0 to 2 or 0xFD to 0xFF. Keys of up to 3 bytes thus have 1 +
    // 6 + 36 + 216 = 259 forms, so 20000 records repeat keys many times over.
    for (char& c : key) c = static_cast<char>(random() % 4 == 0 ? 0xFF - random() % 3 : random() % 3);
    records.emplace_back(key, std::to_string(i) + std::string(random() % 40, 'v'));
  }
  return records;
}

// Next hands out views, so each record is copied before the next call.
std::vector<Record> ReadAll(ExternalSort& sort) {
  std::vector<Record> out;
  std::string_view key;
  std::string_view value;
  while (sort.Next(key, value)) out.emplace_back(std::string(key), std::string(value));
  return out;
}

TEST(ExternalSort, GivesTheRecordsInKeyOrderAndEqualKeysInTheirOrder) {
  struct Case {
    const char* what;
    std::size_t count;
    std::size_t budget;
    bool spills;
  };
  // A record averages some 25 bytes, so 20000 of them come to about half a megabyte: several times
  // the budget of 64 KiB and over a hundred times that of 4096 bytes. The 3000 records stay far
  // below 1 MiB.
  const std::vector<Case> cases = {
      {"nothing", 0, 4096, false},
      {"one record", 1, 4096, false},
      {"all in memory", 3000, 1 << 20, false},
      {"one merge of the spilled runs", 20000, 64 * 1024, true},
      {"merges in passes", 20000, 4096, true},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const int folder = open(dir.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    std::vector<Record> records = Records(c.count, 3, 7);
    {
      // The sorter lives in a block of its own, so that the folder is looked at once more after
      // its destructor has run.
      ExternalSort sort(folder, "alle.html", c.budget);
      for (const Record& record : records) ASSERT_TRUE(sort.Add(record.first, record.second)) << c.what;
      // Spilled runs are never seen in the folder, so a killed run leaves nothing.
      EXPECT_TRUE(FolderIsEmpty(dir.path)) << c.what;
      ASSERT_TRUE(sort.Finish()) << c.what;
      EXPECT_EQ(sort.SpilledRuns() > 0, c.spills) << c.what;
      // Stable, since equal keys must come out in the order they were added; a plain sort could
      // swap them and fail a correct result.
      std::stable_sort(records.begin(), records.end(), [](const Record& a, const Record& b) {
        return a.first < b.first;  // std::string compares bytes as unsigned
      });
      EXPECT_EQ(ReadAll(sort), records) << c.what;
      EXPECT_FALSE(sort.Failed()) << c.what;
    }
    EXPECT_TRUE(FolderIsEmpty(dir.path)) << c.what;
    close(folder);
  }
}

TEST(ExternalSort, TakesRecordsLargerThanItsBudget) {
  TempDir dir;
  const int folder = open(dir.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  ExternalSort sort(folder, "x", 4096);
  // One record alone is over twenty times the budget. The empty record shows that an empty key and
  // value count as a record and not as the end.
  const std::string large(100000, 'L');
  ASSERT_TRUE(sort.Add("b", large));
  ASSERT_TRUE(sort.Add("", ""));
  ASSERT_TRUE(sort.Add("a", "small"));
  ASSERT_TRUE(sort.Add("c", large + large));
  ASSERT_TRUE(sort.Finish());
  EXPECT_GT(sort.SpilledRuns(), 0u);
  const std::vector<Record> expected = {{"", ""}, {"a", "small"}, {"b", large}, {"c", large + large}};
  EXPECT_EQ(ReadAll(sort), expected);
  close(folder);
}

TEST(ExternalSort, FailsWhenItCannotSpill) {
  TempDir dir;
  const fs::path gone = dir.path / "gone";
  fs::create_directory(gone);
  const int folder = open(gone.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  // The descriptor stays open on the removed folder, and making a file through it fails with
  // ENOENT, even for root, whom missing permissions would not stop.
  fs::remove(gone);
  ExternalSort sort(folder, "x", 4096);
  bool added = true;
  // 1000 records hold over 50000 bytes against a budget of 4096, so a spill has to be tried before
  // the loop ends.
  for (int i = 0; i < 1000 && added; ++i) added = sort.Add(std::to_string(i), std::string(50, 'v'));
  EXPECT_FALSE(added);
  EXPECT_TRUE(sort.Failed());
  EXPECT_EQ(sort.Error(), ENOENT);
  // The failure sticks: after it neither Finish nor Next may succeed, so a partial result cannot
  // pass for a whole one.
  EXPECT_FALSE(sort.Finish());
  std::string_view key;
  std::string_view value;
  EXPECT_FALSE(sort.Next(key, value));
  close(folder);
}

}  // namespace
}  // namespace velkor
