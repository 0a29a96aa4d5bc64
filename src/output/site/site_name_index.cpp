// The name index of the site: every file of the board by name, put through
// an external sort during the walk and paged when the walk has ended.
#include "output/site/site.h"

#include "entries/dos_date.h"
#include "output/site/german_format.h"
#include "output/site/name_index.h"
#include "output/site/site_markup.h"
#include "text/format.h"

namespace velkor {

namespace {

// What the sort may hold in memory before it spills a run to its file.
constexpr std::size_t kNameIndexMemory = 512 * 1024;

constexpr std::string_view kNameIndexPagesLabel = "Seiten aller Dateien";

}  // namespace

// When the setting is off, names_ stays empty. AddToNameIndex and WriteNameIndexPages test names_
// alone, so neither has to ask for the setting again.
void Site::StartNameIndex() {
  if (settings_.nameIndexEnabled) {
    names_.emplace(folder_, AreaPageName(kNameIndexBase, 1), kNameIndexMemory);
  }
}

void Site::AddToNameIndex(const FileEntry& entry, const EntryFacts& facts) {
  // Every line of the index links to a file's row on its area page, so a file without a row id has
  // nothing to lead to and is left out.
  if (!names_ || facts.rowId.empty()) return;
  key_.clear();
  AppendNameIndexKey(key_, entry.record.name);
  value_.clear();
  AppendNameIndexValue(value_, NameIndexFile{entry.record.size, PackedDate(entry.record.stamp),
                                             entry.record.name, area_->name, facts.rowPage,
                                             facts.rowId});
  // Only an accepted record is counted, because WriteNameIndexPages later compares namesAdded_
  // with the rows it read back. The initial comes from the key's first byte, the same byte that
  // chooses the anchor there.
  if (names_->Add(key_, value_)) {
    ++initials_[static_cast<unsigned char>(key_.front())];
    ++namesAdded_;
  }
}

void Site::WriteNameIndexPages() {
  if (!names_) return;
  // The total has to be known before the first page starts, since each page's description and
  // pagers name it.
  const std::uint64_t pageCount = PageCountFor(namesAdded_);
  // Finish comes before the first Next. A failure here finds no page opened yet, so there is
  // nothing to discard.
  if (!names_->Finish()) {
    problems_.push_back({SiteProblem::Kind::kNotWritten, PathOf(AreaPageName(kNameIndexBase, 1))});
    names_.reset();
    return;
  }
  SitePage page;
  std::uint64_t pageNumber = 1;
  std::uint64_t filesOnPage = 0;
  std::uint64_t shown = 0;
  std::size_t group = kInitialGroups;  // none yet
  std::string anchor;
  StartNameIndexPage(page, pageNumber, pageCount);
  std::string_view key;
  std::string_view value;
  while (shown < namesAdded_ && names_->Next(key, value)) {
    const std::optional<NameIndexFile> file = ReadNameIndexValue(value);
    // A skipped record does not raise shown, so the check after the loop sees the gap and drops
    // the page.
    if (!file || key.empty()) continue;
    // The page changes only when another file is waiting, so a full last page is not followed by
    // an empty one. The row groups are counted per page: with kRowsPerGroup at 100, the 101st row
    // of a page opens the second group.
    if (filesOnPage == kFilesPerPage) {
      FinishNameIndexPage(page, pageNumber, pageCount);
      StartNameIndexPage(page, ++pageNumber, pageCount);
      filesOnPage = 0;
    } else if (filesOnPage > 0 && filesOnPage % kRowsPerGroup == 0) {
      block_.append("</tbody>\n<tbody>\n");
    }
    anchor.clear();
    // The group is kept across page breaks, so a page that goes on with the same initial does not
    // repeat its id; only the row where the first byte changes gets one.
    if (const std::size_t fileGroup = static_cast<unsigned char>(key.front()); fileGroup != group) {
      group = fileGroup;
      AppendInitialId(anchor, group);
    }
    AppendNameIndexRow(block_, *file, anchor);
    Write(page);
    ++filesOnPage;
    ++shown;
  }
  // Failed reports a read error; the count also catches records that were skipped or that ended
  // too soon.
  if (names_->Failed() || shown != namesAdded_) {
    // A sort that could not be read back whole gives no index that would
    // lack files.
    DiscardFileWriter(page.writer);
    ReleaseFileWriterBlocks(page.writer);
    page.created = false;
    // The page starts and rows are all built in block_, so a remainder of the dropped page must
    // not run into what is built next.
    block_.clear();
    problems_.push_back({SiteProblem::Kind::kNotWritten, PathOf(page.name)});
    names_.reset();
    return;
  }
  FinishNameIndexPage(page, pageNumber, pageCount);
  names_.reset();
}

void Site::StartNameIndexPage(SitePage& page, std::uint64_t pageNumber, std::uint64_t pageCount) {
  OpenLatePage(page, AreaPageName(kNameIndexBase, pageNumber));
  std::string title = "Alle Dateien";
  if (pageNumber > 1) {
    title.append(", Seite ");
    AppendGroupedDecimal(title, pageNumber);
  }
  title.append(" – ").append(siteTitle_);
  std::string description = "Alle Dateien von ";
  description.append(siteTitle_).append(" nach Namen, mit Area, Größe und Datum");
  AppendPageOfPages(description, pageNumber, pageCount);
  AppendPageStart(block_, PageHead{title, description, {}});
  AppendSiteLinks(block_);
  block_.append("<header><p class=\"site\">").append(siteTitle_);
  block_.append("</p><h1>Alle Dateien</h1><p>");
  AppendGroupedDecimal(block_, namesAdded_);
  block_.append(namesAdded_ == 1 ? " Datei" : " Dateien");
  block_.append(
      " nach Namen, ohne Rücksicht auf Groß- und Kleinschreibung; jeder Name führt zu seiner "
      "Zeile in seiner Area.</p></header>\n<main>\n");
  // The counts cover the whole board, not this page, so every page gets the same row of initials.
  AppendInitialsNav(block_, initials_);
  AppendPager(block_, kNameIndexBase, pageNumber, pageCount, kNameIndexPagesLabel);
  AppendNameIndexTableStart(block_);
  Write(page);
}

void Site::FinishNameIndexPage(SitePage& page, std::uint64_t pageNumber, std::uint64_t pageCount) {
  // Only an index without files gets this row: the reading loop does not run then, and its single
  // page goes straight from start to finish.
  if (namesAdded_ == 0) {
    block_.append("<tr><td colspan=\"4\">Keine Dateien.</td></tr>\n");
  }
  AppendFileTableEnd(block_);
  AppendPager(block_, kNameIndexBase, pageNumber, pageCount, kNameIndexPagesLabel);
  AppendPageEnd(block_, today_);
  Write(page);
  ClosePage(page);
}

}  // namespace velkor
