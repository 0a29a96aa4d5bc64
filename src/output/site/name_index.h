#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velkor {

// The name index of the site, alle.html, alle.2.html ...: every file of the
// board sorted by its folded name (AppendFoldedName), at most kFilesPerPage
// a page, each name linked to its row on its area's page. The files are put
// through an external sort during the walk and the pages written at its end.

inline constexpr std::string_view kNameIndexBase = "alle";

// The groups of initials, in the order the index shows them: names that
// begin with neither a letter nor a digit, digits, then "a" to "z".
inline constexpr std::size_t kInitialGroups = 28;
using InitialCounts = std::array<std::uint64_t, kInitialGroups>;

// The group of a name's first byte, once folded.
std::size_t InitialGroupOf(std::string_view foldedName);

// The key a file is sorted by: its group, its folded name, and its name as
// the board has it, so that names that fold alike keep one order.
void AppendNameIndexKey(std::string& key, std::string_view cp437Name);

// What a line of the index shows of a file, as it goes through the sort.
struct NameIndexFile {
  std::uint32_t size = 0;
  std::uint16_t packedDate = 0;
  std::string_view name;      // code page 437
  std::string_view areaName;  // code page 437
  std::string_view rowPage;   // its area's page that holds its row
  std::string_view rowId;
};
void AppendNameIndexValue(std::string& value, const NameIndexFile& file);
// Nothing when the bytes are not a value AppendNameIndexValue made.
std::optional<NameIndexFile> ReadNameIndexValue(std::string_view value);

// The links to where each group begins ("alle.3.html#bei-k"), for the top of
// each page; a group without files is shown without a link.
void AppendInitialsNav(std::string& out, const InitialCounts& counts);

// The id of the row where group `group` begins.
void AppendInitialId(std::string& out, std::size_t group);

// The index's table up to its first row, and one file as its row: the name
// as a link to its row, its area, size and date; `anchor` an id for the
// row, or empty.
void AppendNameIndexTableStart(std::string& out);
void AppendNameIndexRow(std::string& out, const NameIndexFile& file, std::string_view anchor);

}  // namespace velkor
