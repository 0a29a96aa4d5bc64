// The search's files in the site's folder follow the site's rules: listed
// in the manifest, gone when the search is switched off, and a file of the
// sysop's at one of their names left as it is.
#include <gtest/gtest.h>

#include <filesystem>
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
  area UTIL
    desc Werkzeuge
    download util/
    file PACKER.ZIP
      size 1000
      date 1995-03-14
      desc Ein Packer
)~";

constexpr char kConfig[] = "AreaDat AREA.DAT\nFlistname LISTE.TXT\nHtmlOrdner www\n";

std::vector<std::string> FolderNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(SearchRun, SwitchedOffItsFilesGoAndTheSysopsStay) {
  TempDir dir;
  ASSERT_EQ(end_to_end::RunBoard(dir.path, kBoard, kConfig).run.status, 0);
  const fs::path www = dir.path / "www";
  const std::vector<std::string> withSearch = {
      ".velkor-seiten", "alle.html", "index.html", "neu.html", "suche.html", "suche.js", "suche.json",
      "suche.r.0.json", "suche.r.json", "suche.w.0.json", "util.html"};
  EXPECT_EQ(FolderNames(www), withSearch);
  EXPECT_NE(ReadFile(www / "index.html").find("<a href=\"suche.html\">"), std::string::npos);
  // Only the search page runs a script.
  EXPECT_NE(ReadFile(www / "suche.html").find("script-src 'self'"), std::string::npos);
  EXPECT_EQ(ReadFile(www / "util.html").find("<script"), std::string::npos);

  // A later run without the search removes every file of it.
  ASSERT_EQ(end_to_end::RunBoard(dir.path, kBoard, std::string(kConfig) + "HtmlSuche aus\n").run.status, 0);
  EXPECT_EQ(FolderNames(www),
            (std::vector<std::string>{".velkor-seiten", "alle.html", "index.html", "neu.html",
                                      "util.html"}));
  EXPECT_EQ(ReadFile(www / ".velkor-seiten"), "index.html\nneu.html\nalle.html\nutil.html\n");
  EXPECT_EQ(ReadFile(www / "index.html").find("suche.html"), std::string::npos);

  // A file of the sysop's at a name of the search's stays as it is; the run
  // says it could not write it.
  WriteFile(www / "suche.js", "// eigenes Skript\n");
  const end_to_end::Outcome outcome = end_to_end::RunBoard(dir.path, kBoard, kConfig);
  EXPECT_EQ(outcome.run.status, 1);
  EXPECT_NE(outcome.run.output.find("www/suche.js"), std::string::npos) << outcome.run.output;
  EXPECT_EQ(ReadFile(www / "suche.js"), "// eigenes Skript\n");
  EXPECT_EQ(ReadFile(www / ".velkor-seiten").find("suche.js\n"), std::string::npos);
  EXPECT_TRUE(fs::exists(www / "suche.json"));
}

}  // namespace
}  // namespace velkor
