// A night on which nothing changed since the last run that ended well
// writes nothing: the night's record in the site's folder says what the
// outputs were made of and what they were, and every output is left as it
// is. A night after any change, to the board, the day, the settings, the
// texts, the files on disk or the outputs themselves, leaves exactly what a
// first night with the same inputs leaves.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board_builder/board_builder.h"
#include "support/end_to_end.h"
#include "support/folder_watch.h"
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
    download dl/upload/
    file NEU.ZIP
      size 10
      date today
      desc Neu & frisch
    file ALT.ZIP
      date 1995-03-14
      desc Alt
  area SPIELE
    desc Spiele
    download dl/spiele/
    file SCHACH.ZIP
      date today-1
      desc Schach
)~";

// What a night is made of.
struct Inputs {
  std::string board = kBoard;
  std::string config =
      "AreaDat AREA.DAT\nFlistname LISTE.TXT\nNeuFlistname NEU.TXT\nJsonListe katalog.json\n"
      "HtmlOrdner www\nHtmlAdresse https://box.example/dateien\nWeblink dl/ /files/\n"
      "Flistheader KOPF.TXT\n";
  std::string header = "Kopf der Liste\r\n";
  std::string epoch = end_to_end::TodayEpoch();
};

const char* const kInputNames[] = {"AREA.DAT", "VELKOR.CFG", "KOPF.TXT", "dl"};

// The files of the download folders, where the areas' databases are too.
void WriteDownloads(const fs::path& dir) {
  for (const char* name : {"NEU.ZIP", "ALT.ZIP"}) WriteFile(dir / "dl/upload" / name, "x");
  WriteFile(dir / "dl/spiele/SCHACH.ZIP", "x");
}

testing::ProcessResult Night(const fs::path& dir, const Inputs& inputs) {
  EXPECT_EQ(board::BuildBoard(inputs.board, dir, end_to_end::Today()), "");
  WriteFile(dir / "VELKOR.CFG", inputs.config);
  WriteFile(dir / "KOPF.TXT", inputs.header);
  return testing::RunProgram(testing::VelkorBinary(), dir, {"VELKOR.CFG"}, inputs.epoch);
}

// Every file the runs wrote, by its path in the folder, with its bytes;
// the record is left out (it names inodes).
std::map<std::string, std::string> Outputs(const fs::path& dir) {
  std::map<std::string, std::string> outputs;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
    const std::string name = fs::relative(entry.path(), dir).string();
    const std::string top = name.substr(0, name.find('/'));
    bool input = false;
    for (const char* in : kInputNames) input = input || top == in;
    if (input || !entry.is_regular_file() || name == "www/.velkor-nacht") continue;
    outputs[name] = ReadFile(entry.path());
  }
  return outputs;
}

struct Stamp {
  ino_t inode;
  timespec modified;
  timespec changed;
  bool operator==(const Stamp& o) const {
    return inode == o.inode && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec;
  }
};

std::map<std::string, Stamp> Stamps(const fs::path& dir) {
  std::map<std::string, Stamp> stamps;
  for (const auto& [name, bytes] : Outputs(dir)) {
    struct stat info {};
    EXPECT_EQ(stat((dir / name).c_str(), &info), 0);
    stamps[name] = {info.st_ino, info.st_mtim, info.st_ctim};
  }
  return stamps;
}

// The names made or removed in a folder while it is watched.
struct Watch : testing::FolderWatch {
  explicit Watch(const fs::path& folder)
      : FolderWatch(folder, IN_CREATE | IN_DELETE | IN_MOVED_TO | IN_MODIFY) {}
};

TEST(WarmNight, NothingChangedLeavesEveryOutputUnwritten) {
  TempDir dir;
  WriteDownloads(dir.path);
  const Inputs inputs;
  const testing::ProcessResult first = Night(dir.path, inputs);
  ASSERT_EQ(first.status, 0) << first.output;
  ASSERT_TRUE(fs::exists(dir.path / "www/.velkor-nacht"));
  const auto before = Stamps(dir.path);

  Watch site(dir.path / "www");
  Watch lists(dir.path);
  const testing::ProcessResult second = Night(dir.path, inputs);
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.output, first.output);
  EXPECT_EQ(Stamps(dir.path), before);
  // Nothing made or removed in the output folders but the lock of the run.
  EXPECT_EQ(site.Names(), std::set<std::string>{".velkor-sperre"});
  std::set<std::string> made = lists.Names();
  for (const char* input : kInputNames) made.erase(input);
  EXPECT_EQ(made, std::set<std::string>{".velkor-sperre"});
}

// What a run killed before it could clean up left goes on a night that
// writes nothing too; a file of the sysop's that looks alike stays.
TEST(WarmNight, NothingChangedStillRemovesWhatAKilledRunLeft) {
  TempDir dir;
  WriteDownloads(dir.path);
  const Inputs inputs;
  ASSERT_EQ(Night(dir.path, inputs).status, 0);
  const auto before = Stamps(dir.path);
  for (const char* debris : {".velkor-tmp.LISTE.TXT.Ab3dE9", "www/.velkor-tmp.index.html.Xy12Zq"}) {
    WriteFile(dir.path / debris, "halb");
  }
  WriteFile(dir.path / ".LISTE.TXT.Ab3dE9", "des Sysops");
  Watch site(dir.path / "www");
  ASSERT_EQ(Night(dir.path, inputs).status, 0);
  EXPECT_FALSE(fs::exists(dir.path / ".velkor-tmp.LISTE.TXT.Ab3dE9"));
  EXPECT_FALSE(fs::exists(dir.path / "www/.velkor-tmp.index.html.Xy12Zq"));
  EXPECT_EQ(ReadFile(dir.path / ".LISTE.TXT.Ab3dE9"), "des Sysops");
  // And it wrote nothing.
  std::map<std::string, Stamp> after = Stamps(dir.path);
  after.erase(".LISTE.TXT.Ab3dE9");
  EXPECT_EQ(after, before);
  EXPECT_EQ(site.Names(), (std::set<std::string>{".velkor-sperre", ".velkor-tmp.index.html.Xy12Zq"}));
}

