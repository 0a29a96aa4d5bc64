// A run with the site over a small board made from the input, run twice:
// once as it is, and once with every '<', '>', '&', '"' and '\'' of the
// board's texts (area names and descriptions, file names, descriptions, the
// title, the header and the footer) turned into '*', a byte that needs no
// escaping and makes the same page names. The input is cut at the section
// marks into the run's options, the area file, and then FILES.DAT and
// FILES.DMP of each area record. Every download path is moved below the
// board folder, so the run reads and writes nothing outside the scratch
// folder; with a flag the files of FILES.DAT are put on disk, some of them
// with their names in lower case.
//
// Every page and the feed must be UTF-8 without control characters, made
// only of well-formed tags, quoted attributes and known entities; the two
// runs must write the same files with the same tags and attributes in the
// same order (text that slips out of its escaping makes tags of its own or
// breaks one); and the manifest must name exactly the files in the folder.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/run.h"
#include "bbsdata/area_record.h"
#include "bbsdata/file_database.h"
#include "fuzz_support.h"
#include "fuzz_targets.h"

namespace velkor::fuzz {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMostAreas = 8;
constexpr std::size_t kNameAt = 8;
constexpr std::size_t kNameEnd = 398;
constexpr std::size_t kDownloadPathAt = 398;
constexpr std::size_t kDownloadPathEnd = 638;
constexpr std::size_t kListPathEnd = 718;
constexpr std::size_t kDescriptionAt = 718;
constexpr std::size_t kFileNameBytes = 28;
constexpr std::size_t kDmpPreamble = 3;
constexpr std::uint64_t kEpoch1980 = 315532800;  // 1980-01-01 00:00:00 UTC

enum Flag : std::uint8_t {
  kNewList = 1,
  kWeblink = 2,
  kAddress = 4,
  kFilesOnDisk = 8,
  kTitle = 16,
  kTexts = 32,
};

bool IsMarkup(char c) { return c == '<' || c == '>' || c == '&' || c == '"' || c == '\''; }

// The board's text without the bytes markup escapes, in the plain run.
void MakePlain(char* begin, char* end, bool plain) {
  if (plain) std::replace_if(begin, end, IsMarkup, '*');
}

std::string Plain(std::string_view text, bool plain) {
  std::string out(text);
  MakePlain(out.data(), out.data() + out.size(), plain);
  return out;
}

// A value that stays on its configuration line.
std::string LineSafe(std::string_view text) {
  std::string safe;
  for (char c : text) {
    if (static_cast<unsigned char>(c) > ' ' && c != '\x1A') safe.push_back(c);
  }
  return safe;
}

// The download path below `board` as one folder of its own, ending in '/'.
std::string PlaceArea(std::string& record, const std::string& board) {
  const std::string_view field(record.data() + kDownloadPathAt, kDownloadPathEnd - kDownloadPathAt);
  std::string moved(field.substr(0, field.find('\0')));
  std::replace(moved.begin(), moved.end(), '/', '_');
  std::replace(moved.begin(), moved.end(), '\\', '_');
  moved = board + "/_" + moved;
  moved.resize(std::min(moved.size(), kDownloadPathEnd - kDownloadPathAt - 2));
  moved += "/";
  std::fill(record.begin() + kDownloadPathAt, record.begin() + kListPathEnd, '\0');
  std::copy(moved.begin(), moved.end(), record.begin() + kDownloadPathAt);
  return moved;
}

std::string PlainDmp(std::string_view dmp, bool plain) {
  std::string out(dmp);
  std::size_t at = kDmpPreamble;
  while (plain && at + 2 <= out.size()) {
    const std::size_t length = static_cast<unsigned char>(out[at]) |
                               static_cast<std::size_t>(static_cast<unsigned char>(out[at + 1])) << 8;
    at += 2;
    const std::size_t end = std::min(out.size(), at + length);
    MakePlain(out.data() + at, out.data() + end, plain);
    at = end;
  }
  return out;
}

// The files of FILES.DAT in the area's folder: every second one with its
// ASCII letters lowered, as a board's uploads often lie on disk.
void PutFilesOnDisk(const std::string& folder, std::string_view dat) {
  for (std::size_t at = 0; at + kFileRecordSize <= dat.size(); at += kFileRecordSize) {
    std::string name(dat.substr(at, kFileNameBytes));
    name.resize(std::min(name.size(), name.find('\0')));
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of("/\\") != std::string::npos) {
      continue;
    }
    if ((at / kFileRecordSize) % 2 == 1) {
      for (char& c : name) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      }
    }
    if (std::FILE* file = std::fopen((folder + name).c_str(), "wb")) std::fclose(file);
  }
}

