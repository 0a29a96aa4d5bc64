// The catalogue within a run: it never overwrites a file the run reads or
// either list, it is created after the lists and put in place after them, an
// area whose database is the catalogue's file is passed over, and a failed
// write is reported after the lists' messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "board_builder/board_builder.h"
#include "support/catalogue_checks.h"
#include "support/child_process.h"
#include "support/end_to_end.h"
#include "support/folder_snapshot.h"
#include "support/test_support.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using testing::ChildOptions;
using testing::FileState;
using testing::Snapshot;
using testing::TemporaryFiles;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// ZWEI's long description makes the catalogue longer than 1000 bytes.
constexpr char kBoard[] = R"~(
  area UP
    desc Uploads
    download UP/
    file A.ZIP
      size 100
      date 1990-02-01
      desc Erste Datei
  area ZWEI
    desc Zweite
    download Z2/
    file C.ZIP
      size 300
      desc* 40 Beschreibung\x20
)~";

constexpr char kOldMainList[] = "alte Liste\r\n";
constexpr char kOldNewList[] = "alte neue Liste\r\n";
constexpr char kOldCatalogue[] = "{\"alt\": true}\n";

// The board, its texts, last night's lists and catalogue in `root`, and a
// configuration with the given lines.
void WriteBoard(const fs::path& root, const std::string& lines) {
  ASSERT_EQ(board::BuildBoard(kBoard, root, end_to_end::Today()), "");
  WriteFile(root / "KOPF.TXT", "Kopfzeile\n");
  WriteFile(root / "FUSS.TXT", "Fusszeile\n");
  WriteFile(root / "L.TXT", kOldMainList);
  WriteFile(root / "N.TXT", kOldNewList);
  WriteFile(root / "K.JSON", kOldCatalogue);
  WriteFile(root / "V.CFG",
            "AreaDat AREA.DAT\nFlistheader KOPF.TXT\nFlistdowner FUSS.TXT\n" + lines);
}

testing::ChildEnd RunIn(const fs::path& root, ChildOptions options = {}) {
  options.sourceDateEpoch = end_to_end::TodayEpoch();
  return testing::RunChildProgram(testing::VelkorBinary(), root, {"V.CFG"}, options);
}

std::string Banner(const std::string& configPath = "V.CFG") {
  return end_to_end::ConsoleBanner(configPath);
}

constexpr char kBothAreas[] = "Bearbeite ... Uploads\nBearbeite ... Zweite\n";

TEST(CatalogueRun, WrittenWithTheListsAndPutInPlace) {
  TempDir dir;
  WriteBoard(dir.path, "Flistname L.TXT\nNeuFlistname N.TXT\nJsonListe K.JSON\n");
  const testing::ChildEnd end = RunIn(dir.path);

  EXPECT_EQ(end.result.output, Banner() + kBothAreas + "\nThat's all folks!\n");
  EXPECT_EQ(end.result.status, 0);
  const std::string catalogue = ReadFile(dir.path / "K.JSON");
  EXPECT_EQ(catalogue.rfind("{\"format\":\"velkor-katalog\",", 0), 0u);
  EXPECT_EQ(testing::JsonReaderComplaint(catalogue), "");
  EXPECT_NE(ReadFile(dir.path / "L.TXT"), kOldMainList);
  EXPECT_NE(ReadFile(dir.path / "N.TXT"), kOldNewList);
  EXPECT_EQ(TemporaryFiles(dir.path), std::vector<std::string>());
}

TEST(CatalogueRun, CatalogueThatIsAnInputOrAListIsRefusedBeforeAnythingIsWritten) {
  struct Case {
    std::string lines;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"Flistname L.TXT\nJsonListe V.CFG\n", "Err: Die Liste V.CFG ist dieselbe Datei wie V.CFG !?!\n"},
      {"Flistname L.TXT\nJsonListe ./AREA.DAT\n", "Err: Die Liste ./AREA.DAT ist dieselbe Datei wie AREA.DAT !?!\n"},
      {"Flistname L.TXT\nJsonListe KOPF.TXT\n", "Err: Die Liste KOPF.TXT ist dieselbe Datei wie KOPF.TXT !?!\n"},
      {"Flistname L.TXT\nJsonListe LINK.TXT\n", "Err: Die Liste LINK.TXT ist dieselbe Datei wie FUSS.TXT !?!\n"},
      {"Flistname L.TXT\nNeuFlistname N.TXT\nJsonListe UP/../L.TXT\n",
       "Err: Die Liste UP/../L.TXT ist dieselbe Datei wie L.TXT !?!\n"},
      {"Flistname L.TXT\nNeuFlistname N.TXT\nJsonListe ./N.TXT\n",
       "Err: Die Liste ./N.TXT ist dieselbe Datei wie N.TXT !?!\n"},
      // Neither exists yet: one file by folder and name.
      {"Flistname NEU.TXT\nJsonListe ./NEU.TXT\n", "Err: Die Liste ./NEU.TXT ist dieselbe Datei wie NEU.TXT !?!\n"},
      // The lists are checked first.
      {"Flistname KOPF.TXT\nJsonListe V.CFG\n", "Err: Die Liste KOPF.TXT ist dieselbe Datei wie KOPF.TXT !?!\n"},
      {"Flistname L.TXT\nNeuFlistname FUSS.TXT\nJsonListe L.TXT\n",
       "Err: Die Liste FUSS.TXT ist dieselbe Datei wie FUSS.TXT !?!\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    TempDir dir;
    WriteBoard(dir.path, c.lines);
    fs::create_symlink("FUSS.TXT", dir.path / "LINK.TXT");
    const std::map<std::string, FileState> before = Snapshot(dir.path);

    const testing::ChildEnd end = RunIn(dir.path);

    EXPECT_EQ(end.result.output, Banner() + c.message);
    EXPECT_EQ(end.result.status, 1);
    EXPECT_TRUE(Snapshot(dir.path) == before) << "a file was created, changed or removed";
  }
}