TEST(WarmNight, QuietNightShowsWhatAQuietRunShows) {
  TempDir dir;
  Inputs inputs;
  inputs.board += "  area OFFLINE\n    desc Nicht da\n    download cd/\n    nodatabase\n";
  WriteDownloads(dir.path);
  ASSERT_EQ(Night(dir.path, inputs).status, 0);
  const auto quiet = [&] {
    return testing::RunProgram(testing::VelkorBinary(), dir.path, {"-q", "VELKOR.CFG"}, inputs.epoch);
  };
  fs::remove(dir.path / "www/.velkor-nacht");
  const testing::ProcessResult written = quiet();  // writes the record again
  const testing::ProcessResult unwritten = quiet();
  EXPECT_EQ(unwritten.output, written.output);
  EXPECT_NE(unwritten.output.find("nicht gefunden"), std::string::npos) << unwritten.output;
  EXPECT_EQ(unwritten.status, written.status);
}

// Each change, made between two nights: what the second night leaves is
// what a first night with its inputs leaves, byte for byte.
TEST(WarmNight, AfterAnyChangeTheOutputsAreThoseOfAFirstNight) {
  struct Change {
    std::string what;
    std::function<void(Inputs& inputs)> inputs;  // to what the night is made of
    std::function<void(const fs::path& dir)> downloads;  // to the files on disk
    std::function<void(const fs::path& dir)> outputs;    // to what the first night wrote
  };
  const auto none = [](const fs::path&) {};
  const auto same = [](Inputs&) {};
  const auto changeInPlace = [](const fs::path& path) {
    struct stat was {};
    ASSERT_EQ(stat(path.c_str(), &was), 0);
    std::string bytes = ReadFile(path);
    bytes[bytes.size() / 2] ^= 1;
    WriteFile(path, bytes);
    // Its size is the same; its time is put back.
    const struct timespec times[2] = {was.st_atim, was.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  };
  const std::vector<Change> changes = {
      {"a description of the same length",
       [](Inputs& in) { in.board.replace(in.board.find("desc Alt"), 8, "desc Alx"); }, none, none},
      {"one more file",
       [](Inputs& in) { in.board += "    file DAME.ZIP\n      size 77\n      date today\n      desc Dame\n"; },
       none, none},
      {"a day later", [](Inputs& in) { in.epoch = std::to_string(std::stoll(in.epoch) + 86400); }, none,
       none},
      {"the settings", [](Inputs& in) { in.config += "NeuTage 3\n"; }, none, none},
      {"the header text", [](Inputs& in) { in.header = "Kopf der Liste\n\r"; }, none, none},
      {"a file gone from its download folder", same,
       [](const fs::path& dir) { fs::remove(dir / "dl/upload/ALT.ZIP"); }, none},
      {"a page changed at once", same, none,
       [&](const fs::path& dir) { changeInPlace(dir / "www/upload.html"); }},
      {"a list changed at once", same, none, [&](const fs::path& dir) { changeInPlace(dir / "LISTE.TXT"); }},
      {"the manifest touched", same, none,
       [](const fs::path& dir) {
         ASSERT_EQ(utimensat(AT_FDCWD, (dir / "www/.velkor-seiten").c_str(), nullptr, 0), 0);
       }},
      {"a page removed", same, none, [](const fs::path& dir) { fs::remove(dir / "www/spiele.html"); }},
      {"a file of the search removed", same, none,
       [](const fs::path& dir) {
         for (const fs::directory_entry& e : fs::directory_iterator(dir / "www")) {
           if (e.path().filename().string().starts_with("suche.w.")) {
             fs::remove(e.path());
             break;
           }
         }
       }},
      {"the catalogue replaced by a copy of itself", same, none,
       [](const fs::path& dir) {
         fs::copy_file(dir / "katalog.json", dir / "kopie.json");
         fs::rename(dir / "kopie.json", dir / "katalog.json");
       }},
      {"the record damaged", same, none,
       [&](const fs::path& dir) { changeInPlace(dir / "www/.velkor-nacht"); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    Inputs inputs;
    TempDir night;
    WriteDownloads(night.path);
    ASSERT_EQ(Night(night.path, inputs).status, 0);
    change.inputs(inputs);
    change.downloads(night.path);
    change.outputs(night.path);
    const testing::ProcessResult second = Night(night.path, inputs);

    TempDir first;
    WriteDownloads(first.path);
    change.downloads(first.path);
    const testing::ProcessResult fresh = Night(first.path, inputs);
    EXPECT_EQ(second.status, fresh.status);
    EXPECT_EQ(second.output, fresh.output);
    EXPECT_EQ(Outputs(night.path), Outputs(first.path));
  }
}

}  // namespace
}  // namespace velkor