struct Board {
  fs::path folder;
  std::string config;
  std::string epoch;
};

// Writes the board and its configuration from the input; `plain` for the
// run without the bytes markup escapes.
Board MakeBoard(const std::vector<std::string_view>& sections, const fs::path& folder, bool plain) {
  Board made{folder, (folder / "V.CFG").string(), ""};
  const std::string board = (folder / "b").string();
  fs::create_directory(board);

  ByteTaker options{sections[0]};
  const std::uint8_t flags = options.Byte();
  made.epoch = std::to_string(kEpoch1980 + std::uint64_t{options.Word()} * 86400);
  const auto newDays = static_cast<std::int32_t>(options.Long());
  std::string config = "AreaDat " + (folder / "AREA.DAT").string() + "\nFlistname " +
                       (folder / "L.TXT").string() + "\nHtmlOrdner " + (folder / "www").string() +
                       "\n";
  // The pages only: the search's index has a target of its own.
  config += "HtmlSuche aus\n";
  if (flags & kNewList) config += "NeuFlistname " + (folder / "N.TXT").string() + "\n";
  config += "NeuTage " + std::to_string(newDays) + "\n";
  for (int rates = options.Byte() % 10; rates > 0; --rates) {
    config += "Xfer " + std::to_string(options.Word()) + "\n";
  }
  const std::string prefix = LineSafe(options.Take(options.Byte() % 8));
  const std::string url = LineSafe(options.Take(options.Byte() % 8));
  if (flags & kWeblink) config += "Weblink " + board + "/" + prefix + " https://h.example/" + url + "\n";
  if (flags & kAddress) config += "HtmlAdresse https://h.example/dateien/\n";
  const std::string title = LineSafe(options.Take(options.Byte() % 32));
  if (flags & kTitle) config += "HtmlTitel " + Plain(title, plain) + "\n";
  const std::string_view header = options.Take(options.Byte());
  const std::string_view footer = options.Take(options.Byte());
  if (flags & kTexts) {
    WriteBytes(folder / "KOPF.TXT", Plain(header, plain));
    WriteBytes(folder / "FUSS.TXT", Plain(footer, plain));
    config += "Flistheader " + (folder / "KOPF.TXT").string() + "\nFlistdowner " +
              (folder / "FUSS.TXT").string() + "\n";
  }
  WriteBytes(made.config, config);

  const std::string_view areaBytes = sections.size() > 1 ? sections[1] : std::string_view();
  std::string areaFile(areaBytes.substr(0, kMostAreas * kAreaRecordSize));
  const std::size_t records = areaFile.size() / kAreaRecordSize;
  for (std::size_t index = 0; index < records; ++index) {
    std::string record = areaFile.substr(index * kAreaRecordSize, kAreaRecordSize);
    const std::string download = PlaceArea(record, board);
    MakePlain(record.data() + kNameAt, record.data() + kNameEnd, plain);
    MakePlain(record.data() + kDescriptionAt, record.data() + kAreaRecordSize, plain);
    areaFile.replace(index * kAreaRecordSize, kAreaRecordSize, record);
    std::error_code ignored;
    fs::create_directories(download, ignored);
    if (2 + 2 * index < sections.size()) {
      std::string dat(sections[2 + 2 * index]);
      for (std::size_t at = 0; at + kFileNameBytes <= dat.size(); at += kFileRecordSize) {
        MakePlain(dat.data() + at, dat.data() + at + kFileNameBytes, plain);
      }
      WriteBytes(download + "FILES.DAT", dat);
      if (flags & kFilesOnDisk) PutFilesOnDisk(download, dat);
    }
    if (3 + 2 * index < sections.size()) {
      WriteBytes(download + "FILES.DMP", PlainDmp(sections[3 + 2 * index], plain));
    }
  }
  WriteBytes(folder / "AREA.DAT", areaFile);
  return made;
}

bool IsNameByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Well-formed UTF-8 without overlong forms, surrogates or code points past
// U+10FFFF, and without C0 controls (but the line end), DEL and C1 controls.
void CheckCharacters(const std::string& page, const std::string& name) {
  std::size_t i = 0;
  while (i < page.size()) {
    const auto lead = static_cast<unsigned char>(page[i]);
    if (lead < 0x80) {
      if ((lead < 0x20 && lead != '\n' && lead != '\r' && lead != '\t') || lead == 0x7F) {
        Fail(name + ": a control character at " + std::to_string(i));
        return;
      }
      ++i;
      continue;
    }
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + length > page.size()) {
      Fail(name + ": no UTF-8 at " + std::to_string(i));
      return;
    }
    std::uint32_t code = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(page[i + k]);
      if ((next & 0xC0) != 0x80) {
        Fail(name + ": no UTF-8 at " + std::to_string(i));
        return;
      }
      code = code << 6 | (next & 0x3F);
    }
    const std::uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      Fail(name + ": no UTF-8 at " + std::to_string(i));
      return;
    }
    if (code <= 0x9F) {
      Fail(name + ": a C1 control character at " + std::to_string(i));
      return;
    }
    i += length;
  }
}

