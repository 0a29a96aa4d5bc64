// The search page as a caller's browser runs it: a board built here, the
// site served over HTTP on this machine, and one Chromium that opens
// suche.html?q=... for every query of a table and reports what each found.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "support/child_process.h"
#include "support/end_to_end.h"
#include "support/site_tools.h"
#include "support/test_support.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// Every file of the board in the walk's order: name and description in
// UTF-8, as the board description below has them.
struct BoardFile {
  std::string name;
  std::string description;
};

std::vector<BoardFile> Files() {
  std::vector<BoardFile> files = {
      {"NEUPACK2.EXE", "Packer für große Archive"},
      {"GRUSS.TXT", "Grüße aus Köln, Straße 4"},
      {"ÄRGER.ZIP", "Über den Ärger mit Éditeur-Dateien"},
      {"SKRIPT.TXT", "<script>alert(1)</script> und <b>fett</b>"},
      {"GROSS.DOC", "Großes Handbuch"},
  };
  // Every second of these is in a "Sammlung", more than a page of results.
  for (int i = 0; i < 110; ++i) {
    std::string name = "DATEI";
    name += std::to_string(100 + i);
    name += ".ZIP";
    files.push_back({name, i % 2 == 0 ? "Sammlung Nummer " + std::to_string(i) : "Einzeln"});
  }
  return files;
}

std::string BoardText(const std::vector<BoardFile>& files) {
  std::string text = "area WERK\n  desc Werkzeuge\n  download werk/\n";
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (i == 3) text += "area SPASS\n  desc Spaß\n  download spass/\n";
    text += "  file " + files[i].name + "\n    size 1000\n    date 1995-03-14\n    desc " +
            files[i].description + "\n";
  }
  return text;
}

// The matching rule, plainly: case, umlauts, accents and ß folded; words
// are runs of letters and digits, and the whole name is one more; a query
// word is what stands between blanks without marks around it.
std::string Fold(std::string_view utf8) {
  static const std::vector<std::pair<std::string_view, std::string_view>> kFolds = {
      {"ä", "a"}, {"ö", "o"}, {"ü", "u"}, {"Ä", "a"}, {"Ö", "o"}, {"Ü", "u"},
      {"ß", "ss"}, {"é", "e"}, {"É", "e"}};
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    bool folded = false;
    for (const auto& [from, to] : kFolds) {
      if (utf8.substr(i).starts_with(from)) {
        out += to;
        i += from.size();
        folded = true;
        break;
      }
    }
    if (folded) continue;
    const char c = utf8[i++];
    out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return out;
}

