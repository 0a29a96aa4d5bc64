/*
 * Turns the walk's events into the main list and, when there is one, the new-files list. Each
 * block is built in one reused string and then written, so that string must be cleared before a
 * new block. Summary lines are gathered as areas end and reach the main list only after the
 * footer.
 */
#include "output/lists/text_lists.h"

#include "entries/entry_lines.h"
#include "output/lists/list_documents.h"
#include "output/lists/text_blocks.h"

namespace velkor {

namespace {

// Two empty lines, the area's frame and the column header, in either list.
void WriteAreaHeading(TextWriter& list, const AreaRecord& area, std::string& scratch) {
  scratch.clear();
  scratch.append("\n\n");
  AreaFrame(scratch, area.name, area.description);
  FileColumnHeader(scratch);
  Write(list, scratch);
}

}  // namespace

// Settings and lists are kept by reference or pointer, so they must outlive this object.
TextLists::TextLists(const Settings& settings, TextWriter& mainList, TextWriter* newList)
    : settings_(settings),
      mainList_(mainList),
      newList_(newList),
      entryWriter_(MakeEntryWriter(settings.xferRates)) {}

void TextLists::BoardBegins(const BoardStart&) {
  CopyTextFile(settings_.headerPath, mainList_, newList_);
  block_.clear();
  MainListBanner(block_);
  Write(mainList_, block_);
  if (newList_ != nullptr) {
    block_.clear();
    NewListBanner(block_, settings_.newDays);
    Write(*newList_, block_);
  }
  StartSummary(summary_);
}

void TextLists::AreaBegins(const AreaRecord& area, const AreaStart&) {
  // Entry may need the area's name later for the new-files list, so `area` must stay alive until
  // its last entry.
  area_ = &area;
  newListFramed_ = false;
  WriteAreaHeading(mainList_, area, block_);
}

void TextLists::Entry(const FileEntry& entry, const EntryFacts& facts) {
  const FileAge& age = facts.age;
  // The first new file of an area brings the heading, so areas without one leave no empty frame.
  if (age.isNew && !newListFramed_ && newList_ != nullptr) {
    WriteAreaHeading(*newList_, *area_, block_);
    newListFramed_ = true;
  }
  WriteEntry(entryWriter_, entry, age, mainList_, newList_);
}

void TextLists::AreaEnds(const AreaRecord& area, const AreaEnd& end) {
  block_.clear();
  AreaTotalLine(block_, end.byteTotal, end.fileCount);
  Write(mainList_, block_);
  AddSummaryLine(summary_, area.name, area.description, end.fileCount, end.byteTotal);
}

void TextLists::BoardEnds() {
  // The summary must be finished before MergeSummary puts it into the main list.
  FinishSummary(summary_);
  Write(mainList_, "\n\n");
  CopyTextFile(settings_.footerPath, mainList_, newList_);
  MergeSummary(summary_, mainList_);
  block_.clear();
  block_.append("\n\n\n");
  ClosingBanner(block_);
  Write(mainList_, block_);
  if (newList_ != nullptr) Write(*newList_, block_);
}

}  // namespace velkor
