// The search's files in the site's folder follow the site's rules: listed
// in the manifest, gone when the search is switched off, and a file of the
// sysop's at one of their names left as it is.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/end_to_end.h"
#include "support/search_index_reader.h"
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

// The folder's names, a shard's name "suche.w.0123456789ab.json" as "suche.w.*.json".
std::vector<std::string> FolderNames(const fs::path& folder) {
  static const std::regex shard("suche\\.([a-z])\\.[0-9a-f]{12}\\.json");
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.push_back(std::regex_replace(entry.path().filename().string(), shard, "suche.$1.*.json"));
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(SearchRun, SwitchedOffItsFilesGoAndTheSysopsStay) {
  TempDir dir;
  ASSERT_EQ(end_to_end::RunBoard(dir.path, kBoard, kConfig).run.status, 0);
  const fs::path www = dir.path / "www";
  const std::vector<std::string> withSearch = {
      ".velkor-nacht", ".velkor-seiten", "alle.html", "index.html", "neu.html", "suche.html", "suche.js", "suche.json",
      "suche.r.*.json", "suche.w.*.json", "util.html"};
  EXPECT_EQ(FolderNames(www), withSearch);
  EXPECT_NE(ReadFile(www / "index.html").find("<a href=\"suche.html\">"), std::string::npos);
  // Only the search page runs a script.
  EXPECT_NE(ReadFile(www / "suche.html").find("script-src 'self'"), std::string::npos);
  EXPECT_EQ(ReadFile(www / "util.html").find("<script"), std::string::npos);

  // A later run without the search removes every file of it.
  ASSERT_EQ(end_to_end::RunBoard(dir.path, kBoard, std::string(kConfig) + "HtmlSuche aus\n").run.status, 0);
  EXPECT_EQ(FolderNames(www),
            (std::vector<std::string>{".velkor-nacht", ".velkor-seiten", "alle.html", "index.html", "neu.html",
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

// Three areas of 1500 files with descriptions of a few hundred words, and
// one more file at the end of the second area.
std::string LargeBoard(bool oneMore) {
  static const char* const kWords[] = {"Archiv", "Packer", "Spiel", "Grafik", "Treiber", "Werkzeug",
                                       "Mailer", "Netz", "Text", "Hilfe", "Update", "Demo"};
  std::string text;
  unsigned seed = 7;
  for (int area = 0; area < 3; ++area) {
    text += "area AREA" + std::to_string(area) + "\n  desc Bereich\n  download a" +
            std::to_string(area) + "/\n";
    const int files = area == 1 && oneMore ? 1501 : 1500;
    for (int f = 0; f < files; ++f) {
      std::string description = "Ganz neu hinzugekommen";
      for (int w = 0; w < 6 && f < 1500; ++w) {
        if (w == 0) description.clear();
        seed = seed * 1103515245 + 12345;
        description += std::string(kWords[(seed >> 16) % 12]) + std::to_string((seed >> 8) % 300) + " ";
      }
      text += "  file F" + std::to_string(area) + "N" + std::to_string(f) +
              ".ZIP\n    size 100\n    date 1995-03-14\n    desc " + description + "\n";
    }
  }
  return text;
}

// A file's bytes, inode and time, by its name in the folder.
struct Kept {
  std::string bytes;
  ino_t inode;
  timespec modified;
};
std::map<std::string, Kept> SearchFiles(const fs::path& folder) {
  std::map<std::string, Kept> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("suche.") || name == "suche.html") continue;
    struct stat info {};
    EXPECT_EQ(stat(entry.path().c_str(), &info), 0);
    files[name] = {ReadFile(entry.path()), info.st_ino, info.st_mtim};
  }
  return files;
}

// The shards end and are named by their content, and each file's number
// stays while it keeps its place: a night with one more file in one area
// replaces the few files of the index that hold it, and keeps the rest.
TEST(SearchRun, OneMoreFileReplacesFewFilesOfTheIndex) {
  TempDir dir;
  ASSERT_EQ(end_to_end::RunBoard(dir.path, LargeBoard(false), kConfig).run.status, 0);
  const fs::path www = dir.path / "www";
  const std::map<std::string, Kept> before = SearchFiles(www);
  ASSERT_EQ(end_to_end::RunBoard(dir.path, LargeBoard(true), kConfig).run.status, 0);
  const std::map<std::string, Kept> after = SearchFiles(www);

  std::size_t kept = 0;
  std::size_t replaced = 0;  // changed, new or gone
  for (const auto& [name, file] : after) {
    const auto old = before.find(name);
    const bool same = old != before.end() && old->second.inode == file.inode &&
                      old->second.modified.tv_sec == file.modified.tv_sec &&
                      old->second.modified.tv_nsec == file.modified.tv_nsec;
    if (same) {
      EXPECT_EQ(old->second.bytes, file.bytes) << name;
      ++kept;
    } else {
      ++replaced;
    }
  }
  for (const auto& [name, file] : before) replaced += after.count(name) == 0 ? 1 : 0;
  EXPECT_GT(before.size(), 40u);
  // What changes: the shard of the file's record, the entries of its words
  // and of every beginning they share with others (their counts), with the
  // shards around them, and the root. On a board this small that is a
  // fair part of the index; at a million files it is a few hundredths.
  EXPECT_LT(replaced * 3, before.size()) << replaced << " of " << before.size();
  EXPECT_GT(kept, 0u);

  // And the index finds the new file as it finds the others.
  testing::SearchIndexReader reader(www);
  const auto found = reader.LookUp("hinzugekommen");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->shownNames, std::vector<std::string>{"F1N1500.ZIP"});
  // Its number: the second area's in the area file, and its place there.
  EXPECT_EQ(found->files, std::vector<std::uint64_t>{(std::uint64_t{1} << 26) + 1500});
  EXPECT_EQ(reader.LookUp("zip")->count, 4501u);
  EXPECT_TRUE(reader.Problems().empty());
}

}  // namespace
}  // namespace velkor
