/*
 * Turns an area's file names, taken in walk order, into page names and row ids. BeginRowAddresses
 * resets the caller's state for an area; after it, one NextRowAddress call per row moves the
 * counters on, so a skipped or repeated call shifts the rows behind it.
 */
#include "app/row_addresses.h"

#include <utility>

#include "output/site/page_names.h"
#include "text/format.h"

namespace velkor {

void AppendRowIdForm(std::string& out, std::string_view cp437Name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out.append("f-");
  for (const char c : cp437Name) {
    // As a signed char, a byte from 0x80 up could index kHex below zero; unsigned, 0x84 gives
    // "_84".
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
        (byte >= '0' && byte <= '9') || byte == '.') {
      out.push_back(c);
    } else {
      out.push_back('_');
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0x0F]);
    }
  }
}

void BeginRowAddresses(RowAddresses& rows, std::string base) {
  rows.base = std::move(base);
  rows.rowsOnPage = 0;
  rows.pageNumber = 0;
  rows.formsOnPage.clear();
  rows.page.clear();
  rows.id.clear();
}

void NextRowAddress(RowAddresses& rows, std::string_view cp437Name) {
  if (rows.base.empty()) return;
  if (rows.pageNumber == 0 || rows.rowsOnPage == kFilesPerPage) {
    ++rows.pageNumber;
    rows.rowsOnPage = 0;
    rows.formsOnPage.clear();
    rows.page = AreaPageName(rows.base, rows.pageNumber);
  }
  ++rows.rowsOnPage;
  rows.id.clear();
  AppendRowIdForm(rows.id, cp437Name);
  // A form new to the page starts at 0 and becomes 1, so it gets no suffix.
  const std::uint64_t seen = ++rows.formsOnPage[rows.id];
  if (seen > 1) {
    rows.id.push_back('-');
    AppendDecimal(rows.id, seen);
  }
}

}  // namespace velkor
