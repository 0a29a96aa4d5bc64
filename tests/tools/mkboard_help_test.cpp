// velkor-mkboard --help: the usage on standard output, exit status 0, and no
// file read or written.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "board_builder/mkboard_run.h"
#include "support/test_support.h"

namespace velkor::board {
namespace {

namespace fs = std::filesystem;

// Both help tests compare this text byte for byte with what is printed, so a change to the
// program's usage has to be repeated here, blank lines and indentation included. The text ends in
// one line break, because the closing delimiter stands on a line of its own.
constexpr const char* kUsage = R"~(velkor-mkboard - baut eine kleine Maximus-Mailbox fuer Tests und Beispiele

Aufruf: velkor-mkboard BESCHREIBUNGSDATEI [WURZEL]
        velkor-mkboard --help

Liest die Beschreibung der Mailbox (UTF-8-Text, beschrieben in
tools/README.md) und schreibt die Areadatei und FILES.DAT und FILES.DMP
jeder Area. Relative Pfade beginnen in WURZEL (Vorgabe: das aktuelle
Verzeichnis); fehlende Verzeichnisse werden angelegt.

SOURCE_DATE_EPOCH (Sekunden seit 1970) legt das heutige Datum fest,
sonst gilt das Datum der lokalen Uhr.
Rueckgabewert: 0, wenn alle Dateien geschrieben sind, 1 bei einem Fehler.
Enthaelt die Beschreibung einen Fehler, wird nichts geschrieben.
)~";

TEST(MakeBoardHelp, PrintsUsage) {
  // The last call also names a description and a root; --help must win over them and still print
  // nothing but the usage.
  const std::vector<std::vector<const char*>> calls = {
      {"velkor-mkboard", "--help"},
      {"velkor-mkboard", "-h"},
      {"velkor-mkboard", "--help", "board.txt", "root"},
  };
  for (const std::vector<const char*>& args : calls) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunMakeBoard(static_cast<int>(args.size()), args.data(), "795139200", out, err), 0)
        << args[1];
    EXPECT_EQ(out.str(), kUsage);
    EXPECT_EQ(err.str(), "");
  }
}

TEST(MakeBoardHelp, FailsWhenTheUsageCannotBeWritten) {
  std::ostringstream out;
  // With badbit set beforehand, every insertion into the stream fails, so the error path is
  // reached without a full disk or a closed pipe.
  out.setstate(std::ios::badbit);
  std::ostringstream err;
  const char* args[] = {"velkor-mkboard", "--help"};
  EXPECT_EQ(RunMakeBoard(2, args, "795139200", out, err), 1);
}

TEST(MakeBoardHelp, BuiltProgramPrintsUsage) {
  testing::TempDir dir;
  const testing::ProcessResult run = testing::RunProgram(VELKOR_MKBOARD_PATH, dir.path, {"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, kUsage);
  EXPECT_EQ(run.errors, "");
  // Anything the program had left in the directory would make this fail.
  EXPECT_TRUE(fs::is_empty(dir.path));
}

}  // namespace
}  // namespace velkor::board
