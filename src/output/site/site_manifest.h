#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

#include "text/name_set.h"

namespace velkor {

// The list of the pages the program wrote, kept in the site's folder: the
// pages it names are the program's, and every other file of the folder is
// the sysop's.
inline constexpr std::string_view kManifestName = ".velkor-seiten";

// The night's record, the other file of the program's own there besides its
// pages: what the last run that ended well made its outputs of, and what
// they were once in place (see the run's night record).
inline constexpr std::string_view kNightRecordName = ".velkor-nacht";

// `name` in `folder`, as messages show it.
std::string SitePath(const std::string& folder, std::string_view name);

// The manifest as a run finds it in the open folder `folder`.
struct SiteManifest {
  // Something else than a regular file stands at its name (a link, a
  // folder, a FIFO): it is the sysop's, and the site is not written.
  bool sysops = false;
  // The page names it lists, one a line, each once in the order listed. A
  // line that is not a name this program could have written as a page is
  // ignored, and so is the whole manifest when it cannot be read.
  NameSet pages;
};

// Reads the manifest of `folder`, never through a link and never from
// anything but a regular file.
SiteManifest ReadManifest(int folder);

// The manifest while the site is written: a page's name is in it before the
// page is put in place, so that a run killed halfway leaves no page of ours
// that the next run would take for the sysop's.
struct ManifestWriter {
  int fd = -1;
  // The names it lists: those it began with (the caller's, kept alive until
  // FinishManifest) and those added since.
  const NameSet* begun = nullptr;
  NameSet added;
  // An old manifest that already listed the pages stays until a name is
  // added: then it is written anew here.
  int folder = -1;
  std::string shownPath;

  ManifestWriter() = default;
  ManifestWriter(const ManifestWriter&) = delete;
  ManifestWriter& operator=(const ManifestWriter&) = delete;
  ~ManifestWriter();
};

// Writes the manifest anew with `pages` (replacing the old one whole) and
// keeps it open for ListInManifest; false when it could not be written.
// The run's own manifest that holds exactly these lines already stays as
// it is, its time too, until ListInManifest adds a name; `folder` must stay
// open and `pages` alive until FinishManifest.
bool StartManifest(ManifestWriter& writer, int folder, const std::string& shownPath,
                   const NameSet& pages);

// Adds `name` unless it is listed already; false when it could not be added.
bool ListInManifest(ManifestWriter& writer, const std::string& name);

// Replaces the manifest whole with exactly `lines`, the pages there are
// after the run, each with its '\n'; false when it could not be written.
// `placed` gets what stands at the manifest's name after (OutputFile::placed).
bool FinishManifest(ManifestWriter& writer, int folder, const std::string& shownPath,
                    std::string_view lines, std::optional<struct stat>* placed = nullptr);

}  // namespace velkor
