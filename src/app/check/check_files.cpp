/*
 * Checks the files named in the configuration: the area file, up to three outputs and the two
 * texts around the list. CheckFiles first identifies the area file, then lets CheckOutput put each
 * output that is switched on through the run's own preparation, and afterwards looks for outputs
 * that coincide with other files. An output that passes still has the lock file in its folder
 * examined, with one set of seen folders shared between the outputs. The text functions supply the
 * German wording that follows the name of an output or folder.
 */
#include "app/check/check_files.h"

#include <sys/stat.h>

#include <set>
#include <utility>

#include "app/check/check_drives.h"
#include "app/check/check_texts.h"
#include "app/check/check_wording.h"
#include "app/doubt_text.h"
#include "app/list_collisions.h"
#include "app/output_locks.h"
#include "text/file_identity.h"
#include "text/folder_access.h"
#include "text/folder_lock.h"
#include "text/input_file.h"

namespace velkor {

namespace {

// The staging folder as the sysop set it, or the default.
std::string StagingFolderText(const std::string& folder) {
  return folder + (folder == "/tmp" ? "" : " (TMPDIR)");
}

// An output line without a path switches the output on, and the run then
// cannot create it.
std::string NoPathText(ListKind list) {
  // There is no default, so a compiler that warns about unhandled enumerators points here when
  // ListKind grows.
  switch (list) {
    case ListKind::kMainList: return "Flistname ohne Pfad: ohne Fileliste bricht der Lauf ab";
    case ListKind::kNewList:
      return "NeuFlistname ohne Pfad: die Zeile schaltet die Liste neuer Dateien ein, die dann "
             "nicht geschrieben werden kann, und der Lauf bricht ab; zum Abschalten die Zeile "
             "weglassen";
    case ListKind::kCatalogue:
      return "JsonListe ohne Pfad: die Zeile schaltet den Katalog ein, der dann nicht "
             "geschrieben werden kann, und der Lauf bricht ab; zum Abschalten die Zeile weglassen";
  }
  return "";
}

// The folders whose lock files were looked at, by device and inode.
using SeenFolders = std::set<std::pair<dev_t, ino_t>>;

// A lock file in the output's folder that is not the run's own: nothing is
// written there. Each folder is named once.
void CheckLockFile(const OutputFile& output, std::size_t line, SeenFolders& seen,
                   Findings& findings) {
  struct stat folder {};
  // The order matters: fstat needs an open folder and fills the device and inode that insert
  // records. Because these identify the folder and not its spelling, two paths that reach one
  // folder through a link count once.
  if (output.way == OutputWay::kStream || output.folder < 0 || fstat(output.folder, &folder) != 0 ||
      !seen.insert({folder.st_dev, folder.st_ino}).second) {
    return;
  }
  struct stat found {};
  // ExamineLockFile also fills `found`, from which the text of the finding is made.
  if (ExamineLockFile(output.folder, found) != LockFileState::kForeign) return;
  AddFinding(findings, Level::kRunFails, line, ForeignLockFinding(output.folderPath, found));
}

// Reports at most one reason why the output cannot be created. The lock file is looked at only
// when the preparation succeeds, since it needs the folder that the preparation opened.
void CheckOutput(const CheckedConfig& config, Findings& findings, ListKind list,
                 const std::string& path, const std::string& stagingFolder, SeenFolders& seen) {
  const std::size_t line = LineOf(config, OutputKey(list));
  // The text names Flistname whatever `list` is. That holds because CheckFiles asks about the
  // other two lists only when they are switched on. An empty path that does have a line goes on to
  // NoPathText.
  if (path.empty() && line == 0) {
    AddFinding(findings, Level::kRunFails, 0, "kein Flistname: ohne Fileliste bricht der Lauf ab");
    return;
  }
  // The run's own look at the output, which makes nothing.
  OutputFile output;
  if (PrepareOutputFile(output, path, stagingFolder)) {
    CheckLockFile(output, line, seen, findings);
    return;
  }
  // Kept apart from the other refusals because its consequence differs: the run still writes the
  // remaining outputs and returns 1.
  if (IsDoubtRefusal(output.refusal)) {
    AddFinding(findings, Level::kRunFails, line,
               std::string(OutputWhat(list)) + " " + path + " " + OutputRefusalText(output) +
                   "; die anderen Ausgaben schreibt der Lauf und endet mit Rueckgabewert 1");
    return;
  }
  if (path.empty()) {
    AddFinding(findings, Level::kRunFails, line, NoPathText(list));
    return;
  }
  std::string text(OutputWhat(list));
  text += " " + path;
  // Names the target only where it differs from the configured path, so that a refusal caused by
  // the far end of a link can be understood.
  if (!output.targetPath.empty() && output.targetPath != path) {
    text += " (ein Link auf " + output.targetPath + ")";
  }
  AddFinding(findings, Level::kRunFails, line, text + " " + OutputRefusalText(output));
}

void CheckCollisions(const std::string& configPath, const CheckedConfig& config,
                     const FileIdentity& areaFile, Findings& findings) {
  // Compares by the identity of the area file as well as by the settings. If the area file could
  // not be opened, `areaFile` is still in its default state here.
  for (const ListCollision& collision :
       FindListCollisions(config.settings, configPath, areaFile)) {
    AddFinding(findings, Level::kRunFails, LineOf(config, OutputKey(collision.list)),
               std::string(OutputWhat(collision.list)) + " " + collision.listPath +
                   " ist dieselbe Datei wie " + OtherWhat(collision.other, collision.otherPath) +
                   "; der Lauf bricht ab, bevor er etwas schreibt");
  }
}

}  // namespace

// Returns the end of a sentence whose beginning, the kind and path of the output, the caller has
// already written. The folder and doubt texts come from fields of `output`, so it has to be the
// object the preparation refused.
std::string OutputRefusalText(const OutputFile& output) {
  switch (output.refusal) {
    case OutputRefusal::kNone: return "";
    case OutputRefusal::kNoPath: return "nennt keine Datei";
    case OutputRefusal::kLinkLoop: return "ist ein Link, dessen Kette nicht endet";
    case OutputRefusal::kFolder: return "ist ein Ordner";
    case OutputRefusal::kNotWritable: return "darf nicht geschrieben werden";
    case OutputRefusal::kFolderMissing:
      return "liegt in einem fehlenden Ordner (" + output.folderPath + ")";
    case OutputRefusal::kFolderTakesNoFile:
      return "kann im Ordner " + output.folderPath + " nicht angelegt werden" +
             FolderStateReason(output.folderState);
    // Both kinds of doubt share one text; DoubtText tells from `doubted` what the doubt is.
    case OutputRefusal::kDoubtedLink:
    case OutputRefusal::kDoubtedFile:
      return "wird nicht geschrieben: " + DoubtText(output.doubted);
    case OutputRefusal::kNoStagingRoom:
      return "muss an Ort und Stelle geschrieben werden, weil der Ordner " + output.folderPath +
             " keine neue Datei aufnimmt, und dafuer nimmt auch der Ordner fuer "
             "Zwischendateien " + StagingFolderText(output.stagingFolderPath) +
             " keine Datei auf";
  }
  return "";
}

std::string ForeignLockFinding(const std::string& folder, const struct stat& found) {
  return "die Sperrdatei " + LockPath(folder) + " " + ForeignLockText(found) + ": in " + folder +
         " schreibt der Lauf nichts und endet mit Rueckgabewert 1";
}

std::string FolderStateReason(FolderState state) {
  switch (state) {
    case FolderState::kReadOnly: return ": das Dateisystem ist schreibgeschuetzt";
    case FolderState::kPseudo: return ": ein Dateisystem des Kernels nimmt keine Dateien auf";
    // Other states add nothing, so the sentence ends after the folder.
    default: return "";
  }
}

void CheckFiles(const std::string& configPath, const CheckedConfig& config,
                const std::string& stagingFolder, Findings& findings) {
  const Settings& settings = config.settings;
  const std::size_t areaDatLine = LineOf(config, "AreaDat");
  FileIdentity areaFile;
  if (settings.areaDatPath.empty()) {
    AddFinding(findings, Level::kRunFails, areaDatLine,
               areaDatLine == 0 ? "kein AreaDat: ohne Areadatei bricht der Lauf ab"
                                : "AreaDat ohne Pfad: ohne Areadatei bricht der Lauf ab");
  } else if (FileHandle file = OpenRegularFile(settings.areaDatPath)) {
    // The identity is taken from the open file, not from the path a second time. The handle closes
    // at the end of this if chain, and only the identity is used later.
    areaFile = IdentifyOpenFile(fileno(file.get()));
  } else {
    AddFinding(findings, Level::kRunFails, areaDatLine,
               "die Areadatei " + settings.areaDatPath + " ist nicht zu oeffnen" +
                   LookedForIn(settings.areaDatPath));
  }

  // Shared by the calls below, so a foreign lock file in a common folder is reported once, at the
  // line of the first output that reaches it. The main list goes first.
  SeenFolders seen;
  CheckOutput(config, findings, ListKind::kMainList, settings.mainListPath, stagingFolder, seen);
  // The switch is asked, not the path: a NeuFlistname line without a path turns the list on, and
  // that is the case NoPathText explains.
  if (settings.newListEnabled) {
    CheckOutput(config, findings, ListKind::kNewList, settings.newListPath, stagingFolder, seen);
  }
  if (settings.catalogueEnabled) {
    CheckOutput(config, findings, ListKind::kCatalogue, settings.cataloguePath, stagingFolder,
                seen);
  }
  // Runs even if outputs were refused above, so one output can bring both kinds of finding.
  CheckCollisions(configPath, config, areaFile, findings);

  CheckText(config, findings, "Flistheader", settings.headerPath, "der Kopftext");
  CheckText(config, findings, "Flistdowner", settings.footerPath, "der Fusstext");
}

}  // namespace velkor