TEST(CatalogueRun, AreaWhoseDatabaseIsTheCatalogueIsPassedOverAndTheCatalogueKept) {
  struct Case {
    std::string lines;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"Flistname L.TXT\nNeuFlistname N.TXT\nJsonListe UP/FILES.DAT\n",
       "Err: Die Liste UP/FILES.DAT ist dieselbe Datei wie UP/FILES.DAT !?!\n"},
      {"Flistname L.TXT\nNeuFlistname N.TXT\nJsonListe DMPLINK\n",
       "Err: Die Liste DMPLINK ist dieselbe Datei wie UP/FILES.DMP !?!\n"},
  };
  // The lists of the same board without the area UP.
  TempDir ordinary;
  WriteBoard(ordinary.path, "Flistname L.TXT\nNeuFlistname N.TXT\nAreaexclude UP\n");
  ASSERT_EQ(RunIn(ordinary.path).result.status, 0);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    TempDir dir;
    WriteBoard(dir.path, c.lines);
    fs::create_symlink("UP/FILES.DMP", dir.path / "DMPLINK");
    std::map<std::string, FileState> expected = Snapshot(dir.path);

    const testing::ChildEnd end = RunIn(dir.path);

    EXPECT_EQ(end.result.output, Banner() + c.message + "Bearbeite ... Zweite\n");
    EXPECT_EQ(end.result.status, 1);
    std::map<std::string, FileState> after = Snapshot(dir.path);
    for (const char* list : {"L.TXT", "N.TXT"}) {
      EXPECT_EQ(after[list].bytes, ReadFile(ordinary.path / list)) << list;
      after.erase(list);
      expected.erase(list);
    }
    EXPECT_TRUE(after == expected) << "the database or another file changed";
    EXPECT_EQ(TemporaryFiles(dir.path), std::vector<std::string>());
  }
}

TEST(CatalogueRun, CatalogueThatCannotBeCreatedStopsTheRunBeforeAnyListIsReplaced) {
  TempDir dir;
  WriteBoard(dir.path, "Flistname L.TXT\nNeuFlistname N.TXT\nJsonListe FEHLT/K.JSON\n");
  const std::map<std::string, FileState> before = Snapshot(dir.path);

  const testing::ChildEnd end = RunIn(dir.path);

  EXPECT_EQ(end.result.output, Banner() + "Err: Ich kann die Datei FEHLT/K.JSON nicht erstellen !?!\n");
  EXPECT_EQ(end.result.status, 1);
  EXPECT_TRUE(Snapshot(dir.path) == before) << "a file was created, changed or removed";
}

TEST(CatalogueRun, FailedWriteIsReportedAfterTheListsAndLeavesTheOldCatalogue) {
  struct Case {
    std::string lines;
    std::uintmax_t largestFile;
    std::string messages;
    bool mainListReplaced;
  };
  const std::vector<Case> cases = {
      {"Flistname L.TXT\nJsonListe /dev/full\n", 0,
       "Err: Fehler beim Schreiben der Datei /dev/full !?!\n", true},
      // The main list fails on the full device, the catalogue at the size limit.
      {"Flistname /dev/full\nJsonListe K.JSON\n", 1000,
       "Err: Fehler beim Schreiben der Datei /dev/full !?!\n"
       "Err: Fehler beim Schreiben der Datei K.JSON !?!\n",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    TempDir dir;
    WriteBoard(dir.path, c.lines);
    ChildOptions options;
    options.largestFile = c.largestFile;

    const testing::ChildEnd end = RunIn(dir.path, options);

    EXPECT_EQ(end.result.output, Banner() + kBothAreas + c.messages);
    EXPECT_EQ(end.result.status, 1);
    EXPECT_EQ(ReadFile(dir.path / "K.JSON"), kOldCatalogue);
    EXPECT_EQ(ReadFile(dir.path / "L.TXT") != kOldMainList, c.mainListReplaced);
    EXPECT_EQ(TemporaryFiles(dir.path), std::vector<std::string>());
  }
}

}  // namespace
}  // namespace velkor
