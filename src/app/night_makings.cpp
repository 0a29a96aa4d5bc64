#include "app/night_makings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "text/version.h"

namespace velkor {

namespace {

// Adds the bytes of the regular file at `path`; false when it is none or
// cannot be read whole. Anything else is never opened: a FIFO opened and
// closed again would lose what its writer wrote for the lists.
bool AddFileBytes(ContentDigest& digest, const std::string& path) {
  struct stat before {};
  if (stat(path.c_str(), &before) != 0 || !S_ISREG(before.st_mode)) return false;
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  std::vector<char> buffer(64 * 1024);
  std::uint64_t total = 0;
  while (ok) {
    const ssize_t got = read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ok = false;
    if (got <= 0) break;
    digest.Add(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    total += static_cast<std::uint64_t>(got);
  }
  close(fd);
  digest.AddNumber(total);
  return ok;
}

// A header or footer: none, missing, or a regular file's bytes.
bool AddText(ContentDigest& digest, const std::string& path) {
  if (path.empty()) {
    digest.Add("-");
    return true;
  }
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    if (errno != ENOENT) return false;
    digest.Add("?");
    return true;
  }
  digest.Add("=");
  return AddFileBytes(digest, path);
}

}  // namespace

std::optional<DigestValue> DigestNightMakings(const std::string& configPath, const Settings& settings,
                                              const CalendarDate& today) {
  ContentDigest digest;
  digest.AddText("velkor-nacht 1");
  digest.AddText(VersionText());
  // A program built anew is another file, or the same one changed.
  struct stat program {};
  if (stat("/proc/self/exe", &program) != 0) return std::nullopt;
  for (const std::uint64_t n :
       {static_cast<std::uint64_t>(program.st_dev), static_cast<std::uint64_t>(program.st_ino),
        static_cast<std::uint64_t>(program.st_size), static_cast<std::uint64_t>(program.st_mtim.tv_sec),
        static_cast<std::uint64_t>(program.st_mtim.tv_nsec)}) {
    digest.AddNumber(n);
  }
  char folder[4096];
  if (getcwd(folder, sizeof folder) == nullptr) return std::nullopt;
  digest.AddText(folder);
  digest.AddText(configPath);
  if (!AddFileBytes(digest, configPath)) return std::nullopt;
  digest.AddNumber(static_cast<std::uint64_t>(today.year));
  digest.AddNumber(static_cast<std::uint64_t>(today.month));
  digest.AddNumber(static_cast<std::uint64_t>(today.day));
  digest.AddNumber(geteuid());
  digest.AddNumber(getegid());
  if (!AddText(digest, settings.headerPath) || !AddText(digest, settings.footerPath)) return std::nullopt;
  return digest.Value();
}

}  // namespace velkor
