#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bbsdata/settings.h"
#include "output/rendering.h"
#include "output/site/name_index.h"
#include "output/site/newest_files.h"
#include "output/site/page_names.h"
#include "output/site/row_spool.h"
#include "output/site/site_address.h"
#include "output/site/site_manifest.h"
#include "output/site/site_rows.h"
#include "output/placed_files.h"
#include "output/site_files.h"
#include "text/external_sort.h"
#include "text/file_writer.h"
#include "text/name_set.h"
#include "text/output_path.h"

namespace velkor {

// A file of another output in the site's folder or below it, which the
// index links with its size.
struct LinkedOutput {
  std::string address;  // from the index: relative, percent-encoded UTF-8
  std::string label;    // what it is, as HTML text
  // Its size once the walk has ended; nothing when it is not written.
  std::function<std::optional<std::uint64_t>()> size;
};

// How opening the site's folder went.
enum class SiteFolderOpening {
  kOpen,
  kFailed,   // it could not be made or opened
  kDoubted,  // a link on its path may be another user's (JudgeEntry): DoubtedLink says which
};

// What went wrong with the site, in the order it happened.
struct SiteProblem {
  enum class Kind {
    kNotOurs,     // index.html, neu.html or the manifest is the sysop's: no page is written
    kNotWritten,  // a page or the manifest could not be written; its old file stays
    kNotRemoved,  // a page of an earlier run could not be removed; it stays listed
  };
  Kind kind;
  std::string path;  // as messages show it
};

// The static HTML site of the board in the folder `HtmlOrdner`: index.html
// with the table of areas, the pages of each area (at most 1000 files a
// page), and the new-files pages neu.html, neu.2.html ... (as many files a
// page), the first of which opens with the newest files of the board; UTF-8
// pages, and the manifest of the pages written. The index and the area pages
// stream as the walk goes; the new files' rows are put aside in a spool and
// paged when the walk has ended, since only then are the newest files and
// the number of pages known. Every entry of the folder is looked at through
// the folder's descriptor, without following links, and only the program's
// own pages (OwnerOfSiteFile) are replaced or removed; an area whose page
// names belong to the sysop takes the next free base.
class Site : public Rendering, public SiteFiles {
 public:
  explicit Site(const Settings& settings);
  ~Site() override;
  Site(const Site&) = delete;
  Site& operator=(const Site&) = delete;

  // Makes the folder with its parents where ForeseeFolderCreation says one
  // can be made, and opens it, following each link on the way (HtmlOrdner
  // itself may be one) only when it is the run's own (ReachOutputFolder).
  SiteFolderOpening OpenFolder();
  int Folder() const override { return folder_; }
  const DoubtedEntry& DoubtedLink() const { return doubtedLink_; }

  // Reads the manifest and looks at the site's fixed names (SysopsFixedNames).
  // False when one of them belongs to the sysop: the site is then not
  // written at all and nothing in the folder changes (Problems names them).
  // True otherwise, and then the temporary files that killed runs left in
  // the folder are removed; call it while the folder's lock is held.
  bool Claim();

  // Opens the index and the spool of the new files and writes the manifest
  // anew; false when the folder takes no new file, and then nothing changed.
  bool Open();

  // The base of the next area's pages, in area-file order: its name's
  // PageBase, or the next free one when that is taken or its pages' names
  // belong to the sysop. The walk asks before the area begins (AreaStart).
  std::string ClaimAreaBase(const AreaRecord& area, std::uint64_t recordCount);

  // From now on every file of the site's folder put in place (pages, feed,
  // the search's files, the manifest) is told to `placed`.
  void TellPlacedFiles(PlacedFiles* placed) { placed_ = placed; }

  // Forgets the page bases claimed so far, so that a walk that only looked
  // at the board leaves the next walk the same bases.
  void ForgetPageBases() { bases_ = PageBases{}; }

  // The other outputs that the index links, in this order.
  void LinkOutputs(std::vector<LinkedOutput> outputs) { linkedOutputs_ = std::move(outputs); }

  void BoardBegins(const BoardStart& start) override;
  void AreaBegins(const AreaRecord& area, const AreaStart& start) override;
  void Entry(const FileEntry& entry, const EntryFacts& facts) override;
  void AreaEnds(const AreaRecord& area, const AreaEnd& end) override;
  void BoardEnds() override;

