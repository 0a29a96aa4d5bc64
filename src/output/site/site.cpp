#include "output/site/site.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>

#include "entries/dos_date.h"
#include "output/site/atom_feed.h"
#include "output/site/german_format.h"
#include "output/site/html_text.h"
#include "output/site/search_page.h"
#include "output/site/site_address.h"
#include "output/site/site_folder.h"
#include "output/site/site_markup.h"
#include "output/site/site_rows.h"
#include "output/site/text_block.h"
#include "text/folder_access.h"
#include "text/folders.h"
#include "text/format.h"
#include "text/input_file.h"
#include "text/leftovers.h"
#include "text/text_reader.h"

namespace velkor {

namespace {

// An area's newest date is that of its newest file dated a real day up to
// the run's.
void AddFile(AreaFigures& figures, const FileEntry& entry, const FileAge& age,
             std::int64_t todayOrder) {
  const std::uint16_t date = PackedDate(entry.record.stamp);
  if (age.isNew) ++figures.newCount;
  if (!NamesDayUpTo(date, todayOrder)) return;
  if (!figures.newestDate || date > *figures.newestDate) figures.newestDate = date;
}

void AddArea(AreaFigures& totals, const AreaFigures& area) {
  totals.fileCount += area.fileCount;
  totals.byteTotal += area.byteTotal;
  totals.newCount += area.newCount;
  if (area.newestDate && (!totals.newestDate || *area.newestDate > *totals.newestDate)) {
    totals.newestDate = area.newestDate;
  }
}

}  // namespace

Site::Site(const Settings& settings)
    : settings_(settings),
      links_(MakeDownloadLinks(settings.weblinks)),
      address_(ParseSiteAddress(settings.siteAddress)) {}

Site::~Site() {
  // The temporary files go while the folder they are in is still open.
  DiscardFileWriter(index_.writer);
  DiscardFileWriter(newFiles_.writer);
  DiscardFileWriter(areaPage_.writer);
  names_.reset();
  if (folder_ >= 0) close(folder_);
}

SiteFolderOpening Site::OpenFolder() {
  if (settings_.siteFolder.empty()) return SiteFolderOpening::kFailed;
  ReachedPath reached = ReachOutputFolder(settings_.siteFolder, false);
  if (reached.end == PathEnd::kFolderMissing) {
    // A kernel file system may take a new folder as something else (a
    // cgroup), and a read-only one takes none: made only where one can be.
    const FolderForecast forecast = ForeseeFolderCreation(settings_.siteFolder);
    if (forecast.exists || forecast.state != FolderState::kTakesNewFiles) {
      return SiteFolderOpening::kFailed;
    }
    reached = ReachOutputFolder(settings_.siteFolder, true);
  }
  if (reached.end == PathEnd::kDoubtedLink) {
    doubtedLink_ = std::move(reached.doubted);
    return SiteFolderOpening::kDoubted;
  }
  if (reached.end != PathEnd::kReached) return SiteFolderOpening::kFailed;
  folder_ = reached.folder;
  return SiteFolderOpening::kOpen;
}

std::string Site::PathOf(std::string_view name) const { return SitePath(settings_.siteFolder, name); }

bool Site::Claim() {
  manifest_ = ReadManifest(folder_);
  for (const std::string& name : SysopsFixedNames(folder_, manifest_, address_.has_value())) {
    problems_.push_back({SiteProblem::Kind::kNotOurs, PathOf(name)});
  }
  if (!problems_.empty()) return false;
  RemoveLeftovers(folder_, "");
  return true;
}

bool Site::Open() {
  // In its own order, so that a manifest that lists the same pages stays.
  if (!OpenPage(index_, std::string(kIndexPageName)) || !OpenRowSpool(spool_, folder_) ||
      !StartManifest(manifestWriter_, folder_, PathOf(kManifestName), manifest_.pages)) {
    return false;
  }
  StartNameIndex();
  return true;
}

bool Site::HeldBySysop(const std::string& base, std::uint64_t pageCount) const {
  return SysopsPageOfBase(folder_, base, pageCount, manifest_.pages).has_value();
}

bool Site::OpenLatePage(SitePage& page, std::string name) {
  // A name of the site's own is the sysop's only when the file came
  // meanwhile or the folder could not be listed: it is left alone.
  if (OwnerOfSiteFile(folder_, name, manifest_.pages) == SiteFileOwner::kSysop) {
    page.created = false;
    problems_.push_back({SiteProblem::Kind::kNotWritten, PathOf(name)});
    page.name = std::move(name);
    return false;
  }
  if (OpenPage(page, name)) return true;
  problems_.push_back({SiteProblem::Kind::kNotWritten, PathOf(name)});
  return false;
}

void Site::WriteFeed(const SiteAddress& address, const std::vector<NewestFile>& newest) {
  SitePage feed;
  if (!OpenLatePage(feed, std::string(kFeedName))) return;
  AppendFeedStart(block_, address, siteTitle_, today_);
  // Files of one name, area and day would share an id: the later ones get
  // a number, which stays the same while the board does.
  std::unordered_map<std::string, std::uint64_t> seen;
  for (const NewestFile& file : newest) {
    std::string id = FeedEntryId(address, file);
    if (const std::uint64_t earlier = seen[id]++; earlier > 0) {
      id.push_back('/');
      AppendDecimal(id, earlier + 1);
    }
    AppendFeedEntry(block_, address, file, id);
    Write(feed);
  }
  AppendFeedEnd(block_);
  Write(feed);
  ClosePage(feed);
}

bool Site::CreateSiteFile(SitePage& page, std::string name) {
  return OpenLatePage(page, std::move(name));
}

void Site::KeepSiteFile(SitePage& page) { ClosePage(page); }

void Site::WriteSearchPage() {
  SitePage page;
  if (!OpenLatePage(page, std::string(kSearchPageName))) return;
  AppendSearchPage(block_, siteTitle_, today_);
  Write(page);
  ClosePage(page);
}

bool Site::OpenPage(SitePage& page, std::string name) {
  page.created = CreateFileWriterIn(page.writer, folder_, name, PathOf(name));
  pageNames_.Insert(name);
  page.name = std::move(name);
  return page.created;
}

void Site::Write(SitePage& page) {
  if (page.created) WriteBytes(page.writer, block_);
  block_.clear();
}

// A page is listed in the manifest before it is put in place.
void Site::ClosePage(SitePage& page) {
  if (!page.created) return;
  page.created = false;
  if (!WriteFailed(page.writer) && !ListInManifest(manifestWriter_, page.name)) {
    DiscardFileWriter(page.writer);
    problems_.push_back({SiteProblem::Kind::kNotWritten, PathOf(page.name)});
  } else if (CloseFileWriter(page.writer)) {
    if (const std::optional<std::uint32_t> at = pageNames_.Find(page.name)) {
      pageNames_.SetFlags(*at, kPutInPlace);
    }
    if (placed_ != nullptr && page.writer.output.placed) placed_->Placed(page.name, *page.writer.output.placed);
  } else {
    problems_.push_back({SiteProblem::Kind::kNotWritten, PathOf(page.name)});
  }
  // The pages at the end (the new-files pages, the feed) then take the
  // room the last area page had.
  ReleaseFileWriterBlocks(page.writer);
}

// The header or footer. Only a regular file: the lists have read a stream
// (a FIFO, a pipe) to its end already, and opening a FIFO again would wait
// for a writer that never comes.
void Site::AppendTextFileBlock(SitePage& page, const std::string& path) {
  velkor::AppendTextFileBlock(block_, path, [this, &page] { Write(page); });
}

void Site::BoardBegins(const BoardStart& start) {
  today_ = start.today;
  todayOrder_ = PackedOrderOf(today_);

  // An empty HtmlTitel line leaves the default, as no line does.
  siteTitle_.clear();
  AppendHtmlSettingText(siteTitle_,
                        settings_.siteTitle.empty() ? "Dateiliste" : settings_.siteTitle);
  feedTitle_.clear();
  if (address_) feedTitle_ = "Die neuesten Dateien – " + siteTitle_;
  const std::string description =
      "Dateiliste von " + siteTitle_ +
      ": alle Areas mit Anzahl und Größe ihrer Dateien, die neuen und die neuesten Dateien.";
  AppendPageStart(block_, PageHead{siteTitle_, description, feedTitle_});
  block_.append("<header><h1>").append(siteTitle_).append("</h1></header>\n<main>\n");
  Write(index_);
  AppendTextFileBlock(index_, settings_.headerPath);
  AppendLegend(block_, false);
  AppendAreaTableStart(block_);
  Write(index_);
}

std::string Site::ClaimAreaBase(const AreaRecord& area, std::uint64_t recordCount) {
  const std::uint64_t pageCount = PageCountFor(recordCount);
  return ClaimPageBase(bases_, area.name,
                       [&](const std::string& base) { return HeldBySysop(base, pageCount); });
}

void Site::AreaBegins(const AreaRecord& area, const AreaStart& start) {
  area_ = &area;
  areaLinks_ = MakeAreaDownloadLinks(
      links_, start.downloadPath, start.folderFound ? PathBytes::kOnDisk : PathBytes::kBoard);
  pageCount_ = PageCountFor(start.recordCount);
  base_ = start.pageBase.empty() ? ClaimAreaBase(area, start.recordCount) : start.pageBase;
  figures_ = AreaFigures{};
  newFilesSpooled_ = false;
  StartAreaPage(1);
}

void Site::StartAreaPage(std::uint64_t pageNumber) {
  pageNumber_ = pageNumber;
  filesOnPage_ = 0;
  missingOnPage_ = 0;
  if (!OpenPage(areaPage_, AreaPageName(base_, pageNumber))) {
    problems_.push_back({SiteProblem::Kind::kNotWritten, PathOf(areaPage_.name)});
  }
  std::string title;
  AppendAreaName(title, area_->name);
  if (pageNumber > 1) {
    title.append(", Seite ");
    AppendGroupedDecimal(title, pageNumber);
  }
  title.append(" – ").append(siteTitle_);
  std::string description = "Die Dateien der Area ";
  AppendAreaName(description, area_->name);
  description.append(" von ").append(siteTitle_);
  if (!area_->description.empty()) {
    description.append(": ");
    AppendHtmlText(description, area_->description);
  }
  AppendPageOfPages(description, pageNumber, pageCount_);
  AppendPageStart(block_, PageHead{title, description, {}});
  AppendSiteLinks(block_);
  block_.append("<header><p class=\"site\">").append(siteTitle_).append("</p><h1>");
  AppendAreaName(block_, area_->name);
  block_.append("</h1><p class=\"about\">");
  AppendHtmlText(block_, area_->description);
  block_.append("</p></header>\n<main>\n");
  AppendLegend(block_, !settings_.xferRates.empty());
  if (areaLinks_.kind == AreaDownloadLinks::Kind::kNone) AppendNotOnTheWebNote(block_);
  AppendPager(block_, base_, pageNumber_, pageCount_, kAreaPagesLabel);
  AppendFileTableStart(block_, !settings_.xferRates.empty());
  Write(areaPage_);
}

void Site::FinishAreaPage(bool withTotals) {
  if (filesOnPage_ == 0) AppendNoFilesRow(block_, !settings_.xferRates.empty());
  if (withTotals) {
    AppendFileTableEndWithTotals(block_, !settings_.xferRates.empty(), figures_.byteTotal,
                                 figures_.fileCount);
  } else {
    AppendFileTableEnd(block_);
  }
  if (missingOnPage_ > 0) AppendMissingFilesNote(block_, missingOnPage_);
  AppendPager(block_, base_, pageNumber_, pageCount_, kAreaPagesLabel);
  AppendPageEnd(block_, today_);
  Write(areaPage_);
  ClosePage(areaPage_);
}

void Site::Entry(const FileEntry& entry, const EntryFacts& facts) {
  const FileAge& age = facts.age;
  // The walk gives no more entries than the area's records, so the pages
  // counted at its start hold them all.
  if (filesOnPage_ == kFilesPerPage && pageNumber_ < pageCount_) {
    FinishAreaPage(false);
    StartAreaPage(pageNumber_ + 1);
  }
  // Rows come in groups, so that a browser can leave those out of sight
  // unlaid (content-visibility).
  if (filesOnPage_ > 0 && filesOnPage_ % kRowsPerGroup == 0) block_.append("</tbody>\n<tbody>\n");
  ++filesOnPage_;
  AddFile(figures_, entry, age, todayOrder_);
  const std::optional<std::string_view> linkName = LinkName(entry, facts);
  url_.clear();
  std::optional<std::string_view> url;
  if (linkName && AppendDownloadUrl(url_, areaLinks_, *linkName)) url = url_;
  const bool missing = facts.onDisk == FileOnDisk::kMissing;
  if (missing) ++missingOnPage_;
  AppendFileRow(block_, entry, age, url, settings_, RowPlace{facts.rowId, {}, missing});
  Write(areaPage_);
  if (age.isNew) {
    // On the new-files pages the row has no id, and links to its row here.
    rowLink_.clear();
    if (!facts.rowId.empty()) rowLink_.append(facts.rowPage).append("#").append(facts.rowId);
    AppendFileRow(block_, entry, age, url, settings_, RowPlace{{}, rowLink_, missing});
    SpoolNewFile();
    block_.clear();
  }
  TakeIfAmongNewest(entry, age, url, facts.rowId);
  AddToNameIndex(entry, facts);
  ++boardOrder_;
}

void Site::AreaEnds(const AreaRecord& area, const AreaEnd& end) {
  // The same figures as the list's total line.
  figures_.fileCount = end.fileCount;
  figures_.byteTotal = end.byteTotal;
  // An area whose database ended early still gets every page its first page
  // links to; the pages past its last file stay empty.
  FinishAreaPage(pageNumber_ == pageCount_);
  while (pageNumber_ < pageCount_) {
    StartAreaPage(pageNumber_ + 1);
    FinishAreaPage(pageNumber_ == pageCount_);
  }

  AppendAreaRow(block_, area, AreaPageName(base_, 1), figures_);
  Write(index_);
  AddArea(totals_, figures_);
  area_ = nullptr;
}

void Site::BoardEnds() {
  AppendAreaTableEnd(block_, totals_);
  block_.append("<p><a href=\"neu.html\">");
  AppendNewDays(block_, settings_.newDays);
  block_.append("</a>: ");
  AppendGroupedDecimal(block_, totals_.newCount);
  block_.append(totals_.newCount == 1 ? " Datei</p>\n" : " Dateien</p>\n");
  if (names_) {
    block_.append("<p><a href=\"alle.html\">Alle Dateien nach Namen</a>: ");
    AppendGroupedDecimal(block_, namesAdded_);
    block_.append(namesAdded_ == 1 ? " Datei</p>\n" : " Dateien</p>\n");
  }
  if (address_) {
    block_.append("<p><a href=\"neu.atom\" type=\"application/atom+xml\">")
        .append("Die neuesten Dateien als Feed (Atom)</a></p>\n");
  }
  if (settings_.siteSearch) AppendSearchLink(block_);
  AppendLinkedOutputs();
  Write(index_);
  AppendTextFileBlock(index_, settings_.footerPath);
  AppendPageEnd(block_, today_);
  Write(index_);
  ClosePage(index_);

  if (settings_.siteSearch) WriteSearchPage();
  const std::vector<NewestFile> newest = NewestFirst(newest_);
  WriteNewFilesPages(newest);
  if (address_) WriteFeed(*address_, newest);
  WriteNameIndexPages();
  FinishManifestAndStalePages();
}

// The other outputs in the site's folder that are written, each with its
// size: the lists have been written whole by now, and the catalogue.
void Site::AppendLinkedOutputs() {
  bool any = false;
  for (const LinkedOutput& output : linkedOutputs_) {
    const std::optional<std::uint64_t> size = output.size ? output.size() : std::nullopt;
    if (!size) continue;
    if (!any) block_.append("<ul class=\"outputs\">\n");
    any = true;
    block_.append("<li><a href=\"");
    AppendHtmlUrl(block_, output.address);
    block_.append("\">").append(output.label).append("</a>: ");
    AppendSize(block_, *size);
    block_.append("</li>\n");
  }
  if (any) block_.append("</ul>\n");
}

// The manifest names exactly the pages there are after the run: those put
// in place, an old page of ours whose new one failed, and a page of an
// earlier run that could not be removed, so that a later run tries again.
void Site::FinishManifestAndStalePages() {
  std::vector<std::uint32_t> pages;  // of pageNames_
  for (std::uint32_t i = 0; i < pageNames_.Size(); ++i) {
    const std::string_view name = pageNames_[i];
    const bool oldPageStays = manifest_.pages.Contains(name) &&
                              OwnerOfSiteFile(folder_, name, manifest_.pages) == SiteFileOwner::kProgram;
    if ((pageNames_.Flags(i) & kPutInPlace) != 0 || oldPageStays) pages.push_back(i);
  }
  std::vector<std::string> stale;
  for (const std::string_view name : manifest_.pages) {
    if (!pageNames_.Contains(name)) stale.emplace_back(name);
  }
  std::sort(stale.begin(), stale.end());
  std::vector<std::string> staying;  // stale pages that could not be removed
  for (const std::string& name : stale) {
    if (RemoveStalePage(folder_, name) == StalePage::kNotRemoved) {
      staying.push_back(name);
      problems_.push_back({SiteProblem::Kind::kNotRemoved, PathOf(name)});
    }
  }
  // The site's own names first, in the order they were written, then the
  // areas' pages, then the search's index; the stale pages that stay go
  // with their kind.
  const auto rank = [](std::string_view name) {
    if (IsSearchFileName(name)) return 2;
    if (name == kIndexPageName || name == kNewFilesPageName || name == kFeedName ||
        IsLaterNewFilesPageName(name) || IsNameIndexPageName(name) || name == kSearchPageName) {
      return 0;
    }
    return 1;
  };
  std::string lines;
  for (int kind = 0; kind < 3; ++kind) {
    for (const std::uint32_t i : pages) {
      if (rank(pageNames_[i]) == kind) lines.append(pageNames_[i]).push_back('\n');
    }
    for (const std::string& name : staying) {
      if (rank(name) == kind) lines.append(name).push_back('\n');
    }
  }
  std::optional<struct stat> manifestPlaced;
  if (!FinishManifest(manifestWriter_, folder_, PathOf(kManifestName), lines, &manifestPlaced)) {
    problems_.push_back({SiteProblem::Kind::kNotWritten, PathOf(kManifestName)});
  } else if (placed_ != nullptr && manifestPlaced) {
    placed_->Placed(kManifestName, *manifestPlaced);
  }
}

}  // namespace velkor
