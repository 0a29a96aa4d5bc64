// Download links never leave their prefix: a name an uploader made to climb
// out of it, to start at a root or a drive, or a Weblink address that is no
// web address gives no link. The site shows the plain name, the catalogue
// has no "url" for the file. Links take the names as they are on disk.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/end_to_end.h"
#include "support/test_support.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;

constexpr char kBoard[] = R"~(
  area UPLOAD
    desc Uploads
    download D:\FILES\UPLOAD\
    file ..\..\ADMIN\BACKUP.ZIP
      size 1
      date 1995-03-14
    file \\\\EVIL.EXAMPLE\X.ZIP
      size 2
      date 1995-03-14
    file C:\BOOT.INI
      size 3
      date 1995-03-14
    file GUT.ZIP
      size 4
      date 1995-03-14
)~";

// Each file's "url" in the catalogue, "" for none.
std::map<std::string, std::string> CatalogueUrls(const std::string& json) {
  std::map<std::string, std::string> urls;
  rapidjson::Document document;
  document.Parse(json.c_str());
  EXPECT_FALSE(document.HasParseError());
  if (document.HasParseError()) return urls;
  for (const auto& area : document["areas"].GetArray()) {
    for (const auto& file : area["files"].GetArray()) {
      urls[file["name"].GetString()] = file.HasMember("url") ? file["url"].GetString() : "";
    }
  }
  return urls;
}

// Each file's name cell on the area's page, short names and long.
std::vector<std::string> NameCells(const std::string& page) {
  std::vector<std::string> cells;
  const std::string start = "<td class=\"name";
  for (std::size_t at = page.find(start); at != std::string::npos; at = page.find(start, at + 1)) {
    const std::size_t from = page.find('>', at) + 1;
    cells.push_back(page.substr(from, page.find("</td>", from) - from));
  }
  return cells;
}

TEST(DownloadLinks, NeverLeaveTheirPrefix) {
  struct Case {
    std::string weblinks;
    std::string goodLink;  // GUT.ZIP's; the others have none
  };
  const std::vector<Case> cases = {
      // A line with another scheme is passed over; the next one gives the link.
      {"Weblink D:\\FILES\\UPLOAD\\ javascript:alert(1)//\n"
       "Weblink D:\\FILES\\ https://box.example/dateien/\n",
       "https://box.example/dateien/UPLOAD/GUT.ZIP"},
      {"Weblink D:\\FILES\\UPLOAD\\ /\n", "/GUT.ZIP"},
      {"Weblink D:\\FILES\\ data:text/html,<b>x</b>/\n", ""},
      {"Weblink D:\\FILES\\ //evil.example/\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weblinks);
    TempDir dir;
    const end_to_end::Outcome outcome = end_to_end::RunBoard(
        dir.path, kBoard,
        "AreaDat AREA.DAT\nFlistname LISTE.TXT\nHtmlOrdner www\nJsonListe K.JSON\n" + c.weblinks);
    ASSERT_EQ(outcome.run.status, 0);

    const std::string good = c.goodLink.empty()
                                 ? "GUT.ZIP"
                                 : "<a href=\"" + c.goodLink + "\">GUT.ZIP</a>";
    EXPECT_EQ(NameCells(ReadFile(dir.path / "www/upload.html")),
              (std::vector<std::string>{"..\\..\\ADMIN\\BACKUP.ZIP", "\\\\EVIL.EXAMPLE\\X.ZIP",
                                        "C:\\BOOT.INI", good}));
    EXPECT_EQ(CatalogueUrls(ReadFile(dir.path / "K.JSON")),
              (std::map<std::string, std::string>{{"..\\..\\ADMIN\\BACKUP.ZIP", ""},
                                                  {"\\\\EVIL.EXAMPLE\\X.ZIP", ""},
                                                  {"C:\\BOOT.INI", ""},
                                                  {"GUT.ZIP", c.goodLink}}));
  }
}

// A board copied to Linux with its download folders in lower case (drive D),
// and a CD that is not in its drive (E). A file on D gets a link with the
// case it has on disk, a file missing there gets none, and the CD's files
// get links from the board's names, as they may be back tomorrow.
constexpr char kCopiedBoard[] = R"~(
  area UPLOAD
    desc Uploads
    download D:\FILES\UPLOAD\
    listpath lists/UPLOAD.BBS
    file FDN0412.ZIP
      date 1995-03-14
    file README.TXT
      date 1995-03-14
    file FEHLT.ZIP
      date 1995-03-14
    file ..\FEHLT.ZIP
      date 1995-03-14
    file TOOLS\PKZIP.EXE
      date 1995-03-14
  area CDROM
    desc CD
    download E:\CD\
    listpath lists/CDROM.BBS
    file CD.ZIP
      date 1995-03-14
  area ANDERE
    desc Ohne Weblink
    download D:\OTHER\
    listpath lists/ANDERE.BBS
    file OTHER.ZIP
      date 1995-03-14
  area NOCHMAL
    desc Wieder im Ordner der Uploads
    download d:\files\upload\
    listpath lists/NOCHMAL.BBS
    file Readme.Txt
      date 1995-03-14
)~";