  const std::vector<SiteProblem>& Problems() const { return problems_; }

  // The search's files, written while the walk goes and before the site
  // ends (the search comes before the site among the renderings).
  bool CreateSiteFile(SitePage& page, std::string name) override;
  void KeepSiteFile(SitePage& page) override;

 private:
  std::string PathOf(std::string_view name) const;
  bool HeldBySysop(const std::string& base, std::uint64_t pageCount) const;
  bool OpenPage(SitePage& page, std::string name);
  bool OpenLatePage(SitePage& page, std::string name);
  void WriteFeed(const SiteAddress& address, const std::vector<NewestFile>& newest);
  void WriteSearchPage();
  void Write(SitePage& page);
  void ClosePage(SitePage& page);
  void StartAreaPage(std::uint64_t pageNumber);
  void FinishAreaPage(bool withTotals);
  void TakeIfAmongNewest(const FileEntry& entry, const FileAge& age,
                         std::optional<std::string_view> url, std::string_view rowId);
  // Puts the row in block_ aside for the new-files pages; block_ stays.
  void SpoolNewFile();
  void WriteNewFilesPages(const std::vector<NewestFile>& newest);
  void StartNewFilesPage(std::uint64_t pageNumber, std::uint64_t pageCount,
                         const std::vector<NewestFile>& newest);
  void FinishNewFilesPage(std::uint64_t pageNumber, std::uint64_t pageCount, bool groupOpen);
  void KeepOldNewFilesPages(std::uint64_t fromPage);
  void StartNameIndex();
  void AddToNameIndex(const FileEntry& entry, const EntryFacts& facts);
  void WriteNameIndexPages();
  void StartNameIndexPage(SitePage& page, std::uint64_t pageNumber, std::uint64_t pageCount);
  void FinishNameIndexPage(SitePage& page, std::uint64_t pageNumber, std::uint64_t pageCount);
  void AppendTextFileBlock(SitePage& page, const std::string& path);
  void AppendLinkedOutputs();
  void FinishManifestAndStalePages();

  const Settings& settings_;
  const DownloadLinks links_;
  const std::optional<SiteAddress> address_;  // the feed is written only with one
  int folder_ = -1;
  DoubtedEntry doubtedLink_;
  SiteManifest manifest_;  // as the run found it
  ManifestWriter manifestWriter_;
  CalendarDate today_;
  std::int64_t todayOrder_ = 0;  // PackedOrderOf(today_)
  std::string siteTitle_;  // as HTML text
  std::string feedTitle_;  // as HTML text; empty without a feed
  SitePage index_;
  SitePage newFiles_;  // the new-files page being written, at the end
  SitePage areaPage_;
  PageBases bases_;
  // Every page this run writes, in order; those put in place are kPutInPlace.
  static constexpr std::uint8_t kPutInPlace = 1;
  NameSet pageNames_;
  std::vector<SiteProblem> problems_;
  std::vector<LinkedOutput> linkedOutputs_;
  PlacedFiles* placed_ = nullptr;
  std::string block_;

  // The area being walked.
  const AreaRecord* area_ = nullptr;
  AreaDownloadLinks areaLinks_;
  std::string url_;  // the entry's download address
  std::string base_;
  std::uint64_t pageCount_ = 1;
  std::uint64_t pageNumber_ = 0;
  std::uint64_t filesOnPage_ = 0;
  std::uint64_t missingOnPage_ = 0;  // rows whose file is missing from its folder
  std::string rowLink_;               // a new file's "PAGE#ID"
  AreaFigures figures_;
  bool newFilesSpooled_ = false;  // the area's heading is in the spool

  // The new files and the newest files of the whole board.
  RowSpool spool_;
  NewestFiles newest_;
  std::uint64_t boardOrder_ = 0;

  AreaFigures totals_;

  // The name index: every file through the sort, and how many begin with
  // each group of initials.
  std::optional<ExternalSort> names_;
  InitialCounts initials_{};
  std::uint64_t namesAdded_ = 0;
  std::string key_;
  std::string value_;
};

}  // namespace velkor
