// A night after a night: an output whose bytes did not change keeps its
// file (inode and modification time), so mirrors and caches that go by the
// time see nothing new; exactly the outputs that differ are replaced, and so
// is an output edited by hand since.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/end_to_end.h"
#include "support/test_support.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

constexpr char kBoard[] = R"~(
  area UPLOAD
    desc Uploads
    download D:\FILES\UPLOAD\
    file NEU.ZIP
      size 10
      date today
      desc Neu & frisch
    file ALT.ZIP
      date 1995-03-14
      desc Alt
  area SPIELE
    desc Spiele
    download D:\FILES\SPIELE\
    file SCHACH.ZIP
      date today-1
      desc Schach
)~";

// The same board with one more file in SPIELE.
constexpr char kOneMore[] = R"~(
    file DAME.ZIP
      size 77
      date today
      desc Dame
)~";

constexpr char kConfig[] =
    "AreaDat AREA.DAT\nFlistname LISTE.TXT\nNeuFlistname NEU.TXT\nJsonListe katalog.json\n"
    "HtmlOrdner www\nHtmlAdresse https://box.example/dateien\nWeblink D:\\FILES\\ /files/\n";

// Every output: the lists, the catalogue, each page and feed of the site
// and its manifest.
const std::vector<std::string> kOutputs = {
    "LISTE.TXT",       "NEU.TXT",       "katalog.json",     "www/index.html",
    "www/neu.html",    "www/neu.atom",  "www/upload.html",  "www/spiele.html",
    "www/.velkor-seiten"};

struct OutputState {
  std::string bytes;
  ino_t inode = 0;
  timespec modified{};
};

std::map<std::string, OutputState> Outputs(const fs::path& root) {
  std::map<std::string, OutputState> states;
  for (const std::string& name : kOutputs) {
    struct stat info {};
    EXPECT_EQ(stat((root / name).c_str(), &info), 0) << name;
    states[name] = {ReadFile(root / name), info.st_ino, info.st_mtim};
  }
  return states;
}

bool SameFile(const OutputState& a, const OutputState& b) {
  return a.inode == b.inode && a.modified.tv_sec == b.modified.tv_sec &&
         a.modified.tv_nsec == b.modified.tv_nsec;
}

// The outputs whose file is no longer the one of `before`.
std::set<std::string> Replaced(const std::map<std::string, OutputState>& before,
                               const std::map<std::string, OutputState>& after) {
  std::set<std::string> replaced;
  for (const auto& [name, state] : before) {
    if (!SameFile(state, after.at(name))) replaced.insert(name);
  }
  return replaced;
}

// Outputs of a run a while ago: a rewrite now would give them another time.
void AgeOutputs(const fs::path& root) {
  const struct timespec past[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
  for (const std::string& name : kOutputs) {
    ASSERT_EQ(utimensat(AT_FDCWD, (root / name).c_str(), past, 0), 0) << name;
  }
}

TEST(UnchangedOutputs, WarmRunReplacesNothing) {
  TempDir dir;
  const end_to_end::Outcome first = end_to_end::RunBoard(dir.path, kBoard, kConfig);
  ASSERT_EQ(first.run.status, 0);
  AgeOutputs(dir.path);
  const auto before = Outputs(dir.path);
  const end_to_end::Outcome second = end_to_end::RunBoard(dir.path, kBoard, kConfig);
  EXPECT_EQ(second.run.output, first.run.output);
  EXPECT_EQ(second.run.status, 0);
  EXPECT_EQ(Replaced(before, Outputs(dir.path)), std::set<std::string>());
}

// One new file in SPIELE: its page, the index, the new-files pages and the
// feed, the lists and the catalogue differ; UPLOAD's page and the manifest
// do not.
TEST(UnchangedOutputs, OneChangeReplacesExactlyWhatDiffers) {
  TempDir dir;
  ASSERT_EQ(end_to_end::RunBoard(dir.path, kBoard, kConfig).run.status, 0);
  AgeOutputs(dir.path);
  const auto before = Outputs(dir.path);
  const end_to_end::Outcome second =
      end_to_end::RunBoard(dir.path, std::string(kBoard) + kOneMore, kConfig);
  EXPECT_EQ(second.run.status, 0);
  const auto after = Outputs(dir.path);
  std::set<std::string> differ;
  for (const auto& [name, state] : before) {
    if (state.bytes != after.at(name).bytes) differ.insert(name);
  }
  EXPECT_EQ(differ, (std::set<std::string>{"LISTE.TXT", "NEU.TXT", "katalog.json",
                                           "www/index.html", "www/neu.html", "www/neu.atom",
                                           "www/spiele.html"}));
  EXPECT_EQ(Replaced(before, after), differ);
  EXPECT_NE(after.at("www/spiele.html").bytes.find("DAME.ZIP"), std::string::npos);
}

// An output changed by hand since the last run is written anew, even when
// its size and time were put back; the others stay.
TEST(UnchangedOutputs, OutputEditedByHandIsReplaced) {
  struct Edit {
    std::string name;
    std::string (*edit)(std::string bytes);
  };
  const std::vector<Edit> edits = {
      {"www/upload.html",
       [](std::string bytes) {
         bytes[bytes.size() / 2] ^= 1;
         return bytes;
       }},
      {"LISTE.TXT", [](std::string bytes) { return bytes.substr(0, bytes.size() - 3); }},
      {"katalog.json", [](std::string bytes) { return bytes + "\n"; }},
      {"www/neu.atom", [](std::string) { return std::string(); }},
  };
  TempDir dir;
  ASSERT_EQ(end_to_end::RunBoard(dir.path, kBoard, kConfig).run.status, 0);
  AgeOutputs(dir.path);
  const auto written = Outputs(dir.path);
  std::set<std::string> edited;
  for (const Edit& e : edits) {
    WriteFile(dir.path / e.name, e.edit(written.at(e.name).bytes));
    edited.insert(e.name);
  }
  AgeOutputs(dir.path);
  const auto before = Outputs(dir.path);
  ASSERT_EQ(end_to_end::RunBoard(dir.path, kBoard, kConfig).run.status, 0);
  const auto after = Outputs(dir.path);
  EXPECT_EQ(Replaced(before, after), edited);
  for (const std::string& name : kOutputs) {
    EXPECT_EQ(after.at(name).bytes, written.at(name).bytes) << name;
  }
}

}  // namespace
}  // namespace velkor
