/*
 * Turns a file into a sort key and a value of plain bytes, reads such a value back, and writes it
 * as a table row. The group of a name's initial ties the parts together: it leads the key, indexes
 * the counts behind the nav's links, and gives the anchor those links point to. The nav therefore
 * needs the counts of the whole index, not of one page.
 */
#include "output/site/name_index.h"

#include <cstring>

#include "output/site/html_text.h"
#include "output/site/page_names.h"
#include "output/site/readable_figures.h"
#include "output/site/site_rows.h"
#include "text/folded_name.h"

namespace velkor {

namespace {

// These numbers set the order of the key, of InitialCounts and of the nav at once; the letters
// fill 2 to 27, the last of kInitialGroups.
constexpr std::size_t kOtherGroup = 0;
constexpr std::size_t kDigitGroup = 1;
constexpr std::size_t kFirstLetterGroup = 2;

// Fixed fields first, then the four texts, each ended by a NUL (no name,
// page or id holds one).
constexpr std::size_t kFixedBytes = 6;

void AppendText(std::string& out, std::string_view text) {
  out.append(text);
  out.push_back('\0');
}

// Cuts the next text off the front of `rest` without copying it. With no NUL left it fails and
// changes neither view.
bool TakeText(std::string_view& rest, std::string_view& text) {
  const std::size_t end = rest.find('\0');
  if (end == std::string_view::npos) return false;
  text = rest.substr(0, end);
  rest.remove_prefix(end + 1);
  return true;
}

// "0–9", "A" ... as the nav shows a group; "…" for the others.
std::string GroupLabel(std::size_t group) {
  if (group == kOtherGroup) return "…";
  if (group == kDigitGroup) return "0–9";
  return std::string(1, static_cast<char>('A' + (group - kFirstLetterGroup)));
}

}  // namespace

std::size_t InitialGroupOf(std::string_view foldedName) {
  if (foldedName.empty()) return kOtherGroup;
  const char first = foldedName.front();
  if (first >= '0' && first <= '9') return kDigitGroup;
  if (first >= 'a' && first <= 'z') return kFirstLetterGroup + static_cast<std::size_t>(first - 'a');
  return kOtherGroup;
}

void AppendNameIndexKey(std::string& key, std::string_view cp437Name) {
  const std::size_t start = key.size();
  key.push_back('\0');
  AppendFoldedName(key, cp437Name);
  // The group is known only once the name is folded, so its byte was held free at `start`: a name
  // folded to "k..." gets 2 + 10 = 12.
  key[start] = static_cast<char>(InitialGroupOf(std::string_view(key).substr(start + 1)));
  // NUL is the lowest byte, so when keys are compared byte by byte a name comes before longer ones
  // that begin with it.
  key.push_back('\0');
  key.append(cp437Name);
}

void AppendNameIndexValue(std::string& value, const NameIndexFile& file) {
  char fixed[kFixedBytes];
  // Copied in the machine's own byte order; ReadNameIndexValue relies on the same offsets and the
  // same order of texts.
  std::memcpy(fixed, &file.size, 4);
  std::memcpy(fixed + 4, &file.packedDate, 2);
  value.append(fixed, kFixedBytes);
  AppendText(value, file.name);
  AppendText(value, file.areaName);
  AppendText(value, file.rowPage);
  AppendText(value, file.rowId);
}

std::optional<NameIndexFile> ReadNameIndexValue(std::string_view value) {
  if (value.size() < kFixedBytes) return std::nullopt;
  NameIndexFile file;
  std::memcpy(&file.size, value.data(), 4);
  std::memcpy(&file.packedDate, value.data() + 4, 2);
  std::string_view rest = value.substr(kFixedBytes);
  // Bytes left over after the fourth text are refused too. The views in the result point into
  // `value`, which must outlive it.
  if (!TakeText(rest, file.name) || !TakeText(rest, file.areaName) ||
      !TakeText(rest, file.rowPage) || !TakeText(rest, file.rowId) || !rest.empty()) {
    return std::nullopt;
  }
  return file;
}

void AppendInitialId(std::string& out, std::size_t group) {
  out.append("bei-");
  if (group == kOtherGroup) {
    out.append("andere");
  } else if (group == kDigitGroup) {
    out.push_back('0');
  } else {
    out.push_back(static_cast<char>('a' + (group - kFirstLetterGroup)));
  }
}

void AppendInitialsNav(std::string& out, const InitialCounts& counts) {
  out.append("<nav class=\"initials\" aria-label=\"Anfangsbuchstaben\">");
  std::uint64_t before = 0;
  for (std::size_t group = 0; group < kInitialGroups; ++group) {
    if (counts[group] == 0) {
      out.append("<span>").append(GroupLabel(group)).append("</span>");
      continue;
    }
    out.append("<a href=\"");
    // `before` is the zero-based place of the group's first file in the whole index: with 2500
    // files ahead of it, it is on page 2500 / 1000 + 1 = 3.
    AppendHtmlUrl(out, AreaPageName(kNameIndexBase, before / kFilesPerPage + 1));
    out.push_back('#');
    AppendInitialId(out, group);
    out.append("\">").append(GroupLabel(group)).append("</a>");
    before += counts[group];
  }
  out.append("</nav>\n");
}

void AppendNameIndexTableStart(std::string& out) {
  out.append(
      "<table class=\"files grouped\">\n<thead><tr><th scope=\"col\">Datei</th>"
      "<th scope=\"col\">Area</th><th scope=\"col\" class=\"num\">Größe</th>"
      "<th scope=\"col\" class=\"date\">Datum</th></tr></thead>\n<tbody>\n");
}

void AppendNameIndexRow(std::string& out, const NameIndexFile& file, std::string_view anchor) {
  out.append("<tr");
  if (!anchor.empty()) out.append(" id=\"").append(anchor).append("\"");
  out.append("><td class=\"name");
  if (file.name.size() > 12) out.append(" long");
  out.append("\"><a href=\"");
  AppendHtmlUrl(out, file.rowPage);
  out.push_back('#');
  out.append(file.rowId);
  out.append("\">");
  AppendHtmlText(out, file.name);
  out.append("</a></td><td class=\"area\">");
  AppendAreaName(out, file.areaName);
  out.append("</td><td class=\"num size\"");
  // From 1024 bytes up the cell may show a rounded figure, so the title gives the full one: 1536
  // is "1,5 KB" with "1.536 Bytes".
  if (!IsReadableSizeExact(file.size)) {
    out.append(" title=\"");
    AppendExactSize(out, file.size);
    out.push_back('"');
  }
  out.push_back('>');
  AppendReadableSize(out, file.size);
  out.append("</td><td class=\"date\">");
  AppendPackedDateText(out, file.packedDate);
  out.append("</td></tr>\n");
}

}  // namespace velkor
