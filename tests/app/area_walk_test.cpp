// The walk over the board: which events every rendering gets, in which
// order, and what an area file that cannot be read to its counted end does.
#include "app/area_walk.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "board_builder/board_builder.h"
#include "support/test_support.h"
#include "text/input_file.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;

constexpr board::CalendarDay kToday{1995, 3, 14};

// Writes down every event it gets, one line each.
class Recorder : public Rendering {
 public:
  void BoardBegins(const BoardStart& start) override {
    events.push_back("board " + std::to_string(start.today.year));
  }
  void AreaBegins(const AreaRecord& area, const AreaStart& start) override {
    events.push_back("area " + area.name + " of " + std::to_string(start.recordCount));
  }
  void Entry(const FileEntry& entry, const EntryFacts& facts) override {
    events.push_back("entry " + entry.record.name + " " + entry.description +
                     (facts.age.isNew ? " new" : ""));
  }
  void AreaEnds(const AreaRecord& area, const AreaEnd& end) override {
    events.push_back("end " + area.name + " " + std::to_string(end.fileCount) + " files " +
                     std::to_string(end.byteTotal) + " bytes" +
                     (end.complete ? "" : " incomplete"));
  }
  void BoardEnds() override { events.push_back("board end"); }
  std::vector<std::string> events;
};

struct Walked {
  std::vector<std::string> first;
  std::vector<std::string> second;
  std::string console;
};

// Walks the area file at `root`/AREA.DAT as if it held `recordCount`
// records, with two renderings.
Walked Walk(const fs::path& root, std::uint64_t recordCount, const Settings& settings = {}) {
  FileHandle file = OpenInputFile((root / "AREA.DAT").string());
  EXPECT_TRUE(file);
  Recorder first;
  Recorder second;
  std::ostringstream console;
  ListGuard guard;
  const fs::path before = fs::current_path();
  fs::current_path(root);
  const AgeThresholds thresholds = ComputeAgeThresholds(30, CalendarDate{1995, 3, 14});
  WalkBoard(AreaFile{file.get(), "AREA.DAT", recordCount}, settings, thresholds,
            BoardStart{CalendarDate{1995, 3, 14}}, {&first, &second}, DownloadLinks{}, guard,
            console);
  fs::current_path(before);
  return {first.events, second.events, console.str()};
}

TEST(WalkBoard, EveryRenderingGetsTheSameEventsInOrder) {
  testing::TempDir dir;
  ASSERT_EQ(board::BuildBoard(R"~(
    area UTIL
      desc Werkzeuge
      download util/
      file A.ZIP
        size 100
        date 1995-03-10
        desc Neu
      file B.ZIP
        size 200
        date 1990-01-01
        desc Alt
    area PRIV
      desc Privat
      download priv/
      file P.ZIP
    area OHNE
      desc Ohne Dateien
      nodatabase
    area LEER
      desc Leer
      download leer/
  )~", dir.path, kToday), "");
  Settings settings;
  settings.excludePrefixes = {"PRIV"};

  const Walked walked = Walk(dir.path, 4, settings);

  const std::vector<std::string> expected = {
      "board 1995",
      "area UTIL of 2",
      "entry A.ZIP Neu new",
      "entry B.ZIP Alt",
      "end UTIL 2 files 300 bytes",
      "area LEER of 0",
      "end LEER 0 files 0 bytes",
      "board end",
  };
  EXPECT_EQ(walked.first, expected);
  EXPECT_EQ(walked.second, expected);
  EXPECT_EQ(walked.console,
            "Bearbeite ... Werkzeuge\nFILES.DAT nicht gefunden! \nBearbeite ... Leer\n");
}

TEST(WalkBoard, AreaFileThatEndsBeforeItsCountedRecords) {
  testing::TempDir dir;
  ASSERT_EQ(board::BuildBoard(R"~(
    area ERSTE
      desc Erste
      download erste/
      file A.ZIP
        size 1
    area ZWEITE
      desc Zweite
      download zweite/
  )~", dir.path, kToday), "");
  // Two records counted, one and a half there: the walk ends between them.
  fs::resize_file(dir.path / "AREA.DAT", 1120 + 500);

  const Walked walked = Walk(dir.path, 2);

  EXPECT_EQ(walked.first, (std::vector<std::string>{"board 1995", "area ERSTE of 1", "entry A.ZIP  new",
                                                     "end ERSTE 1 files 1 bytes", "board end"}));
  EXPECT_EQ(walked.console, "Bearbeite ... Erste\nAREA.DAT ist unvollstaendig! \n");
}

TEST(WalkBoard, UnreadableAreaFileEndsTheWalkWithAMessage) {
  testing::TempDir dir;
  ASSERT_EQ(board::BuildBoard("area FIRST\n  desc Eins\n  nodatabase\n"
                              "area SECOND\n  desc Zwei\n  nodatabase\n",
                              dir.path, kToday), "");
  // Opened for appending only: the length is known, every read fails.
  std::FILE* unreadable = std::fopen((dir.path / "AREA.DAT").c_str(), "ab");
  ASSERT_NE(unreadable, nullptr);
  Recorder recorder;
  std::ostringstream console;
  ListGuard guard;
  WalkBoard(AreaFile{unreadable, "AREA.DAT", CountAreaRecords(unreadable)}, Settings{},
            AgeThresholds{}, BoardStart{}, {&recorder}, DownloadLinks{}, guard, console);
  std::fclose(unreadable);

  // Neither area was read, so neither "nicht gefunden" nor "Bearbeite" is printed.
  EXPECT_EQ(console.str(), "AREA.DAT ist unvollstaendig! \n");
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"board 1970", "board end"}));
}

