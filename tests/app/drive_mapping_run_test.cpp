// A board whose area file holds DOS paths, copied to this machine with its
// folders in lower case in places: the Laufwerk lines find it.
#include <gtest/gtest.h>

#include <string>

#include "board_builder/board_builder.h"
#include "support/test_support.h"

namespace velkor {
namespace {

constexpr board::CalendarDay kToday{1995, 3, 14};
constexpr char kTodayEpoch[] = "795139200";  // 1995-03-14, 00:00 UTC

// The area file as the board keeps it: DOS paths only.
const char kAreas[] =
    "areafile AREA.DAT\n"
    "area UPLOAD\n"
    "  desc Uploads\n"
    "  download D:\\FILES\\UPLOAD\\\n"
    "  nodatabase\n"
    "area CDROM\n"
    "  desc CD-ROM\n"
    "  download e:\\\n"
    "  nodatabase\n"
    "area FEHLT\n"
    "  desc Fehlt\n"
    "  download D:\\FILES\\FEHLT\\\n"
    "  nodatabase\n"
    "area LOKAL\n"
    "  desc Ungemappt\n"
    "  download C:\\MAX\\\n"
    "  nodatabase\n";

// The databases where the copy put them: drive D in dos-d with lower-case
// folders and files, drive E in cd with the names as the board wrote them.
const char kDriveD[] =
    "areafile unused.dat\n"
    "area x\n"
    "  download files/upload/\n"
    "  file KLEIN.ZIP\n"
    "    size 10\n"
    "    date 1995-03-14\n"
    "    desc Klein\n";
const char kDriveE[] =
    "areafile unused.dat\n"
    "area x\n"
    "  download \n"
    "  file CD.ZIP\n"
    "    size 20\n"
    "    date 1995-01-01\n"
    "    desc Von der CD\n";

TEST(DriveMapping, DosBoardCopiedToLinux) {
  testing::TempDir dir;
  ASSERT_EQ(board::BuildBoard(kAreas, dir.path, kToday), "");
  ASSERT_EQ(board::BuildBoard(kDriveD, dir.path / "dos-d", kToday), "");
  ASSERT_EQ(board::BuildBoard(kDriveE, dir.path / "cd", kToday), "");
  std::filesystem::rename(dir.path / "dos-d" / "files" / "upload" / "FILES.DAT",
                          dir.path / "dos-d" / "files" / "upload" / "files.dat");
  testing::WriteFile(dir.path / "VELKOR.CFG",
                     "AreaDat AREA.DAT\nFlistname LISTE.TXT\n"
                     "Laufwerk D: dos-d\nLaufwerk e:\t" + (dir.path / "cd").string() + "/\n");

  const testing::ProcessResult run =
      testing::RunProgram(testing::VelkorBinary(), dir.path, {"VELKOR.CFG"}, kTodayEpoch);
  EXPECT_EQ(run.status, 0);
  const std::string walk = run.output.substr(run.output.find("VELKOR.CFG\n\n") + 12);
  EXPECT_EQ(walk,
            "Bearbeite ... Uploads\n"
            "Bearbeite ... CD-ROM\n"
            "dos-d/FILES/FEHLT/FILES.DAT nicht gefunden! \n"
            "C:\\MAX\\FILES.DAT nicht gefunden! \n"
            "\nThat's all folks!\n");
  const std::string list = testing::ReadFile(dir.path / "LISTE.TXT");
  EXPECT_NE(list.find("KLEIN.ZIP          10 14.03.95* Klein\r\n"), std::string::npos);
  EXPECT_NE(list.find("CD.ZIP             20 01.01.95  Von der CD\r\n"), std::string::npos);
}

TEST(DriveMapping, WithoutLaufwerkPathsStayAsWritten) {
  testing::TempDir dir;
  ASSERT_EQ(board::BuildBoard(kAreas, dir.path, kToday), "");
  testing::WriteFile(dir.path / "VELKOR.CFG", "AreaDat AREA.DAT\nFlistname LISTE.TXT\n");
  const testing::ProcessResult run =
      testing::RunProgram(testing::VelkorBinary(), dir.path, {"VELKOR.CFG"}, kTodayEpoch);
  const std::string walk = run.output.substr(run.output.find("VELKOR.CFG\n\n") + 12);
  EXPECT_EQ(walk,
            "D:\\FILES\\UPLOAD\\FILES.DAT nicht gefunden! \n"
            "e:\\FILES.DAT nicht gefunden! \n"
            "D:\\FILES\\FEHLT\\FILES.DAT nicht gefunden! \n"
            "C:\\MAX\\FILES.DAT nicht gefunden! \n"
            "\nThat's all folks!\n");
}

}  // namespace
}  // namespace velkor
