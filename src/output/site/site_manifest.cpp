/*
 * Keeps the list of the program's pages as a text file with one name a line. ReadManifest loads
 * it, StartManifest begins a run's list, ListInManifest appends names to it and FinishManifest
 * replaces the whole file. The ManifestWriter carries the state between these calls: an `fd` of 0
 * or more is the new file open for appending, while an `fd` of -1 with a `folder` set means the
 * old file already held the right text and is rewritten only when a first new name comes.
 */
#include "output/site/site_manifest.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "output/site/page_names.h"
#include "text/file_writer.h"
#include "text/input_file.h"
#include "text/output_file.h"
#include "text/text_reader.h"

namespace velkor {

namespace {

const std::string& ManifestName() {
  static const std::string name(kManifestName);
  return name;
}

std::string Lines(const NameSet& pages, const NameSet* more = nullptr) {
  std::string text;
  for (const std::string_view name : pages) text.append(name).push_back('\n');
  if (more != nullptr) {
    for (const std::string_view name : *more) text.append(name).push_back('\n');
  }
  return text;
}

// Looks both at the names the run began with and at those appended since, so that no name is
// written twice.
bool Listed(const ManifestWriter& writer, std::string_view name) {
  return (writer.begun != nullptr && writer.begun->Contains(name)) || writer.added.Contains(name);
}

void ReadPageNames(std::FILE* file, SiteManifest& manifest) {
  TextReader reader = MakeTextReader(file);
  std::string piece;
  // A line longer than one piece is no page name; its later pieces are
  // passed over with it, so no tail of it can pass for one.
  bool lineStart = true;
  while (ReadTextPiece(reader, piece)) {
    // A last line without a newline still counts when it is shorter than a full piece.
    const bool lineEnds = piece.back() == '\n' || piece.size() < kTextPieceLength;
    if (piece.back() == '\n') piece.pop_back();
    if (lineStart && lineEnds && IsPageName(piece)) manifest.pages.Insert(piece);
    lineStart = lineEnds;
  }
}

// True when the manifest of `folder` is the run's own file and holds
// exactly `text`.
bool ManifestHolds(int folder, const std::string& text) {
  const int fd = openat(folder, ManifestName().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  // The size is compared first, so a file of another length is not read at all.
  bool same = fstat(fd, &info) == 0 && IsOwnFile(info) &&
              info.st_size == static_cast<off_t>(text.size());
  // One byte more than `text` shows a file that grew after fstat: for a text of 20 bytes the
  // buffer holds 21, and a 21st byte read makes `same` false.
  std::string old(same ? text.size() + 1 : 0, '\0');
  std::size_t done = 0;
  while (same) {
    const ssize_t got = read(fd, old.data() + done, old.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
    same = done <= text.size();
  }
  close(fd);
  return same && done == text.size() && old.compare(0, done, text) == 0;
}

// The manifest written anew with `pages`, kept open for more.
bool WriteManifestAnew(ManifestWriter& writer, int folder, const std::string& shownPath,
                       const std::string& text) {
  OutputFile file;
  if (!CreateOutputFileIn(file, folder, ManifestName(), shownPath)) return false;
  WriteOutput(file, text.data(), text.size());
  // A second descriptor of the new file stays open for the names to come,
  // whatever mode the old manifest had.
  const int kept = fcntl(file.fd, F_DUPFD_CLOEXEC, 0);
  if (kept < 0) return false;
  if (!CommitOutputFile(file)) {
    close(kept);
    return false;
  }
  // The writer changes only once the new file is in place; after a failure it is as before, and a
  // rewrite still pending can be tried again. A `folder` of -1 then says that none is pending.
  if (writer.fd >= 0) close(writer.fd);
  writer.fd = kept;
  writer.folder = -1;
  return true;
}

}  // namespace

// "seite" and "seite/" both give "seite/index.html" for index.html; an empty folder gives the bare
// name.
std::string SitePath(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path.push_back('/');
  path.append(name);
  return path;
}

SiteManifest ReadManifest(int folder) {
  SiteManifest manifest;
  struct stat info {};
  if (fstatat(folder, ManifestName().c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    // Nothing there is the program's to write; anything it cannot look at is not.
    manifest.sysops = errno != ENOENT;
    return manifest;
  }
  if (!S_ISREG(info.st_mode)) {
    manifest.sysops = true;
    return manifest;
  }
  // Without waiting: a FIFO put there meanwhile would hold the run forever.
  const int fd = openat(folder, ManifestName().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  // A manifest that cannot be opened gives an empty list without being called the sysop's; pages
  // already in the folder then match no listed name and count as the sysop's.
  if (fd < 0) return manifest;
  struct stat opened {};
  // The entry may have been exchanged since the first look, so the opened file itself is checked.
  if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    close(fd);
    manifest.sysops = true;
    return manifest;
  }
  // fdopen takes over the descriptor only when it succeeds, so the failing branch closes it.
  FileHandle file(fdopen(fd, "rb"));
  if (!file) {
    close(fd);
    return manifest;
  }
  ReadPageNames(file.get(), manifest);
  manifest.pages.Shrink();
  return manifest;
}

ManifestWriter::~ManifestWriter() {
  if (fd >= 0) close(fd);
}

bool StartManifest(ManifestWriter& writer, int folder, const std::string& shownPath,
                   const NameSet& pages) {
  // The set is kept by address, not copied: it must outlive the calls of ListInManifest that
  // follow.
  writer.begun = &pages;
  writer.added = NameSet();
  const std::string text = Lines(pages);
  // When the file already holds these very lines it is left untouched, and folder and path are
  // remembered for a later rewrite.
  if (ManifestHolds(folder, text)) {
    if (writer.fd >= 0) close(writer.fd);
    writer.fd = -1;
    writer.folder = folder;
    writer.shownPath = shownPath;
    return true;
  }
  return WriteManifestAnew(writer, folder, shownPath, text);
}

bool ListInManifest(ManifestWriter& writer, const std::string& name) {
  if (Listed(writer, name)) return true;
  // The first new name after an unchanged start: the file is written anew with the names so far,
  // which opens `fd` for the append below.
  if (writer.fd < 0 && writer.folder >= 0) {
    if (!WriteManifestAnew(writer, writer.folder, writer.shownPath,
                           Lines(writer.begun != nullptr ? *writer.begun : NameSet(), &writer.added))) {
      return false;
    }
  }
  // Nothing is open and no rewrite is pending, as after FinishManifest.
  if (writer.fd < 0) return false;
  const std::string line = name + "\n";
  std::size_t done = 0;
  while (done < line.size()) {
    // write may take only part of the line: if 4 of the 11 bytes of "neu.2.html" and its newline
    // go out, the next turn sends the other 7.
    const ssize_t written = write(writer.fd, line.data() + done, line.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  // Recorded only after the whole line is out, so a failed name does not pass for listed.
  writer.added.Insert(name);
  return true;
}

// `lines` is the finished text, written as it stands; the names gathered in the writer are not
// added to it.
bool FinishManifest(ManifestWriter& writer, int folder, const std::string& shownPath,
                    std::string_view lines, std::optional<struct stat>* placed) {
  FileWriter manifest;
  bool written = CreateFileWriterIn(manifest, folder, ManifestName(), shownPath);
  if (written) {
    WriteBytes(manifest, lines);
    written = CloseFileWriter(manifest);
    if (placed != nullptr) *placed = manifest.output.placed;
  }
  // Appending ends here even when the new file could not be written; ListInManifest then returns
  // false for a name not yet listed.
  if (writer.fd >= 0) close(writer.fd);
  writer.fd = -1;
  writer.folder = -1;
  return written;
}

}  // namespace velkor