TEST(WalkBoard, ShortFileDatabaseMakesTheAreaIncomplete) {
  testing::TempDir dir;
  ASSERT_EQ(board::BuildBoard(R"~(
    area KURZ
      desc Kurz
      download kurz/
      file A.ZIP
        size 5
        desc Eins
      file B.ZIP
        size 7
        desc Zwei
  )~", dir.path, kToday), "");
  const std::string dmp = testing::ReadFile(dir.path / "kurz/FILES.DMP");
  testing::WriteFile(dir.path / "kurz/FILES.DMP", dmp.substr(0, dmp.size() - 3));

  const Walked walked = Walk(dir.path, 1);

  EXPECT_EQ(walked.first,
            (std::vector<std::string>{"board 1995", "area KURZ of 2", "entry A.ZIP Eins new",
                                      "entry B.ZIP Zw new", "end KURZ 2 files 12 bytes incomplete",
                                      "board end"}));
}

// Collects where each entry's row is on the site.
class RowRecorder : public Rendering {
 public:
  void BoardBegins(const BoardStart&) override {}
  void AreaBegins(const AreaRecord& area, const AreaStart& start) override {
    rows.push_back(area.name + " pages " + start.pageBase);
  }
  void Entry(const FileEntry& entry, const EntryFacts& facts) override {
    rows.push_back(entry.record.name + " at " + std::string(facts.rowPage) + "#" +
                   std::string(facts.rowId));
  }
  void AreaEnds(const AreaRecord&, const AreaEnd&) override {}
  void BoardEnds() override {}
  std::vector<std::string> rows;
};

TEST(WalkBoard, EachEntryGetsTheAddressOfItsRowOnTheSiteWhenThereIsOne) {
  testing::TempDir dir;
  ASSERT_EQ(board::BuildBoard(R"~(
    area UTIL
      desc Werkzeuge
      download util/
      file A.ZIP
      file A.ZIP
    area GAMES
      desc Spiele
      download games/
      file A.ZIP
  )~", dir.path, kToday), "");
  FileHandle file = OpenInputFile((dir.path / "AREA.DAT").string());
  ASSERT_TRUE(file);
  const fs::path before = fs::current_path();
  fs::current_path(dir.path);
  std::vector<std::string> claims;
  const ClaimAreaPages claim = [&](const AreaRecord& area, std::uint64_t recordCount) {
    claims.push_back(area.name + " " + std::to_string(recordCount));
    return area.name == "UTIL" ? std::string("util") : std::string();
  };
  RowRecorder recorder;
  std::ostringstream console;
  ListGuard guard;
  WalkBoard(AreaFile{file.get(), "AREA.DAT", 2}, Settings{}, AgeThresholds{}, BoardStart{},
            {&recorder}, DownloadLinks{}, guard, console, claim);
  fs::current_path(before);

  EXPECT_EQ(claims, (std::vector<std::string>{"UTIL 2", "GAMES 1"}));
  // An area the site gave no base has no addresses.
  EXPECT_EQ(recorder.rows,
            (std::vector<std::string>{"UTIL pages util", "A.ZIP at util.html#f-A.ZIP",
                                      "A.ZIP at util.html#f-A.ZIP-2", "GAMES pages ",
                                      "A.ZIP at #"}));
}

}  // namespace
}  // namespace velkor
