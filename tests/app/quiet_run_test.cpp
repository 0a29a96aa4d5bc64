// velkor -q: a run that went well prints nothing; every line that reports a
// problem still appears, with the same text and in the same order, the exit
// status is the same and so are the files written.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "board_builder/board_builder.h"
#include "support/end_to_end.h"
#include "support/folder_snapshot.h"
#include "support/test_support.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using testing::RunProgram;
using testing::TempDir;
using testing::VelkorBinary;
using testing::WriteFile;

constexpr char kBoard[] = R"~(
  area UPLOAD
    desc Uploads
    download up/
    file NEU.ZIP
      size 100
      desc Neu
  area KURZ
    desc Kurze Datenbank
    download kurz/
    dmpcut 10
    file A.ZIP
      desc Eine Beschreibung, die abgeschnitten wird
  area CDROM
    desc CD
    download cdrom/
    nodmp
)~";

constexpr char kClean[] = "AreaDat AREA.DAT\nFlistname L.TXT\nNeuFlistname N.TXT\n"
                          "Areaexclude KURZ\nAreaexclude CD\n";

struct Outcome {
  testing::ProcessResult run;
  std::map<std::string, std::string> files;  // what each file holds, or where a link points
};

std::map<std::string, std::string> Contents(const fs::path& root) {
  std::map<std::string, std::string> contents;
  for (const auto& [path, state] : testing::Snapshot(root)) {
    contents[path] = state.type == fs::file_type::symlink ? "-> " + state.linkTarget : state.bytes;
  }
  return contents;
}

// Builds the board in a fresh folder, runs velkor there with `arguments`
// and takes what it leaves.
Outcome RunIn(const std::string& config, const std::vector<std::string>& arguments,
              const std::function<void(const fs::path&)>& prepare) {
  TempDir dir;
  EXPECT_EQ(board::BuildBoard(kBoard, dir.path, end_to_end::Today()), "");
  WriteFile(dir.path / "V.CFG", config);
  if (prepare) prepare(dir.path);
  Outcome outcome;
  outcome.run = RunProgram(VelkorBinary(), dir.path, arguments, end_to_end::TodayEpoch());
  outcome.files = Contents(dir.path);
  return outcome;
}

// The console of an ordinary run without its lines of progress: the banner,
// "Bearbeite ..." and the closing line.
std::string ProblemLines(const std::string& console, const std::string& configPath) {
  std::string rest = console;
  const std::string banner = end_to_end::ConsoleBanner(configPath);
  EXPECT_EQ(rest.compare(0, banner.size(), banner), 0) << rest;
  rest.erase(0, banner.size());
  const std::string end = end_to_end::ConsoleEnd();
  if (rest.size() >= end.size() && rest.compare(rest.size() - end.size(), end.size(), end) == 0) {
    rest.erase(rest.size() - end.size());
  }
  std::istringstream lines(rest);
  std::string kept;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("Bearbeite ... ", 0) != 0) kept += line + "\n";
  }
  return kept;
}

TEST(QuietRun, CleanBoardPrintsNothing) {
  for (const char* option : {"-q", "--quiet"}) {
    SCOPED_TRACE(option);
    const Outcome quiet = RunIn(kClean, {option, "V.CFG"}, nullptr);
    EXPECT_EQ(quiet.run.output, "");
    EXPECT_EQ(quiet.run.errors, "");
    EXPECT_EQ(quiet.run.status, 0);
    const Outcome loud = RunIn(kClean, {"V.CFG"}, nullptr);
    EXPECT_EQ(loud.run.output,
              end_to_end::ConsoleBanner("V.CFG") + "Bearbeite ... Uploads\n" +
                  end_to_end::ConsoleEnd());
    EXPECT_EQ(quiet.files, loud.files);
  }
}

TEST(QuietRun, EveryProblemLineStays) {
  struct Case {
    std::string config;
    std::string problems;  // what the quiet run prints
    int status;
    std::function<void(const fs::path&)> prepare = nullptr;
    std::string configPath = "V.CFG";
  };
  const std::vector<Case> cases = {
      {"AreaDat AREA.DAT\nFlistname L.TXT\nAreaexclude KURZ\n",
       "cdrom/FILES.DMP nicht gefunden! \n", 0},
      {"AreaDat AREA.DAT\nFlistname L.TXT\nAreaexclude CD\n", "kurz/FILES.DMP ist unvollstaendig! \n",
       0},
      {kClean, "Err: Ich kann die Datei FEHLT.CFG nicht oeffnen !?!\n", 1, nullptr, "FEHLT.CFG"},
      {"AreaDat FEHLT.DAT\nFlistname L.TXT\n", "FEHLT.DAT nicht gefunden! \n", 1},
      {"AreaDat AREA.DAT\nFlistname AREA.DAT\n",
       "Err: Die Liste AREA.DAT ist dieselbe Datei wie AREA.DAT !?!\n", 1},
      {"AreaDat AREA.DAT\nFlistname FEHLT/L.TXT\n",
       "Err: Ich kann die Datei FEHLT/L.TXT nicht erstellen !?!\n", 1},
      {std::string(kClean) + "JsonListe up/FILES.DAT\n",
       "Err: Die Liste up/FILES.DAT ist dieselbe Datei wie up/FILES.DAT !?!\n", 1},
      {std::string(kClean) + "HtmlOrdner www\n",
       "Err: Die Datei www/index.html ist nicht von Velkor; die Seiten werden nicht geschrieben "
       "!?!\n",
       1,
       [](const fs::path& dir) { WriteFile(dir / "www/index.html", "<p>Meine Seite</p>\n"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    const Outcome quiet = RunIn(c.config, {"-q", c.configPath}, c.prepare);
    EXPECT_EQ(quiet.run.output, c.problems);
    EXPECT_EQ(quiet.run.status, c.status);
    const Outcome loud = RunIn(c.config, {c.configPath}, c.prepare);
    EXPECT_EQ(ProblemLines(loud.run.output, c.configPath), c.problems);
    EXPECT_EQ(loud.run.status, c.status);
    EXPECT_EQ(quiet.files, loud.files);
  }
}

// An area the sysop marked as known to be offline: its missing database is
// shown by an ordinary run, but a quiet one, which cron mails, says nothing.
TEST(QuietRun, AnAreaKnownToBeOfflineIsNoProblem) {
  const std::string config = "AreaDat AREA.DAT\nFlistname L.TXT\nAreaexclude KURZ\n"
                             "Areaoffline CD\n";
  const Outcome quiet = RunIn(config, {"-q", "V.CFG"}, nullptr);
  EXPECT_EQ(quiet.run.output, "");
  EXPECT_EQ(quiet.run.status, 0);
  const Outcome loud = RunIn(config, {"V.CFG"}, nullptr);
  EXPECT_EQ(loud.run.output, end_to_end::ConsoleBanner("V.CFG") + "Bearbeite ... Uploads\n" +
                                 "cdrom/FILES.DMP nicht gefunden! \n" +
                                 end_to_end::ConsoleEnd());
  EXPECT_EQ(quiet.files, loud.files);
}

}  // namespace
}  // namespace velkor
