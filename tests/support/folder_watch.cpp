/*
 * Collects entry names from a non-blocking inotify descriptor, so Names() drains what is queued
 * and ends at the first read that yields nothing instead of waiting.
 */
#include "support/folder_watch.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace velkor::testing {

FolderWatch::FolderWatch(const std::filesystem::path& folder, std::uint32_t events)
    : fd_(inotify_init1(IN_NONBLOCK)) {
  EXPECT_GE(fd_, 0);
  EXPECT_GE(inotify_add_watch(fd_, folder.c_str(), events), 0);
}

FolderWatch::~FolderWatch() { close(fd_); }

std::set<std::string> FolderWatch::Names() {
  std::set<std::string> names;
  alignas(inotify_event) char buffer[64 * 1024];
  for (ssize_t length; (length = read(fd_, buffer, sizeof buffer)) > 0;) {
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->len > 0) names.insert(event->name);
      // len counts the name's padding as well, so this lands on the next event.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  return names;
}

}  // namespace velkor::testing