bool IsWordByte(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

std::vector<std::string> Words(const std::string& folded) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : folded + " ") {
    if (IsWordByte(c)) {
      word.push_back(c);
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

std::vector<std::string> ModelFinds(const std::vector<BoardFile>& files, const std::string& query) {
  std::vector<std::string> queryWords;
  std::string token;
  for (const char c : Fold(query) + " ") {
    if (c != ' ') {
      token.push_back(c);
      continue;
    }
    std::size_t a = 0;
    std::size_t b = token.size();
    while (a < b && !IsWordByte(token[a])) ++a;
    while (b > a && !IsWordByte(token[b - 1])) --b;
    if (a < b) queryWords.push_back(token.substr(a, b - a));
    token.clear();
  }
  std::vector<std::string> found;
  for (const BoardFile& file : files) {
    std::vector<std::string> own = Words(Fold(file.name));
    own.push_back(Fold(file.name));
    for (const std::string& word : Words(Fold(file.description))) own.push_back(word);
    bool all = !queryWords.empty();
    for (const std::string& q : queryWords) {
      bool any = false;
      for (const std::string& word : own) any = any || word.starts_with(q);
      all = all && any;
    }
    if (all) found.push_back(file.name);
  }
  return found;
}

// Opens every query's page in a frame, one after the other, waits for its
// results, asks for more until there are no more, and reports each.
constexpr std::string_view kHarness = R"~(<!DOCTYPE html>
<html lang="de"><head><meta charset="utf-8"><title>Probe</title></head><body>
<pre id="ergebnis"></pre>
<script>
const queries = QUERIES;
function done(doc) {
  return new Promise((resolve) => {
    const look = () => {
      const list = doc && doc.getElementById('treffer');
      if (list && list.getAttribute('aria-busy') === 'false') resolve(); else setTimeout(look, 10);
    };
    look();
  });
}
// The first cell of the one row of that id on its page; '' for anything else.
async function rowName(href) {
  const [page, id] = href.split('#');
  const text = await (await fetch(page)).text();
  const doc = new DOMParser().parseFromString(text, 'text/html');
  const found = doc.querySelectorAll('[id="' + CSS.escape(decodeURIComponent(id)) + '"]');
  if (found.length !== 1 || found[0].tagName !== 'TR') return '';
  const cell = found[0].querySelector('td, th');
  return cell ? cell.textContent : '';
}
async function one(query) {
  const frame = document.createElement('iframe');
  frame.src = 'suche.html?q=' + encodeURIComponent(query);
  const loaded = new Promise((resolve) => { frame.onload = resolve; });
  document.body.append(frame);
  await loaded;
  const doc = frame.contentDocument;
  await done(doc);
  const more = doc.getElementById('mehr');
  while (!more.hidden) {
    more.click();
    await done(doc);
  }
  const names = [];
  const rows = [];
  const links = [];
  for (const item of doc.querySelectorAll('#treffer > li')) {
    const link = item.querySelector('a');
    names.push(link.textContent);
    links.push(link.getAttribute('href'));
    rows.push(await rowName(link.getAttribute('href')));
  }
  const markup = doc.querySelectorAll('#treffer script, #treffer b, #anzahl *').length;
  frame.remove();
  return {query: query, field: doc.getElementById('q').value,
          status: doc.getElementById('anzahl').textContent, names: names, links: links, rows: rows,
          markup: markup};
}
(async () => {
  const results = [];
  for (const query of queries) results.push(await one(query));
  document.getElementById('ergebnis').textContent = JSON.stringify(results);
})().catch((error) => { document.getElementById('ergebnis').textContent = 'Fehler ' + error; });
</script>
</body></html>
)~";

// Serves `folder` on a free port of 127.0.0.1, written to `portFile`.
constexpr std::string_view kServer = R"~(
import functools, http.server, sys
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
handler.log_message = lambda *args: None
server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
with open(sys.argv[2] + '.tmp', 'w') as f:
    f.write(str(server.server_address[1]))
import os
os.rename(sys.argv[2] + '.tmp', sys.argv[2])
server.serve_forever()
)~";

std::string Unescape(std::string text) {
  const std::vector<std::pair<std::string, std::string>> entities = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&nbsp;", "\xC2\xA0"}, {"&amp;", "&"}};
  for (const auto& [entity, text2] : entities) {
    for (std::size_t at = text.find(entity); at != std::string::npos;
         at = text.find(entity, at + text2.size())) {
      text.replace(at, entity.size(), text2);
    }
  }
  return text;
}

std::vector<std::string> Strings(const rapidjson::Value& list) {
  std::vector<std::string> out;
  for (const rapidjson::Value& v : list.GetArray()) out.emplace_back(v.GetString(), v.GetStringLength());
  return out;
}

