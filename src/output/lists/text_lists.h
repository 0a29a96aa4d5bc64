#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bbsdata/settings.h"
#include "entries/entry_lines.h"
#include "output/lists/area_summary.h"
#include "output/rendering.h"
#include "text/text_writer.h"

namespace velkor {

// The main list and the new-files list, code page 437 with CR LF line ends:
// header, opening banner, a framed section per area (in the new-files list
// only for areas with new files), footer, the area summary (main list) and
// the closing banner. The lists are created and closed by the caller.
class TextLists : public Rendering {
 public:
  TextLists(const Settings& settings, TextWriter& mainList, TextWriter* newList);

  void BoardBegins(const BoardStart& start) override;
  void AreaBegins(const AreaRecord& area, const AreaStart& start) override;
  void Entry(const FileEntry& entry, const EntryFacts& facts) override;
  void AreaEnds(const AreaRecord& area, const AreaEnd& end) override;
  void BoardEnds() override;

 private:
  const Settings& settings_;
  TextWriter& mainList_;
  TextWriter* newList_;  // none when the new-files list is off
  EntryWriter entryWriter_;
  AreaSummary summary_;
  const AreaRecord* area_ = nullptr;
  bool newListFramed_ = false;
  std::string block_;
};

}  // namespace velkor
