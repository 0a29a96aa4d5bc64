#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bbsdata/settings.h"
#include "output/rendering.h"
#include "output/site/page_names.h"
#include "output/site/site_rows.h"
#include "text/file_writer.h"

namespace velkor {

// A page of the site being written, by its file name in the site's folder.
struct SitePage {
  FileWriter writer;
  std::string name;
  bool created = false;
};

// The static HTML site of the board in the folder `HtmlOrdner`: index.html
// with the table of areas, the pages of each area (at most 1000 files a page)
// and neu.html with the new files, UTF-8 pages that stream as the walk goes,
// and the manifest of the pages written. No other file of the folder is
// touched.
class Site : public Rendering {
 public:
  explicit Site(const Settings& settings);

  // Makes the folder with its parents and opens the index and the new-files
  // page; false when the folder cannot be made or written.
  bool Open();

  void BoardBegins(const BoardStart& start) override;
  void AreaBegins(const AreaRecord& area, const AreaStart& start) override;
  void Entry(const FileEntry& entry, const FileAge& age) override;
  void AreaEnds(const AreaRecord& area, const AreaEnd& end) override;
  void BoardEnds() override;

  // The pages, and the manifest, that could not be written, by path, in the
  // order they were written.
  const std::vector<std::string>& FailedPaths() const { return failedPaths_; }

 private:
  bool OpenPage(SitePage& page, std::string name);
  void Write(SitePage& page);
  void ClosePage(SitePage& page);
  void StartAreaPage(std::uint64_t pageNumber);
  void FinishAreaPage(bool withTotals);
  void AppendTextFileBlock(SitePage& page, const std::string& path);

  const Settings& settings_;
  CalendarDate today_;
  std::string siteTitle_;  // as HTML text
  SitePage index_;
  SitePage newFiles_;
  SitePage areaPage_;
  PageBases bases_;
  std::vector<std::string> pageNames_;  // every page this run writes
  std::vector<std::string> failedPaths_;
  std::string block_;

  // The area being walked.
  const AreaRecord* area_ = nullptr;
  std::string base_;
  std::uint64_t pageCount_ = 1;
  std::uint64_t pageNumber_ = 0;
  std::uint64_t filesOnPage_ = 0;
  AreaFigures figures_;
  bool newFilesGroupOpen_ = false;

  AreaFigures totals_;
};

}  // namespace velkor
