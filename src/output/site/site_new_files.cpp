// The new-files pages of the site: the newest files of the board and the
// new files by area, put aside during the walk and paged at its end.
#include "output/site/site.h"

#include <algorithm>
#include <utility>

#include "entries/dos_date.h"
#include "output/site/german_format.h"
#include "output/site/html_text.h"
#include "output/site/site_folder.h"
#include "output/site/site_markup.h"
#include "output/site/site_rows.h"

namespace velkor {

namespace {

// The kinds of the spool's records.
constexpr char kAreaRecord = 'A';  // the area's name as a link, NUL, its description
constexpr char kRowRecord = 'F';   // a file's row

}  // namespace

// Only a file whose date names a day, and not one after the run's, can be
// placed among the newest: a wrong clock would keep it on top for ever.
void Site::TakeIfAmongNewest(const FileEntry& entry, const FileAge& age,
                             std::optional<std::string_view> url, std::string_view rowId) {
  const std::uint16_t date = PackedDate(entry.record.stamp);
  if (!NamesDayUpTo(date, todayOrder_) || !IsAmongNewest(newest_, date, boardOrder_)) return;
  NewestFile file;
  file.packedDate = date;
  file.boardOrder = boardOrder_;
  file.name = entry.record.name;
  file.size = entry.record.size;
  file.marker = age.marker;
  file.description = entry.description;
  file.areaName = area_->name;
  file.areaPage = AreaPageName(base_, pageNumber_);
  file.rowId = rowId;
  file.url = url;
  TakeNewest(newest_, std::move(file));
}

// The row in block_ goes to the spool, after its area's heading when it is
// the area's first new file.
void Site::SpoolNewFile() {
  if (!newFilesSpooled_) {
    newFilesSpooled_ = true;
    std::string heading = "<a href=\"";
    AppendHtmlUrl(heading, AreaPageName(base_, 1));
    heading.append("\">");
    AppendAreaName(heading, area_->name);
    heading.append("</a>");
    heading.push_back('\0');
    AppendHtmlText(heading, area_->description);
    SpoolRecord(spool_, kAreaRecord, heading);
  }
  SpoolRecord(spool_, kRowRecord, block_);
}

// The new-files pages from the spool, at most kFilesPerPage files a page, in
// one table a page whose row groups are the areas; a page that begins
// inside an area repeats its heading.
void Site::WriteNewFilesPages(const std::vector<NewestFile>& newest) {
  const std::uint64_t pageCount = PageCountFor(totals_.newCount);
  if (!RewindRowSpool(spool_)) {
    problems_.push_back({SiteProblem::Kind::kNotWritten, PathOf(kNewFilesPageName)});
    KeepOldNewFilesPages(1);
    return;
  }
  const bool withRates = !settings_.xferRates.empty();
  std::uint64_t pageNumber = 1;
  std::uint64_t filesOnPage = 0;
  bool groupOpen = false;
  std::string heading;  // the current area's, as spooled
  bool headingShown = false;
  bool areaContinues = false;
  StartNewFilesPage(pageNumber, pageCount, newest);
  char kind = 0;
  std::string record;
  while (NextSpooledRecord(spool_, kind, record)) {
    if (kind == kAreaRecord) {
      heading = std::move(record);
      headingShown = false;
      areaContinues = false;
      continue;
    }
    if (filesOnPage == kFilesPerPage && pageNumber < pageCount) {
      FinishNewFilesPage(pageNumber, pageCount, groupOpen);
      StartNewFilesPage(++pageNumber, pageCount, newest);
      filesOnPage = 0;
      groupOpen = false;
      headingShown = false;
    }
    if (!headingShown) {
      if (groupOpen) AppendAreaGroupEnd(block_);
      const std::size_t split = std::min(heading.find('\0'), heading.size());
      AppendAreaGroupStart(block_, std::string_view(heading).substr(0, split),
                           std::string_view(heading).substr(std::min(split + 1, heading.size())),
                           areaContinues, withRates);
      groupOpen = true;
      headingShown = true;
      areaContinues = true;
    }
    block_.append(record);
    Write(newFiles_);
    ++filesOnPage;
  }
  if (spool_.failed) {
    // A spool that could not be read back whole gives no page that would
    // lack files: this one is dropped, and the old later pages stay.
    DiscardFileWriter(newFiles_.writer);
    ReleaseFileWriterBlocks(newFiles_.writer);
    newFiles_.created = false;
    problems_.push_back({SiteProblem::Kind::kNotWritten, PathOf(newFiles_.name)});
    KeepOldNewFilesPages(pageNumber + 1);
    return;
  }
  FinishNewFilesPage(pageNumber, pageCount, groupOpen);
  while (pageNumber < pageCount) {
    // Fewer files came back than were counted: the pages linked to stay empty.
    StartNewFilesPage(++pageNumber, pageCount, newest);
    FinishNewFilesPage(pageNumber, pageCount, false);
  }
}

void Site::StartNewFilesPage(std::uint64_t pageNumber, std::uint64_t pageCount,
                             const std::vector<NewestFile>& newest) {
  OpenLatePage(newFiles_, AreaPageName(kNewFilesBase, pageNumber));
  const bool withRates = !settings_.xferRates.empty();
  std::string title = "Neue Dateien";
  if (pageNumber > 1) {
    title.append(", Seite ");
    AppendGroupedDecimal(title, pageNumber);
  }
  title.append(" – ").append(siteTitle_);
  std::string description;
  if (pageNumber == 1) {
    description.append("Die neuesten Dateien von ").append(siteTitle_).append(" und die ");
    AppendNewDays(description, settings_.newDays);
  } else {
    AppendNewDays(description, settings_.newDays);
    description.append(" von ").append(siteTitle_);
  }
  description.append(", nach Areas geordnet");
  AppendPageOfPages(description, pageNumber, pageCount);
  AppendPageStart(block_, PageHead{title, description, feedTitle_});
  AppendSiteLinks(block_);
  block_.append("<header><p class=\"site\">").append(siteTitle_);
  block_.append("</p><h1>Neue Dateien</h1><p>");
  if (pageNumber == 1) block_.append("Die neuesten Dateien der Mailbox, dann die ");
  AppendNewDays(block_, settings_.newDays);
  block_.append(", nach Areas geordnet.</p></header>\n<main>\n");
  AppendLegend(block_, withRates);
  if (pageNumber == 1) {
    block_.append(
        "<section aria-labelledby=\"neueste\">\n<h2 id=\"neueste\">Die neuesten Dateien</h2>\n");
    if (newest.empty()) {
      block_.append("<p>Keine Dateien.</p>\n");
    } else {
      AppendNewestTableStart(block_, withRates);
      for (const NewestFile& file : newest) AppendNewestRow(block_, file, settings_.xferRates);
      AppendFileTableEnd(block_);
    }
    block_.append("</section>\n");
  }
  block_.append("<section aria-labelledby=\"nach-areas\">\n<h2 id=\"nach-areas\">");
  AppendNewDays(block_, settings_.newDays);
  block_.append("</h2>\n");
  if (totals_.newCount == 0) {
    block_.append("<p>Keine neuen Dateien.</p>\n");
  } else {
    AppendPager(block_, kNewFilesBase, pageNumber, pageCount, kNewFilesPagesLabel);
    AppendFileTableHead(block_, withRates);
  }
  Write(newFiles_);
}

void Site::FinishNewFilesPage(std::uint64_t pageNumber, std::uint64_t pageCount, bool groupOpen) {
  if (totals_.newCount != 0) {
    if (groupOpen) AppendAreaGroupEnd(block_);
    block_.append("</table>\n");
    AppendPager(block_, kNewFilesBase, pageNumber, pageCount, kNewFilesPagesLabel);
  }
  block_.append("</section>\n");
  AppendPageEnd(block_, today_);
  Write(newFiles_);
  ClosePage(newFiles_);
}

// The new-files pages of an earlier run from `fromPage` on stay, and stay
// listed, when this run could not write them.
void Site::KeepOldNewFilesPages(std::uint64_t fromPage) {
  std::vector<std::pair<std::uint64_t, std::string>> kept;
  for (const std::string_view name : manifest_.pages) {
    const bool later = IsLaterNewFilesPageName(name);
    if (!later && name != kNewFilesPageName) continue;
    std::uint64_t number = 1;
    if (later) {
      number = 0;
      // The digits between "neu." and ".html", at most 19 of them.
      for (std::size_t i = kNewFilesBase.size() + 1; name[i] != '.'; ++i) {
        number = number * 10 + static_cast<std::uint64_t>(name[i] - '0');
      }
    }
    if (number >= fromPage) kept.emplace_back(number, std::string(name));
  }
  std::sort(kept.begin(), kept.end());
  for (const auto& [number, name] : kept) pageNames_.Insert(name);
}

}  // namespace velkor
