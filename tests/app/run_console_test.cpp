// Runs the built program in a temporary folder and checks its console
// output byte for byte, its exit status and the files it leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace velkor {
namespace {

using testing::ReadFile;
using testing::RunProgram;
using testing::TempDir;
using testing::VelkorBinary;
using testing::WriteFile;

// Each test fills a fresh temporary folder with a configuration and the files it names, starts the
// built program there, and compares what it printed with the string from Banner plus the lines
// expected after it. Banner takes the configuration path just as the run was given it, or
// VELKOR.CFG when the run had no argument. Whole strings are compared, so an extra line, a lost
// space or a changed byte fails a test. Tests that run the program more than once in one folder
// build on the files of the earlier runs.
std::string Banner(const std::string& configPath) {
  // The space after \xFE ends the hex escape; without it, the F of Freeware would be read as a
  // third hex digit.
  return " \xFE Velkor V 1.03 - Filelistgenerator fuer Maximus CBCS 2.0x\n"
         " \xFE Freeware (C) 2026 - die Velkor-Autoren\n\n"
         " \xFE Konfigurationsdatei : " + configPath + "\n\n";
}

TEST(RunConsole, MissingConfigurationFile) {
  TempDir dir;
  const testing::ProcessResult run = RunProgram(VelkorBinary(), dir.path, {"NONE.CFG"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, Banner("NONE.CFG") + "Err: Ich kann die Datei NONE.CFG nicht oeffnen !?!\n");
  // Even the error goes to standard output; standard error stays empty.
  EXPECT_EQ(run.errors, "");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path));
}

TEST(RunConsole, DefaultConfigurationPathAndSecondArgumentIgnored) {
  TempDir dir;
  testing::ProcessResult run = RunProgram(VelkorBinary(), dir.path, {});
  EXPECT_EQ(run.output, Banner("VELKOR.CFG") + "Err: Ich kann die Datei VELKOR.CFG nicht oeffnen !?!\n");

  // An area file without content is enough for a complete run: no area is listed between the
  // banner and the closing line.
  WriteFile(dir.path / "VELKOR.CFG", "AreaDat AREA.DAT\nFlistname LISTE.TXT\n");
  WriteFile(dir.path / "AREA.DAT", "");
  run = RunProgram(VelkorBinary(), dir.path, {});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, Banner("VELKOR.CFG") + "\nThat's all folks!\n");

  // OTHER.CFG does not exist, so a run that read it would end with the error for a file it cannot
  // open instead of status 0.
  run = RunProgram(VelkorBinary(), dir.path, {"VELKOR.CFG", "OTHER.CFG"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, Banner("VELKOR.CFG") + "\nThat's all folks!\n");
}

TEST(RunConsole, LongConfigurationPathIsUsedWhole) {
  TempDir dir;
  // 150 letters and the extension make 154 characters. A path cut short anywhere would differ in
  // the banner and name a file that does not exist.
  const std::string name = std::string(150, 'c') + ".CFG";
  WriteFile(dir.path / name, "AreaDat AREA.DAT\nFlistname LISTE.TXT\n");
  WriteFile(dir.path / "AREA.DAT", "");
  const testing::ProcessResult run = RunProgram(VelkorBinary(), dir.path, {name});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, Banner(name) + "\nThat's all folks!\n");
}