TEST(SearchPage, FindsWhatTheRuleFindsForEveryKindOfQuery) {
  TempDir dir;
  const std::vector<BoardFile> files = Files();
  const end_to_end::Outcome outcome = end_to_end::RunBoard(
      dir.path, BoardText(files), "AreaDat AREA.DAT\nFlistname LISTE.TXT\nHtmlOrdner www\n");
  ASSERT_EQ(outcome.run.status, 0) << outcome.run.output;
  const fs::path site = dir.path / "www";
  ASSERT_TRUE(fs::exists(site / "suche.html"));
  ASSERT_TRUE(fs::exists(site / "suche.js"));

  const std::vector<std::string> queries = {
      "neupack2",                       // a name with digits
      "NEUPACK2.EXE",                   // the whole name
      "packer große",                   // two words, an umlaut in the query
      "gro",                            // a beginning
      "grusse",                         // ß in the board, ASCII in the query
      "GRÜSSE köln",                    // umlauts on both sides
      "arger editeur",                  // Ä and É in the board
      "sammlung",                       // a word in half the board, more than a page
      "sammlung 10",                    // and a number beginning
      "gibtsnicht",                     // no match
      "<script>alert(1)</script>",      // markup is text
      "  ",                             // no word at all
  };
  rapidjson::StringBuffer list;
  rapidjson::Writer<rapidjson::StringBuffer> writer(list);
  writer.StartArray();
  for (const std::string& q : queries) writer.String(q.c_str());
  writer.EndArray();
  std::string harness(kHarness);
  // "</" would end the harness's own script.
  std::string literal = list.GetString();
  for (std::size_t at = literal.find("</"); at != std::string::npos; at = literal.find("</", at)) {
    literal.replace(at, 2, "<\\/");
  }
  harness.replace(harness.find("QUERIES"), 7, literal);
  WriteFile(site / "probe.html", harness);

  TempDir server;
  const fs::path portFile = server.path / "port";
  testing::ChildOptions options;
  options.timeoutSeconds = 120;
  testing::Child http = testing::StartChild(testing::TestPython(), server.path,
                                            {"-c", std::string(kServer), site.string(), portFile.string()},
                                            options);
  for (int i = 0; i < 500 && !fs::exists(portFile); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(fs::exists(portFile));
  const std::string url = "http://127.0.0.1:" + ReadFile(portFile) + "/probe.html";
  const std::string dom = testing::RenderedDomAt(url);
  kill(http.pid, SIGTERM);
  testing::WaitChild(http);

  const std::size_t start = dom.find("<pre id=\"ergebnis\">");
  const std::size_t end = dom.find("</pre>", start);
  ASSERT_NE(start, std::string::npos) << dom;
  const std::string json = Unescape(dom.substr(start + 19, end - start - 19));
  rapidjson::Document results;
  results.Parse(json.c_str());
  ASSERT_TRUE(results.IsArray()) << json << dom.substr(0, 3000);
  ASSERT_EQ(results.Size(), queries.size()) << json;
  for (rapidjson::SizeType i = 0; i < results.Size(); ++i) {
    const rapidjson::Value& result = results[i];
    const std::string& query = queries[i];
    const std::vector<std::string> expected = ModelFinds(files, query);
    EXPECT_EQ(Strings(result["names"]), expected) << query;
    EXPECT_EQ(std::string(result["field"].GetString()), query) << query;
    EXPECT_EQ(result["markup"].GetInt(), 0) << query;
    const std::string status = result["status"].GetString();
    if (expected.empty()) {
      EXPECT_TRUE(status.empty() || status == "Keine Datei gefunden.") << query << ": " << status;
    } else {
      EXPECT_EQ(status, std::to_string(expected.size()) +
                            (expected.size() == 1 ? " Datei gefunden." : " Dateien gefunden."))
          << query;
    }
    // Each result's first link leads to the one row of its id on its
    // area's page, and that row's first cell begins with the file's name.
    const std::vector<std::string> links = Strings(result["links"]);
    const std::vector<std::string> rows = Strings(result["rows"]);
    ASSERT_EQ(links.size(), expected.size()) << query;
    for (std::size_t r = 0; r < links.size(); ++r) {
      const std::size_t hash = links[r].find('#');
      ASSERT_NE(hash, std::string::npos) << query << ": " << links[r];
      EXPECT_TRUE(fs::exists(site / links[r].substr(0, hash))) << links[r];
      EXPECT_TRUE(rows[r].starts_with(expected[r])) << query << ": " << links[r] << " lands on \"" << rows[r] << "\"";
    }
  }
}

}  // namespace
}  // namespace velkor
