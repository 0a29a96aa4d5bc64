#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "bbsdata/area_record.h"

namespace velkor {

// Gives an area the base of its pages on the site, in area-file order, from
// the area and its record count; an empty base when there is no site.
using ClaimAreaPages = std::function<std::string(const AreaRecord& area, std::uint64_t recordCount)>;

// The id of a file's row on its area's page: "f-" and the name with ASCII
// letters, digits and '.' kept and every other byte as "_XX" (its value in
// upper-case hex), so that two names never share a form and a name keeps its
// id from run to run. A name that comes again on the same page gets "-2",
// "-3" ... after its form; no form holds a '-', so those never clash.
void AppendRowIdForm(std::string& out, std::string_view cp437Name);

// The addresses of an area's rows as the walk hands them out: the page that
// holds each row (the site's paging, kFilesPerPage rows a page) and its id.
// Holds the forms of one page only.
struct RowAddresses {
  std::string base;  // empty: the rows have no address
  std::uint64_t rowsOnPage = 0;
  std::uint64_t pageNumber = 0;
  std::unordered_map<std::string, std::uint64_t> formsOnPage;
  std::string page;  // of the last row
  std::string id;    // of the last row
};

// Starts the rows of an area whose pages have `base`.
void BeginRowAddresses(RowAddresses& rows, std::string base);

// Sets page and id to the address of the next row, for the file `cp437Name`;
// leaves them empty without a base.
void NextRowAddress(RowAddresses& rows, std::string_view cp437Name);

}  // namespace velkor
