#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velkor::board {

inline constexpr std::size_t kAreaRecordSize = 1120;
inline constexpr std::size_t kFileRecordSize = 64;

// A board as its description gives it, every text already in code page 437
// bytes. `line` fields name the description line that opened the item.

struct Poke {
  std::size_t offset = 0;
  std::string bytes;
};

struct FilePlan {
  int line = 0;
  std::string name;
  std::optional<std::uint32_t> stamp;  // none: today's date
  std::uint32_t size = 0;
  std::string description;             // without its NUL
  std::optional<std::string> rawEntry;  // the whole FILES.DMP entry, length included
  std::vector<Poke> pokes;
  std::uint32_t copies = 1;
  // An empty file of this host name in the area's download folder, as the
  // files a board offers stand there; none when it is not asked for.
  std::optional<std::string> onDisk;
};

struct AreaPlan {
  int line = 0;
  std::string name;
  std::string downloadPath;
  std::string listPath;
  std::string description;
  std::vector<Poke> pokes;
  bool writeDat = true;
  bool writeDmp = true;
  std::string dmpHead = std::string(3, '\0');
  std::optional<std::size_t> dmpCut;
  std::string datTail;
  std::vector<FilePlan> files;
};

struct BoardPlan {
  std::string areaFilePath = "AREA.DAT";  // a host path, as written
  int areaFileLine = 0;
  std::string areaTail;
  std::vector<AreaPlan> areas;
};

}  // namespace velkor::board
