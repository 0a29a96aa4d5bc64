#include "app/run.h"

#include <optional>
#include <string>
#include <vector>

#include "app/area_walk.h"
#include "app/check/check.h"
#include "app/command_line.h"
#include "app/list_collisions.h"
#include "app/output_locks.h"
#include "app/read_settings.h"
#include "app/run_console.h"
#include "app/usage.h"
#include "bbsdata/area_record.h"
#include "entries/calendar_date.h"
#include "output/catalogue/catalogue.h"
#include "output/lists/text_lists.h"
#include "output/site/site.h"
#include "text/file_identity.h"
#include "text/input_file.h"
#include "text/version.h"

namespace velkor {

namespace {

void PrintConsoleBanner(std::ostream& console, const std::string& configPath) {
  console << " \xFE Velkor V " << VersionText()
          << " - Filelistgenerator fuer Maximus CBCS 2.0x\n";
  console << " \xFE " << kCreditText << "\n\n";
  console << " \xFE Konfigurationsdatei : " << configPath << "\n\n";
}

void ReportNotCreated(const std::string& path, std::ostream& console) {
  console << "Err: Ich kann die Datei " << path << " nicht erstellen !?!\n";
}

void ReportWriteFailure(const std::string& path, std::ostream& console) {
  console << "Err: Fehler beim Schreiben der Datei " << path << " !?!\n";
}

void ReportSiteProblem(const SiteProblem& problem, std::ostream& console) {
  switch (problem.kind) {
    case SiteProblem::Kind::kNotOurs:
      console << "Err: Die Datei " << problem.path
              << " ist nicht von Velkor; die Seiten werden nicht geschrieben !?!\n";
      break;
    case SiteProblem::Kind::kNotWritten:
      ReportWriteFailure(problem.path, console);
      break;
    case SiteProblem::Kind::kNotRemoved:
      console << "Err: Ich kann die Datei " << problem.path << " nicht loeschen !?!\n";
      break;
  }
}

// The folder an output is written in, when it is written through a
// temporary or staging file there.
void AddFolderOf(const OutputFile& output, std::vector<OutputFolder>& folders) {
  if (output.way != OutputWay::kStream && output.folder >= 0) {
    folders.push_back({output.folder, output.folderPath});
  }
}

// Puts the catalogue in place after the lists, or drops it when an area's
// database turned out to be its file; false then, and when it could not be
// written whole.
bool FinishCatalogue(FileWriter& file, const std::string& path, bool spoiled,
                     std::ostream& console) {
  if (spoiled) {
    DiscardFileWriter(file);
    return false;
  }
  if (CloseFileWriter(file)) return true;
  ReportWriteFailure(path, console);
  return false;
}

// The run itself, on a console whose progress lines may go nowhere.
int ListBoard(const std::string& configPath, const RunConsole& out,
              const RunEnvironment& environment) {
  std::ostream& console = out.problems;
  PrintConsoleBanner(out.progress, configPath);

  const std::optional<Settings> read = ReadSettings(configPath);
  if (!read) {
    console << "Err: Ich kann die Datei " << configPath << " nicht oeffnen !?!\n";
    return 1;
  }
  const Settings& settings = *read;
  const CalendarDate today = TodayForRun(environment.sourceDateEpoch);
  const AgeThresholds thresholds = ComputeAgeThresholds(settings.newDays, today);

  FileHandle areaFile = OpenRegularFile(settings.areaDatPath);
  if (!areaFile) {
    console << settings.areaDatPath << " nicht gefunden! \n";
    return 1;
  }
  const FileIdentity areaFileIdentity = IdentifyOpenFile(fileno(areaFile.get()));
  if (std::optional<ListCollision> collision =
          FindListCollision(settings, configPath, areaFileIdentity)) {
    console << CollisionMessage(collision->listPath, collision->otherPath);
    return 1;
  }
  ListGuard guard = GuardOutputs(settings);
  const std::string staging = StagingFolder(environment);

  // Every output is looked at before anything is created, the new-files list
  // first; a run that stops here leaves every old output as it was. A list
  // is put in place only when it was written whole.
  OutputLocks locks;
  TextWriter newList;
  TextWriter mainList;
  FileWriter catalogueFile;
  const auto prepared = [&](FileWriter& file, const std::string& path) {
    if (PrepareFileWriter(file, path, staging)) return true;
    ReportNotCreated(path, console);
    return false;
  };
  if (settings.newListEnabled && !prepared(newList.file, settings.newListPath)) return 1;
  if (!prepared(mainList.file, settings.mainListPath)) return 1;
  if (settings.catalogueEnabled && !prepared(catalogueFile, settings.cataloguePath)) return 1;

  // The site's folder is made, with its parents, only once the lists could be.
  Site site(settings);
  if (settings.siteEnabled && !site.OpenFolder()) {
    ReportNotCreated(settings.siteFolder, console);
    return 1;
  }

  std::vector<OutputFolder> folders;
  AddFolderOf(newList.file.output, folders);
  AddFolderOf(mainList.file.output, folders);
  AddFolderOf(catalogueFile.output, folders);
  if (settings.siteEnabled) folders.push_back({site.Folder(), settings.siteFolder});
  // Waiting for another run is progress, not a problem.
  LockOutputFolders(folders, out.progress, locks);
  // A site whose index, new-files page or manifest is the sysop's is left
  // alone; the lists and the catalogue are still written.
  const bool siteClaimed = settings.siteEnabled && site.Claim();

  const auto opened = [&](FileWriter& file, const std::string& path) {
    if (OpenFileWriter(file)) return true;
    ReportNotCreated(path, console);
    return false;
  };
  if (settings.newListEnabled && !opened(newList.file, settings.newListPath)) return 1;
  if (!opened(mainList.file, settings.mainListPath)) return 1;
  if (settings.catalogueEnabled && !opened(catalogueFile, settings.cataloguePath)) return 1;

  TextLists lists(settings, mainList, settings.newListEnabled ? &newList : nullptr);
  std::vector<Rendering*> renderings = {&lists};
  std::optional<Catalogue> catalogue;
  if (settings.catalogueEnabled) renderings.push_back(&catalogue.emplace(settings, catalogueFile));

  // The site comes after every other output.
  if (siteClaimed) {
    if (!site.Open()) {
      ReportNotCreated(settings.siteFolder, console);
      return 1;
    }
    renderings.push_back(&site);
  }

  // Only the site and the catalogue make download links.
  const DownloadLinks links = siteClaimed || settings.catalogueEnabled
                                  ? MakeDownloadLinks(settings.weblinks)
                                  : DownloadLinks{};
  const AreaFile walked{areaFile.get(), settings.areaDatPath, CountAreaRecords(areaFile.get())};
  WalkBoard(walked, settings, thresholds, BoardStart{today}, renderings, links, guard, out);
  areaFile.reset();

  if (guard.mainListSpoiled) DiscardTextWriter(mainList);
  if (guard.newListSpoiled) DiscardTextWriter(newList);
  const bool mainWritten = guard.mainListSpoiled || CloseTextWriter(mainList);
  const bool newWritten =
      !settings.newListEnabled || guard.newListSpoiled || CloseTextWriter(newList);
  if (!mainWritten) ReportWriteFailure(settings.mainListPath, console);
  if (!newWritten) ReportWriteFailure(settings.newListPath, console);
  const bool catalogueDone =
      !settings.catalogueEnabled ||
      FinishCatalogue(catalogueFile, settings.cataloguePath, guard.catalogueSpoiled, console);
  for (const SiteProblem& problem : site.Problems()) ReportSiteProblem(problem, console);
  if (!mainWritten || !newWritten || guard.mainListSpoiled || guard.newListSpoiled ||
      !catalogueDone || !site.Problems().empty()) {
    return 1;
  }

  out.progress << "\nThat's all folks!\n";
  return 0;
}

}  // namespace

std::string StagingFolder(const RunEnvironment& environment) {
  const char* folder = environment.temporaryFolder;
  return folder != nullptr && folder[0] != '\0' ? folder : "/tmp";
}

int Run(int argc, const char* const argv[], std::ostream& console,
        const RunEnvironment& environment) {
  const CommandLine line = ParseCommandLine(argc, argv);
  switch (line.action) {
    case CommandLine::Action::kHelp:
      PrintUsage(console);
      return 0;
    case CommandLine::Action::kVersion:
      PrintVersion(console);
      return 0;
    case CommandLine::Action::kCheck:
      return RunCheck(line.configPath, console, environment, line.quiet);
    case CommandLine::Action::kRun:
      break;
  }
  // A stream without a buffer takes every line and shows none.
  std::ostream nowhere(nullptr);
  return ListBoard(line.configPath, RunConsole(console, line.quiet ? nowhere : console),
                   environment);
}

}  // namespace velkor
