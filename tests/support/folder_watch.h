#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

namespace velkor::testing {

// The names in a folder that inotify saw `events` on while it was watched.
class FolderWatch {
 public:
  FolderWatch(const std::filesystem::path& folder, std::uint32_t events);
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  // The names seen since the watch began or since the last call.
  std::set<std::string> Names();

 private:
  int fd_;
};

}  // namespace velkor::testing