// An entity at `at` ('&'): a name or a number, closed by ';'. The feed
// knows only XML's five names.
bool EntityAt(const std::string& page, std::size_t at, bool xml, std::size_t& end) {
  std::size_t i = at + 1;
  if (i < page.size() && page[i] == '#') {
    ++i;
    const bool hex = i < page.size() && page[i] == 'x';
    if (hex) ++i;
    const std::size_t digits = i;
    while (i < page.size() && (std::isdigit(static_cast<unsigned char>(page[i])) ||
                               (hex && std::isxdigit(static_cast<unsigned char>(page[i]))))) {
      ++i;
    }
    if (i == digits || i - digits > 6) return false;
  } else {
    const std::size_t letters = i;
    while (i < page.size() && IsNameByte(page[i])) ++i;
    const std::string entity = page.substr(letters, i - letters);
    if (entity.empty()) return false;
    if (xml && entity != "amp" && entity != "lt" && entity != "gt" && entity != "quot" &&
        entity != "apos") {
      return false;
    }
  }
  if (i >= page.size() || page[i] != ';') return false;
  end = i + 1;
  return true;
}

// The tags of a page with their attributes' names, in order; text and
// attribute values left out. Fails on anything that is not a well-formed
// tag, a quoted attribute or a known entity.
std::string Tags(const std::string& page, const std::string& name, bool xml) {
  std::string tags;
  std::size_t i = 0;
  const auto fail = [&](const char* what) {
    Fail(name + ": " + what + " at " + std::to_string(i) + ": " +
         Quoted(page.substr(i >= 40 ? i - 40 : 0, 120)));
    i = page.size();
  };
  while (i < page.size()) {
    const char c = page[i];
    if (c == '&') {
      std::size_t end = 0;
      if (!EntityAt(page, i, xml, end)) fail("a bare '&'");
      i = end;
      continue;
    }
    if (c != '<') {
      ++i;
      continue;
    }
    if (page.compare(i, 15, "<!DOCTYPE html>") == 0) {
      tags += "<!DOCTYPE>";
      i += 15;
      continue;
    }
    if (xml && page.compare(i, 5, "<?xml") == 0) {
      const std::size_t end = page.find("?>", i);
      if (end == std::string::npos) {
        fail("an open declaration");
        continue;
      }
      tags += "<?xml?>";
      i = end + 2;
      continue;
    }
    ++i;
    const bool closing = i < page.size() && page[i] == '/';
    if (closing) ++i;
    const std::size_t nameStart = i;
    while (i < page.size() && IsNameByte(page[i])) ++i;
    if (i == nameStart) {
      fail("a '<' that begins no tag");
      continue;
    }
    const std::string tag = page.substr(nameStart, i - nameStart);
    tags.append(closing ? "</" : "<");
    tags.append(tag);
    for (;;) {
      while (i < page.size() && (page[i] == ' ' || page[i] == '\n')) ++i;
      if (i < page.size() && page[i] == '>') break;
      if (xml && !closing && page.compare(i, 2, "/>") == 0) {
        tags += " /";
        ++i;
        break;
      }
      const std::size_t attributeStart = i;
      while (i < page.size() && (IsNameByte(page[i]) || page[i] == '-' || page[i] == ':')) ++i;
      if (closing || i == attributeStart) {
        fail("a broken tag");
        break;
      }
      tags.push_back(' ');
      tags.append(page, attributeStart, i - attributeStart);
      if (i >= page.size() || page[i] != '=') continue;
      if (++i >= page.size() || page[i] != '"') {
        fail("an unquoted attribute");
        break;
      }
      const std::size_t valueEnd = page.find('"', ++i);
      if (valueEnd == std::string::npos) {
        fail("an open attribute");
        break;
      }
      for (; i < valueEnd; ++i) {
        if (page[i] == '<') {
          fail("a '<' in an attribute");
          break;
        }
        if (page[i] != '&') continue;
        std::size_t end = 0;
        if (!EntityAt(page, i, xml, end) || end > valueEnd) {
          fail("a bare '&' in an attribute");
          break;
        }
        i = end - 1;
      }
      i = valueEnd + 1;
    }
    if (i >= page.size()) break;
    tags += ">";
    ++i;
    if (!xml && !closing && tag == "style") {
      // The style sheet is the program's own text.
      const std::size_t end = page.find("</style>", i);
      if (end == std::string::npos) {
        fail("an open style sheet");
        continue;
      }
      i = end;
    }
  }
  return tags;
}

