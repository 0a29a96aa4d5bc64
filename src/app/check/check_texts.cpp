#include "app/check/check_texts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <vector>

#include "text/ansi_sequences.h"
#include "text/utf8.h"

namespace velkor {

namespace {

constexpr char kCtrlZ = 0x1A;

// A stream that gives this much at once without an end or a Ctrl-Z would
// fill the lists until the disk is full.
constexpr std::size_t kEndlessAfter = 1024 * 1024;

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// German letters where the two code pages put them: Windows-1252 and code
// page 437 give the same byte other characters, so a byte counts only
// beside an ASCII letter, inside a word.
bool IsWindowsLetter(unsigned char c) {
  return c == 0xE4 || c == 0xF6 || c == 0xFC || c == 0xDF || c == 0xC4 || c == 0xD6 || c == 0xDC;
}
bool IsDosLetter(unsigned char c) {
  return c == 0x84 || c == 0x94 || c == 0x81 || c == 0xE1 || c == 0x8E || c == 0x99 || c == 0x9A;
}

// What a header or footer's text, up to a Ctrl-Z as the lists read it, is
// written in.
struct TextLook {
  Utf8Scan scan;
  bool ansi = false;
  std::size_t windowsLetters = 0;
  std::size_t dosLetters = 0;
};

void LookAt(TextLook& look, std::string_view text) {
  ScanUtf8(look.scan, text);
  look.ansi = look.ansi || HasAnsiSequence(text);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) continue;
    const bool inWord = (i > 0 && IsAsciiLetter(text[i - 1])) ||
                        (i + 1 < text.size() && IsAsciiLetter(text[i + 1]));
    if (!inWord) continue;
    if (IsWindowsLetter(c)) ++look.windowsLetters;
    if (IsDosLetter(c)) ++look.dosLetters;
  }
}

TextLook LookAtFile(int fd) {
  std::vector<char> buffer(64 * 1024);
  TextLook look;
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
    LookAt(look, std::string_view(buffer.data(), count));
    if (ended) break;
  }
  return look;
}

// A path as one word of a shell command.
std::string ShellWord(const std::string& path) {
  const bool plain = !path.empty() && std::all_of(path.begin(), path.end(), [](char c) {
    return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '/' ||
           c == '-' || c == '+' || c == ',';
  });
  if (plain && path.front() != '-') return path;
  std::string word = "'";
  for (const char c : path) {
    if (c == '\'') {
      word += "'\\''";
    } else {
      word.push_back(c);
    }
  }
  return word + "'";
}

}  // namespace

std::string ConversionCommand(std::string_view from, const std::string& path) {
  // Characters code page 437 lacks (an en dash, a euro sign) become their
  // nearest ASCII, and the file is replaced only once iconv is done: a
  // redirection onto the file itself would empty it first.
  const std::string file = ShellWord(path);
  const std::string converted = ShellWord(path + ".cp437");
  return "iconv -f " + std::string(from) + " -t CP437//TRANSLIT " + file + " > " + converted +
         " && mv " + converted + " " + file;
}

namespace {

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
    const TextLook look = LookAtFile(fd);
    if (IsUtf8BeyondAscii(look.scan)) {
      AddFinding(findings, Level::kNote, line,
                 subject + " ist UTF-8 und erscheint in den Listen (Codepage 437) "
                           "verstuemmelt, auf den Seiten richtig; umwandeln mit: " +
                     ConversionCommand("UTF-8", path));
    } else if (look.windowsLetters > look.dosLetters) {
      AddFinding(findings, Level::kNote, line,
                 subject + " ist wohl Windows-1252 und erscheint in den Listen und auf den "
                           "Seiten verstuemmelt; umwandeln mit: " +
                     ConversionCommand("WINDOWS-1252", path));
    }
    if (look.ansi) {
      AddFinding(findings, Level::kNote, line,
                 subject + " enthaelt ANSI-Farbfolgen (ESC [ ... m): die Listen behalten sie, "
                           "die Seiten lassen sie weg");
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