TEST(RunConsole, MissingAreaFile) {
  TempDir dir;
  // Without an AreaDat line the name in the message is empty, which leaves the text starting with
  // its space.
  WriteFile(dir.path / "V.CFG", "Flistname LISTE.TXT\nNeuFlistname NEU.TXT\n");
  testing::ProcessResult run = RunProgram(VelkorBinary(), dir.path, {"V.CFG"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, Banner("V.CFG") + " nicht gefunden! \n");

  WriteFile(dir.path / "V.CFG", "AreaDat MAX\\AREA.DAT\nFlistname LISTE.TXT\n");
  WriteFile(dir.path / "LISTE.TXT", "old list");
  run = RunProgram(VelkorBinary(), dir.path, {"V.CFG"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, Banner("V.CFG") + "MAX\\AREA.DAT nicht gefunden! \n");
  EXPECT_EQ(ReadFile(dir.path / "LISTE.TXT"), "old list");
  // Only the first configuration names NEU.TXT, so this checks that the first run stopped before
  // it created its new-files list.
  EXPECT_FALSE(std::filesystem::exists(dir.path / "NEU.TXT"));

  // The path exists this time, but as a folder: existing is not enough for an area file, and the
  // message is the same as for a missing one.
  std::filesystem::create_directory(dir.path / "AREAS");
  WriteFile(dir.path / "V.CFG", "AreaDat AREAS\nFlistname LISTE.TXT\n");
  run = RunProgram(VelkorBinary(), dir.path, {"V.CFG"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, Banner("V.CFG") + "AREAS nicht gefunden! \n");
}

TEST(RunConsole, ConfigurationFolderCannotBeOpened) {
  TempDir dir;
  // On Linux a folder can often be opened for reading and fails only at the first read, so this
  // case differs from a missing file.
  std::filesystem::create_directory(dir.path / "CFG");
  const testing::ProcessResult run = RunProgram(VelkorBinary(), dir.path, {"CFG"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, Banner("CFG") + "Err: Ich kann die Datei CFG nicht oeffnen !?!\n");
}

TEST(RunConsole, ListThatCannotBeCreated) {
  struct Case {
    std::string config;
    std::string message;
  };
  // In order: a folder that is missing, a name taken by a folder, an empty name, which leaves two
  // spaces in the message, and a new-files list that fails although the main list could be
  // created.
  const std::vector<Case> cases = {
      {"Flistname NOWHERE/LISTE.TXT\n", "Err: Ich kann die Datei NOWHERE/LISTE.TXT nicht erstellen !?!\n"},
      {"Flistname SUB\n", "Err: Ich kann die Datei SUB nicht erstellen !?!\n"},
      {"Flistname\n", "Err: Ich kann die Datei  nicht erstellen !?!\n"},
      {"Flistname LISTE.TXT\nNeuFlistname NOWHERE/NEU.TXT\n",
       "Err: Ich kann die Datei NOWHERE/NEU.TXT nicht erstellen !?!\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::filesystem::create_directory(dir.path / "SUB");
    WriteFile(dir.path / "AREA.DAT", "");
    WriteFile(dir.path / "V.CFG", "AreaDat AREA.DAT\n" + c.config);
    const testing::ProcessResult run = RunProgram(VelkorBinary(), dir.path, {"V.CFG"});
    EXPECT_EQ(run.status, 1) << c.config;
    EXPECT_EQ(run.output, Banner("V.CFG") + c.message);
  }
}

TEST(RunConsole, NewListIsCreatedBeforeTheMainList) {
  // With both folders missing, the new-files list is the one reported; with
  // only the main list's missing, the run stops before the old new-files
  // list is replaced.
  struct Case {
    std::string newList;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"NOWHERE/NEU.TXT", "Err: Ich kann die Datei NOWHERE/NEU.TXT nicht erstellen !?!\n"},
      {"NEU.TXT", "Err: Ich kann die Datei NOWHERE/L.TXT nicht erstellen !?!\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteFile(dir.path / "AREA.DAT", "");
    WriteFile(dir.path / "NEU.TXT", "old");
    WriteFile(dir.path / "V.CFG",
              "AreaDat AREA.DAT\nNeuFlistname " + c.newList + "\nFlistname NOWHERE/L.TXT\n");
    const testing::ProcessResult run = RunProgram(VelkorBinary(), dir.path, {"V.CFG"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, Banner("V.CFG") + c.message);
    EXPECT_EQ(ReadFile(dir.path / "NEU.TXT"), "old");
    // The three entries are AREA.DAT, NEU.TXT and V.CFG.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path),
                            std::filesystem::directory_iterator()),
              3) << "a temporary file was left";
  }
}

TEST(RunConsole, FullDiskIsReported) {
  struct Case {
    std::string config;
    std::string message;
  };
  // /dev/full can be opened, but each write to it fails for lack of space. The message therefore
  // speaks of writing, not of creating, and the run must notice the failure even with an empty
  // area file.
  const std::vector<Case> cases = {
      {"Flistname /dev/full\n", "Err: Fehler beim Schreiben der Datei /dev/full !?!\n"},
      {"Flistname L.TXT\nNeuFlistname /dev/full\n",
       "Err: Fehler beim Schreiben der Datei /dev/full !?!\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteFile(dir.path / "AREA.DAT", "");
    WriteFile(dir.path / "V.CFG", "AreaDat AREA.DAT\n" + c.config);
    const testing::ProcessResult run = RunProgram(VelkorBinary(), dir.path, {"V.CFG"});
    EXPECT_EQ(run.status, 1) << c.config;
    EXPECT_EQ(run.output, Banner("V.CFG") + c.message);
  }
}

TEST(RunConsole, WithoutNewListOnlyTheMainListIsWritten) {
  TempDir dir;
  WriteFile(dir.path / "AREA.DAT", "");
  WriteFile(dir.path / "V.CFG", "AreaDat AREA.DAT\nFlistname L.TXT\n");
  const testing::ProcessResult run = RunProgram(VelkorBinary(), dir.path, {"V.CFG"});
  EXPECT_EQ(run.status, 0);
  std::size_t files = 0;
  // The iterator leaves out only the entries for the folder itself and its parent, so hidden files
  // count too, and a leftover lock or temporary file would make four.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path)) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 3u);  // configuration, area file, main list
  EXPECT_FALSE(std::filesystem::exists(dir.path / "$$$$$$$$.$$$"));
}

}  // namespace
}  // namespace velkor