struct Written {
  std::set<std::string> files;             // the site folder's entries
  std::map<std::string, std::string> tags;  // of each page and the feed
  // The name index's rows, of all its pages: they stand in the order of the
  // names, which turning marks into '*' may change, so they are compared as
  // a set, and each page without them.
  std::multiset<std::string> nameIndexRows;
};

bool IsNameIndexPage(const std::string& name) {
  return name.rfind("alle.", 0) == 0 && name.size() >= 9 &&
         name.compare(name.size() - 5, 5, ".html") == 0;
}

// Takes the table rows out of a page's tags. The first row of each initial
// letter has an id, whichever file it is: the ids are counted apart.
std::string WithoutRows(const std::string& tags, std::multiset<std::string>& rows) {
  std::string rest;
  std::size_t at = 0;
  std::size_t ids = 0;
  for (;;) {
    const std::size_t begin = tags.find("<tr", at);
    if (begin == std::string::npos) break;
    const std::size_t end = tags.find("</tr>", begin);
    if (end == std::string::npos) break;
    std::string row = tags.substr(begin, end + 5 - begin);
    if (row.compare(0, 7, "<tr id>") == 0) {
      row.replace(0, 7, "<tr>");
      ++ids;
    }
    rest.append(tags, at, begin - at).append("<tr/>");
    rows.insert(std::move(row));
    at = end + 5;
  }
  return rest.append(tags, at, std::string::npos).append(" ids ").append(std::to_string(ids));
}

// Runs the program on the board and reads back its site folder.
Written RunAndRead(const Board& board) {
  Written written;
  std::ostringstream console;
  const std::string config = board.config;
  const char* argv[] = {"velkor", config.c_str(), nullptr};
  const int status = Run(2, argv, console, RunEnvironment{board.epoch.c_str()});
  const std::string said = console.str();
  if (status != 0 || said.size() < 19 || said.substr(said.size() - 19) != "\nThat's all folks!\n") {
    Fail("the run did not complete: " + Quoted(said));
    return written;
  }
  const fs::path site = board.folder / "www";
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(site, error)) {
    const std::string name = entry.path().filename().string();
    Check(entry.is_regular_file() && !entry.is_symlink(), "the site's folder holds no file only");
    written.files.insert(name);
  }
  if (error) Fail("the site's folder cannot be listed");
  std::set<std::string> listed;
  std::istringstream manifest(ReadBytes(site / ".velkor-seiten"));
  for (std::string line; std::getline(manifest, line);) listed.insert(line);
  std::set<std::string> pages = written.files;
  pages.erase(".velkor-seiten");
  pages.erase(".velkor-nacht");
  if (listed != pages) Fail("the manifest does not name the files of the site's folder");
  for (const std::string& name : written.files) {
    if (name == ".velkor-seiten" || name == ".velkor-nacht") continue;
    const std::string page = ReadBytes(site / name);
    const bool xml = name.size() > 5 && name.compare(name.size() - 5, 5, ".atom") == 0;
    CheckCharacters(page, name);
    if (xml) {
      Check(page.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n", 0) == 0,
            "the feed does not begin with its declaration");
    } else {
      Check(page.rfind("<!DOCTYPE html>\n", 0) == 0, "a page does not begin with its doctype");
      Check(page.size() >= 8 && page.compare(page.size() - 8, 8, "</html>\n") == 0,
            "a page does not end with </html>");
    }
    written.tags[name] = Tags(page, name, xml);
    if (IsNameIndexPage(name)) written.tags[name] = WithoutRows(written.tags[name], written.nameIndexRows);
  }
  return written;
}

}  // namespace

int FuzzSite(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> sections = SplitSections(AsBytes(data, size));
  const Written asItIs = RunAndRead(MakeBoard(sections, FreshFolder("site"), false));
  const Written plain = RunAndRead(MakeBoard(sections, FreshFolder("site-plain"), true));
  if (asItIs.files != plain.files) {
    Fail("the board's markup bytes change which pages are written");
    return 0;
  }
  for (const auto& [name, tags] : asItIs.tags) {
    const auto other = plain.tags.find(name);
    if (other == plain.tags.end() || other->second != tags) {
      Fail(name + ": the board's markup bytes change the tags");
      return 0;
    }
  }
  if (asItIs.nameIndexRows != plain.nameIndexRows) {
    Fail("the name index: the board's markup bytes change the tags of its rows");
  }
  return 0;
}

}  // namespace velkor::fuzz

VELKOR_FUZZ_ENTRY_POINT(FuzzSite)