TEST(DownloadLinks, NamesAsTheyAreOnDisk) {
  TempDir dir;
  for (const char* file : {"d/files/upload/fdn0412.zip", "d/files/upload/README.TXT",
                           "d/files/upload/tools/pkzip.exe", "d/other/other.zip"}) {
    testing::WriteFile(dir.path / file, "");
  }
  const end_to_end::Outcome outcome = end_to_end::RunBoard(
      dir.path, kCopiedBoard,
      "AreaDat AREA.DAT\nFlistname LISTE.TXT\nHtmlOrdner www\nJsonListe K.JSON\n"
      "Laufwerk D: d\nLaufwerk E: cd\n"
      "Weblink D:\\FILES\\ https://box.example/dateien/\n"
      "Weblink E:\\CD\\ https://box.example/cd/\n");
  ASSERT_EQ(outcome.run.status, 0) << outcome.run.output;

  const std::string up = "https://box.example/dateien/upload/";
  EXPECT_EQ(NameCells(ReadFile(dir.path / "www/upload.html")),
            (std::vector<std::string>{"<a href=\"" + up + "fdn0412.zip\">FDN0412.ZIP</a>",
                                      "<a href=\"" + up + "README.TXT\">README.TXT</a>",
                                      "FEHLT.ZIP", "..\\FEHLT.ZIP",
                                      "<a href=\"" + up + "tools/pkzip.exe\">TOOLS\\PKZIP.EXE</a>"}));
  EXPECT_EQ(NameCells(ReadFile(dir.path / "www/cdrom.html")),
            (std::vector<std::string>{"<a href=\"https://box.example/cd/CD.ZIP\">CD.ZIP</a>"}));
  EXPECT_EQ(NameCells(ReadFile(dir.path / "www/andere.html")),
            (std::vector<std::string>{"OTHER.ZIP"}));
  // A folder that an earlier area left is looked at again.
  EXPECT_EQ(NameCells(ReadFile(dir.path / "www/nochmal.html")),
            (std::vector<std::string>{"<a href=\"" + up + "README.TXT\">Readme.Txt</a>"}));
  EXPECT_EQ(CatalogueUrls(ReadFile(dir.path / "K.JSON")),
            (std::map<std::string, std::string>{{"FDN0412.ZIP", up + "fdn0412.zip"},
                                                {"README.TXT", up + "README.TXT"},
                                                {"FEHLT.ZIP", ""},
                                                {"..\\FEHLT.ZIP", ""},
                                                {"TOOLS\\PKZIP.EXE", up + "tools/pkzip.exe"},
                                                {"CD.ZIP", "https://box.example/cd/CD.ZIP"},
                                                {"OTHER.ZIP", ""},
                                                {"Readme.Txt", up + "README.TXT"}}));
}

