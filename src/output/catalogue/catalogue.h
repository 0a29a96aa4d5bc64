#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <rapidjson/stringbuffer.h>

#include "bbsdata/settings.h"
#include "entries/weblink.h"
#include "text/json_writer.h"
#include "output/rendering.h"
#include "text/file_writer.h"

namespace velkor {

// The catalogue of the board: one UTF-8 JSON document with the run's date
// and settings, every listed area with its files and figures, and the
// board's totals (docs/katalog.schema.json describes every key). It streams
// through RapidJSON's writer, which escapes the strings and spells the
// numbers; board texts are converted from code page 437 on the way. The
// writer fills a small string buffer, which RapidJSON writes without a check
// per character, and the buffer goes to the file whenever it has grown past
// 64 KiB. The file is created and closed by the caller.
class Catalogue : public Rendering {
 public:
  Catalogue(const Settings& settings, FileWriter& file);

  void BoardBegins(const BoardStart& start) override;
  void AreaBegins(const AreaRecord& area, const AreaStart& start) override;
  void Entry(const FileEntry& entry, const EntryFacts& facts) override;
  void AreaEnds(const AreaRecord& area, const AreaEnd& end) override;
  void BoardEnds() override;

 private:
  void BoardText(std::string_view cp437);
  void Utf8Text(std::string_view utf8);
  void Key(std::string_view key);
  void WriteOut(std::size_t whenAbove);

  const Settings& settings_;
  const DownloadLinks links_;
  FileWriter& file_;
  rapidjson::StringBuffer buffer_;
  JsonWriter json_;
  const AreaRecord* area_ = nullptr;
  AreaDownloadLinks areaLinks_;
  bool urlStartEscaped_ = false;  // the area's addresses hold a byte JSON escapes
  std::uint64_t fileCount_ = 0;
  std::uint64_t byteTotal_ = 0;
  std::string utf8_;
};

}  // namespace velkor
