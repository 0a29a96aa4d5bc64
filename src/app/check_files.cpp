/*
 * Goes through the files and folders that the settings name and reports what would keep a run from
 * reading or writing them. CheckFiles first opens the area file to learn its identity, then looks
 * at the outputs and the site's folder, then asks whether a list is the same file as another one,
 * and last looks at the two texts. The helpers return a reason or report it through Report, and a
 * problem found does not end the checks that follow.
 */
#include "app/check_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "app/list_collisions.h"
#include "text/file_identity.h"
#include "text/input_file.h"
#include "text/utf8.h"

namespace velkor {

namespace {

namespace fs = std::filesystem;

// Lines count from 1, so 0 is free to mean that no line set the key; Report then makes it a
// finding about the configuration as a whole.
std::size_t LineOf(const CheckedConfig& config, std::string_view key) {
  const auto found = config.lastLine.find(key);
  return found == config.lastLine.end() ? 0 : found->second;
}

void Report(Findings& findings, std::size_t line, const std::string& text) {
  if (line == 0) {
    AddConfigFinding(findings, text);
  } else {
    AddLineFinding(findings, line, text);
  }
}

// True when a stream the run reads can be opened; a FIFO is opened without
// waiting for its writer.
bool CanOpenForReading(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  // A folder can be opened for reading too, so the open alone does not prove that there is a text
  // to read.
  const bool usable = fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode);
  close(fd);
  return usable;
}

void CheckText(const CheckedConfig& config, Findings& findings, std::string_view key,
               const std::string& path, const std::string& what) {
  if (path.empty()) return;
  const std::size_t line = LineOf(config, key);
  if (!CanOpenForReading(path)) {
    Report(findings, line, what + " " + path + " ist nicht zu oeffnen und wird ausgelassen");
    return;
  }
  // Only a regular file is read here: a stream would be used up.
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses keep this from being read as the declaration of a function.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (IsUtf8BeyondAscii(text)) {
    Report(findings, line,
           what + " " + path + " ist UTF-8 und erscheint in den Listen (Codepage 437) "
           "verstuemmelt; umwandeln mit: iconv -f UTF-8 -t CP437 " + path);
  }
}

// What keeps an output from being created at `path`, or nothing.
std::optional<std::string> CannotCreate(const std::string& path) {
  struct stat info {};
  const bool exists = stat(path.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) return std::string("ist ein Ordner");
  if (exists && !S_ISREG(info.st_mode)) return std::nullopt;  // a device is written as it is
  fs::path folder = fs::path(path).parent_path();
  // A bare name such as LIST.TXT has an empty parent and lies in the current folder.
  if (folder.empty()) folder = ".";
  struct stat folderInfo {};
  if (stat(folder.c_str(), &folderInfo) != 0 || !S_ISDIR(folderInfo.st_mode)) {
    return "liegt in einem fehlenden Ordner (" + folder.string() + ")";
  }
  // AT_EACCESS asks with the effective user and group, which are the ones that count when a file
  // is opened. For a file that exists its own permission decides, and the folder's only for one
  // still to be created.
  const bool folderWritable = faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0;
  const bool fileWritable =
      exists && faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
  if (exists && !fileWritable) return std::string("darf nicht geschrieben werden");
  if (!exists && !folderWritable) {
    return "kann im Ordner " + folder.string() + " nicht angelegt werden";
  }
  return std::nullopt;
}

void CheckOutput(const CheckedConfig& config, Findings& findings, std::string_view key,
                 const std::string& path, const std::string& what) {
  if (std::optional<std::string> problem = CannotCreate(path)) {
    Report(findings, LineOf(config, key), what + " " + path + " " + *problem);
  }
}

// The site's folder is made with its parents: the nearest one that exists
// must let us in.
void CheckSiteFolder(const CheckedConfig& config, Findings& findings) {
  const std::string& folder = config.settings.siteFolder;
  const std::size_t line = LineOf(config, "HtmlOrdner");
  if (folder.empty()) {
    Report(findings, line, "HtmlOrdner ohne Ordner: die Seiten koennen nicht geschrieben werden");
    return;
  }
  // Made absolute so that the climb can end at the root. With /srv/bbs as the current folder and
  // nothing below it, html/new is looked up as /srv/bbs/html/new, then /srv/bbs/html, then
  // /srv/bbs.
  fs::path existing = fs::absolute(folder).lexically_normal();
  std::error_code error;
  // The root is its own parent, which the last condition catches; the error argument keeps exists
  // from throwing, and a path it cannot look up counts as missing.
  while (!fs::exists(existing, error) && existing.has_parent_path() &&
         existing.parent_path() != existing) {
    existing = existing.parent_path();
  }
  if (!fs::is_directory(existing, error)) {
    Report(findings, line, "der Seitenordner " + folder + " kann nicht angelegt werden: " +
                               existing.string() + " ist kein Ordner");
  } else if (faccessat(AT_FDCWD, existing.c_str(), W_OK, AT_EACCESS) != 0) {
    Report(findings, line, "in den Seitenordner " + folder + " darf nicht geschrieben werden");
  }
}

}  // namespace

void CheckFiles(const std::string& configPath, const CheckedConfig& config, Findings& findings) {
  const Settings& settings = config.settings;
  FileIdentity areaFile;
  if (settings.areaDatPath.empty()) {
    AddConfigFinding(findings, "kein AreaDat: ohne Areadatei bricht der Lauf ab");
  } else if (FileHandle file = OpenRegularFile(settings.areaDatPath)) {
    // Taken from the open descriptor, so the identity is that of the very file opened, even if the
    // path is changed meanwhile.
    areaFile = IdentifyOpenFile(fileno(file.get()));
  } else {
    Report(findings, LineOf(config, "AreaDat"),
           "die Areadatei " + settings.areaDatPath + " ist nicht zu oeffnen");
  }

  if (settings.mainListPath.empty()) {
    AddConfigFinding(findings, "kein Flistname: ohne Fileliste bricht der Lauf ab");
  } else {
    CheckOutput(config, findings, "Flistname", settings.mainListPath, "die Fileliste");
  }
  if (settings.newListEnabled) {
    CheckOutput(config, findings, "NeuFlistname", settings.newListPath,
                "die Liste neuer Dateien");
  }
  if (settings.catalogueEnabled) {
    CheckOutput(config, findings, "JsonListe", settings.cataloguePath, "der Katalog");
  }
  if (settings.siteEnabled) CheckSiteFolder(config, findings);

  if (std::optional<ListCollision> collision =
          FindListCollision(settings, configPath, areaFile)) {
    // Any kind other than the two lists named here is put down to JsonListe, so a new kind of list
    // needs its own case.
    const std::string_view key = collision->list == ListKind::kMainList ? "Flistname"
                                 : collision->list == ListKind::kNewList ? "NeuFlistname"
                                                                         : "JsonListe";
    Report(findings, LineOf(config, key),
           "die Liste " + collision->listPath + " ist dieselbe Datei wie " +
               collision->otherPath + "; der Lauf bricht ab, bevor er etwas schreibt");
  }

  CheckText(config, findings, "Flistheader", settings.headerPath, "der Kopftext");
  CheckText(config, findings, "Flistdowner", settings.footerPath, "der Fusstext");
}

}  // namespace velkor