// A board copied from DOS keeps its names' code page 437 bytes on disk; one
// saved again on Linux has them as UTF-8; a copy may change their case. The
// link is made from the bytes the folder holds, each percent-encoded as it
// is, on the page, in the feed and in the catalogue.
TEST(DownloadLinks, TakeTheBytesTheFolderHolds) {
  struct Case {
    std::string boardFolder;  // the area's download folder below D:\FILES\, code page 437
    std::string diskFolder;   // below d/files/
    std::string diskName;     // the board's M\x84RCHEN.ZIP as the folder holds it
    std::string url;          // below https://box.example/dateien/
  };
  const std::vector<Case> cases = {
      {"UPLOAD", "upload", "M\x84RCHEN.ZIP", "upload/M%84RCHEN.ZIP"},
      {"UPLOAD", "upload", "M\xC3\xA4RCHEN.ZIP", "upload/M%C3%A4RCHEN.ZIP"},
      {"UPLOAD", "UPLOAD", "m\x84rchen.zip", "UPLOAD/m%84rchen.zip"},
      {"\x9a" "BER", "\x9a" "ber", "M\x84RCHEN.ZIP", "%9Aber/M%84RCHEN.ZIP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    TempDir dir;
    testing::WriteFile(dir.path / "d/files" / c.diskFolder / c.diskName, "");
    const std::string board =
        "area UPLOAD\n"
        "  desc Uploads\n"
        "  download D:\\FILES\\" +
        std::string(c.boardFolder == "UPLOAD" ? "UPLOAD" : "\u00DCBER") +
        "\\\n"
        "  listpath lists/UPLOAD.BBS\n"
        "  file M\u00E4RCHEN.ZIP\n"
        "    date today\n";
    const end_to_end::Outcome outcome = end_to_end::RunBoard(
        dir.path, board,
        "AreaDat AREA.DAT\nFlistname LISTE.TXT\nHtmlOrdner www\nJsonListe K.JSON\n"
        "HtmlAdresse https://box.example/\nLaufwerk D: d\n"
        "Weblink D:\\FILES\\ https://box.example/dateien/\n");
    ASSERT_EQ(outcome.run.status, 0) << outcome.run.output;
    const std::string url = "https://box.example/dateien/" + c.url;
    EXPECT_EQ(NameCells(ReadFile(dir.path / "www/upload.html")),
              (std::vector<std::string>{"<a href=\"" + url + "\">M\u00E4RCHEN.ZIP</a>"}));
    EXPECT_NE(ReadFile(dir.path / "www/neu.atom").find("href=\"" + url + "\""), std::string::npos);
    EXPECT_EQ(CatalogueUrls(ReadFile(dir.path / "K.JSON")),
              (std::map<std::string, std::string>{{"M\u00E4RCHEN.ZIP", url}}));
  }
}

// A download folder that may be entered but not listed (chmod 711 on
// another user's folder): each file is looked for by its name, gets its
// link, and the check does not call it missing. Root lists any folder, so
// root runs this as nobody.
TEST(DownloadLinks, FolderThatCannotBeListed) {
  TempDir dir;
  ASSERT_EQ(chmod(dir.path.c_str(), 0755), 0);
  ASSERT_EQ(board::BuildBoard(R"~(
  area UPLOAD
    desc Uploads
    download up/
    file NEU.ZIP
    file README.TXT
    file FEHLT.ZIP
)~",
                              dir.path, end_to_end::Today()),
            "");
  testing::WriteFile(dir.path / "up/NEU.ZIP", "");
  testing::WriteFile(dir.path / "up/readme.txt", "");
  testing::WriteFile(dir.path / "VELKOR.CFG",
                     "AreaDat AREA.DAT\nFlistname out/L.TXT\nHtmlOrdner out/www\n"
                     "Weblink up/ https://box.example/up/\n");
  fs::create_directory(dir.path / "out");
  if (geteuid() == 0) {
    ASSERT_EQ(chown((dir.path / "out").c_str(), testing::kNobody, testing::kNobody), 0);
  }
  ASSERT_EQ(chmod((dir.path / "up").c_str(), 0111), 0);
  testing::ChildOptions options;
  options.sourceDateEpoch = end_to_end::TodayEpoch();
  options.unprivileged = true;
  const testing::ProcessResult check =
      testing::RunChildProgram(testing::VelkorBinary(), dir.path, {"--check", "VELKOR.CFG"},
                               options)
          .result;
  const testing::ProcessResult run =
      testing::RunChildProgram(testing::VelkorBinary(), dir.path, {"VELKOR.CFG"}, options).result;
  chmod((dir.path / "up").c_str(), 0755);

  EXPECT_EQ(check.status, 0) << check.output;
  EXPECT_NE(check.output.find("Area UPLOAD: 1 Datei fehlt in up/"), std::string::npos)
      << check.output;
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(NameCells(ReadFile(dir.path / "out/www/upload.html")),
            (std::vector<std::string>{"<a href=\"https://box.example/up/NEU.ZIP\">NEU.ZIP</a>",
                                      "<a href=\"https://box.example/up/readme.txt\">README.TXT</a>",
                                      "FEHLT.ZIP"}));
}

}  // namespace
}  // namespace velkor
