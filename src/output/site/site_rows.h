#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bbsdata/area_record.h"
#include "bbsdata/file_database.h"
#include "bbsdata/settings.h"
#include "entries/day_number.h"
#include "entries/weblink.h"
#include "output/site/newest_files.h"

namespace velkor {

// A size as AppendReadableSize gives it, with the exact count as its title
// where it is rounded.
void AppendSize(std::string& out, std::uint64_t bytes);

// An area's name as the site shows it; "(ohne Namen)" for an empty one, so
// that its link and heading can still be seen.
void AppendAreaName(std::string& out, std::string_view cp437Name);

// A packed date as <time datetime="1995-03-14">14.03.1995</time>, or a dash
// when it names no real day (month 15): the site shows no impossible date.
void AppendPackedDate(std::string& out, std::uint16_t packedDate);

// A packed date as AppendPackedDate gives it, as text only: a row of a file
// table holds as few elements as it can.
void AppendPackedDateText(std::string& out, std::uint16_t packedDate);

// Where a file's row is, and what it shows besides the file.
struct RowPlace {
  std::string_view id;       // the row's id; empty for none
  std::string_view areaRow;  // "PAGE#ID" of its row on its area's page, linked after the name
  bool missing = false;      // the file is missing from its folder: the row is marked
};

// One file as a row of a file table: its name (a link to `url` when there
// is one), size, date with the age marker, the whole description and, with
// rates, one transfer time per rate. Sizes and times are rounded for
// reading, with the exact figure as their title.
void AppendFileRow(std::string& out, const FileEntry& entry, const FileAge& age,
                   std::optional<std::string_view> url, const Settings& settings,
                   const RowPlace& place = {});

// One of the newest files as a row of their table: as a file's row, with
// its area after its name, linking to the file's row on the area's page.
void AppendNewestRow(std::string& out, const NewestFile& file,
                     const std::vector<std::uint16_t>& rates);

// An area's figures for the index.
struct AreaFigures {
  std::uint64_t fileCount = 0;
  std::uint64_t byteTotal = 0;
  std::uint64_t newCount = 0;
  // Packed; none for an area without a file dated a real day up to the run's.
  std::optional<std::uint16_t> newestDate;
};

// The index's table of areas up to its first row.
void AppendAreaTableStart(std::string& out);

// One area as a row of the index, its name linking to its first page.
void AppendAreaRow(std::string& out, const AreaRecord& area, std::string_view firstPage,
                   const AreaFigures& figures);

// The totals row of every listed area and the end of the table.
void AppendAreaTableEnd(std::string& out, const AreaFigures& totals);

}  // namespace velkor
