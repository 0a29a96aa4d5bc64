#include "app/check/check_texts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

#include "text/utf8.h"

namespace velkor {

namespace {

constexpr char kCtrlZ = 0x1A;

// A stream that gives this much at once without an end or a Ctrl-Z would
// fill the lists until the disk is full.
constexpr std::size_t kEndlessAfter = 1024 * 1024;

// True for a regular file whose text, up to a Ctrl-Z as the lists read it,
// is valid UTF-8 with characters beyond ASCII.
bool FileIsUtf8BeyondAscii(int fd) {
  std::vector<char> buffer(64 * 1024);
  Utf8Scan scan;
  for (;;) {
    const ssize_t got = read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    std::size_t count = static_cast<std::size_t>(got);
    bool ended = false;
    for (std::size_t i = 0; i < count; ++i) {
      if (buffer[i] == kCtrlZ) {
        count = i;
        ended = true;
      }
    }
    ScanUtf8(scan, std::string_view(buffer.data(), count));
    if (ended || !scan.valid) break;
  }
  return IsUtf8BeyondAscii(scan);
}

// The kernel's memory devices that reading cannot harm: /dev/null, /dev/zero,
// /dev/full, /dev/random and /dev/urandom. Any other device is not even
// opened: opening and closing one may rewind a tape or arm a watchdog.
bool IsHarmlessToRead(dev_t device) {
  if (major(device) != 1) return false;
  const unsigned int minorNumber = minor(device);
  return minorNumber == 3 || minorNumber == 5 || minorNumber == 7 || minorNumber == 8 ||
         minorNumber == 9;
}

// True when a character device gives kEndlessAfter bytes at once, without a
// Ctrl-Z and without its end; a device that would wait gives up at once.
bool IsEndless(int fd) {
  std::vector<char> buffer(64 * 1024);
  std::size_t total = 0;
  while (total < kEndlessAfter) {
    const ssize_t got = read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    for (ssize_t i = 0; i < got; ++i) {
      if (buffer[static_cast<std::size_t>(i)] == kCtrlZ) return false;
    }
    total += static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace

void CheckText(const CheckedConfig& config, Findings& findings, std::string_view key,
               const std::string& path, const std::string& what) {
  if (path.empty()) return;
  const std::size_t line = LineOf(config, key);
  const std::string subject = what + " " + path;
  const std::string notOpened = subject + " ist nicht zu oeffnen und wird ausgelassen";
  const std::string notRegular =
      subject + " ist keine gewoehnliche Datei: die Listen lesen ihn, die Seiten zeigen ihn nicht";

  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode) ||
      faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) != 0) {
    AddFinding(findings, Level::kNote, line, notOpened);
    return;
  }
  // A FIFO is read once, by the run; opening it here could already wake its
  // writer. A block device is no text.
  if (S_ISFIFO(info.st_mode) || S_ISBLK(info.st_mode) ||
      (S_ISCHR(info.st_mode) && !IsHarmlessToRead(info.st_rdev))) {
    AddFinding(findings, Level::kNote, line, notRegular);
    return;
  }
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    AddFinding(findings, Level::kNote, line, notOpened);
    return;
  }
  struct stat opened {};
  if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)) {
    if (FileIsUtf8BeyondAscii(fd)) {
      AddFinding(findings, Level::kNote, line,
                 subject + " ist UTF-8 und erscheint in den Listen (Codepage 437) "
                           "verstuemmelt; umwandeln mit: iconv -f UTF-8 -t CP437 " + path);
    }
  } else if (S_ISCHR(opened.st_mode) && IsHarmlessToRead(opened.st_rdev) && IsEndless(fd)) {
    AddFinding(findings, Level::kRunFails, line,
               subject + " endet nie (1 MiB ohne Ende und ohne Ctrl-Z): der Lauf wuerde die "
                         "Listen fuellen, bis die Platte voll ist");
  } else {
    AddFinding(findings, Level::kNote, line, notRegular);
  }
  close(fd);
}

}  // namespace velkor
