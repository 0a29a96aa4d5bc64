#include "app/run.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/address_faults.h"
#include "app/area_walk.h"
#include "app/check/check.h"
#include "app/command_line.h"
#include "app/doubt_text.h"
#include "app/console_transcript.h"
#include "app/list_collisions.h"
#include "app/night_makings.h"
#include "app/night_record.h"
#include "app/output_locks.h"
#include "app/outputs_in_site.h"
#include "app/read_settings.h"
#include "app/run_console.h"
#include "app/settings_refusals.h"
#include "app/usage.h"
#include "app/warm_night.h"
#include "bbsdata/area_record.h"
#include "entries/calendar_date.h"
#include "output/catalogue/catalogue.h"
#include "output/fingerprint/walk_fingerprint.h"
#include "output/lists/text_lists.h"
#include "output/search/search.h"
#include "output/site/site.h"
#include "text/file_identity.h"
#include "text/input_file.h"
#include "text/leftovers.h"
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
// temporary or staging file there; false when it is not.
bool AddFolderOf(const OutputFile& output, std::vector<OutputFolder>& folders) {
  if (output.way == OutputWay::kStream || output.folder < 0) return false;
  folders.push_back({output.folder, output.folderPath});
  return true;
}

// "Err: Die Datei X wird nicht geschrieben: der Link X gehoert ... !?!"
void ReportDoubted(const std::string& path, const DoubtedEntry& doubted, std::ostream& console) {
  console << "Err: Die Datei " << path << " wird nicht geschrieben: " << DoubtText(doubted)
          << " !?!\n";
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
  const std::vector<SettingRefusal> refusals = FindSettingRefusals(settings);
  for (const SettingRefusal& refusal : refusals) {
    std::string text = SettingRefusalText(refusal);
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    console << "Err: " << text << " !?!\n";
  }
  if (!refusals.empty()) return 1;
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
  struct Output {
    FileWriter& file;
    const std::string& path;
    bool enabled;
    bool dropped = false;  // refused or its folder not ours to write: left alone
  };
  Output outputs[] = {{newList.file, settings.newListPath, settings.newListEnabled},
                      {mainList.file, settings.mainListPath, true},
                      {catalogueFile, settings.cataloguePath, settings.catalogueEnabled}};
  Output& newOutput = outputs[0];
  Output& mainOutput = outputs[1];
  Output& catalogueOutput = outputs[2];
  for (Output& output : outputs) {
    if (!output.enabled || PrepareFileWriter(output.file, output.path, staging)) continue;
    // What someone else may have turned elsewhere is left alone; the other
    // outputs are still written.
    if (IsDoubtRefusal(output.file.output.refusal)) {
      ReportDoubted(output.path, output.file.output.doubted, console);
      output.dropped = true;
      continue;
    }
    ReportNotCreated(output.path, console);
    return 1;
  }

  // The site's folder is made, with its parents, only once the lists could be.
  Site site(settings);
  bool siteDropped = false;
  if (settings.siteEnabled) {
    switch (site.OpenFolder()) {
      case SiteFolderOpening::kOpen: break;
      case SiteFolderOpening::kFailed:
        ReportNotCreated(settings.siteFolder, console);
        return 1;
      case SiteFolderOpening::kDoubted:
        ReportDoubted(settings.siteFolder, site.DoubtedLink(), console);
        siteDropped = true;
        break;
    }
  }

  std::vector<OutputFolder> folders;
  std::vector<Output*> folderOutputs;  // by folder; none for the site's
  for (Output& output : outputs) {
    if (!output.enabled || output.dropped) continue;
    if (AddFolderOf(output.file.output, folders)) folderOutputs.push_back(&output);
  }
  if (settings.siteEnabled && !siteDropped) folders.push_back({site.Folder(), settings.siteFolder});
  const std::vector<bool> writable =
      LockOutputFolders(folders, LockWaitOf(settings.waitMinutes), out, locks);
  for (std::size_t i = 0; i < folderOutputs.size(); ++i) {
    if (!writable[i]) folderOutputs[i]->dropped = true;
  }
  if (settings.siteEnabled && !siteDropped && !writable.back()) siteDropped = true;
  // A site whose index, new-files page or manifest is the sysop's is left
  // alone; the lists and the catalogue are still written.
  const bool siteClaimed = settings.siteEnabled && !siteDropped && site.Claim();

  // Only the site and the catalogue make download links.
  const bool catalogueWritten = settings.catalogueEnabled && !catalogueOutput.dropped;
  const DownloadLinks links =
      siteClaimed || catalogueWritten ? MakeDownloadLinks(settings.weblinks) : DownloadLinks{};
  const AreaFile walked{areaFile.get(), settings.areaDatPath, CountAreaRecords(areaFile.get())};
  // The site names the pages of each area; the walk gives every rendering
  // the address of each file's row on them.
  ClaimAreaPages claimPages;
  if (siteClaimed) {
    claimPages = [&site](const AreaRecord& area, std::uint64_t recordCount) {
      return site.ClaimAreaBase(area, recordCount);
    };
  }

  // A night on which nothing changed since the last run that ended well
  // leaves every output as it is, unwritten (the night's record in the
  // site's folder says so): the board is walked once for its fingerprint
  // alone, and the console shows what a run shows.
  const bool anyDropped = siteDropped || std::any_of(std::begin(outputs), std::end(outputs),
                                                     [](const Output& o) { return o.dropped; });
  std::optional<DigestValue> makings;
  if (siteClaimed && !anyDropped) makings = DigestNightMakings(configPath, settings, today);
  if (makings) {
    const auto outputFile = [](const Output& output) {
      return output.enabled ? &output.file.output : nullptr;
    };
    const RunOutputs recorded{outputFile(mainOutput), outputFile(newOutput), outputFile(catalogueOutput)};
    ConsoleTranscript transcript;
    const LookingWalk look = [&](Rendering& fingerprint, const std::function<bool()>& stop,
                                 const RunConsole& shown) {
      WalkBoard(walked, settings, thresholds, BoardStart{today}, {&fingerprint}, links, guard, shown,
                claimPages, stop);
    };
    const bool unchanged = NothingToWrite(site.Folder(), *makings, recorded, look, transcript);
    site.ForgetPageBases();
    if (unchanged) {
      // What a killed run left beside the lists goes all the same.
      for (const Output& output : outputs) {
        if (output.enabled) RemoveLeftovers(output.file.output.folder, output.file.output.name);
      }
      ReportAddressFaults(settings, siteClaimed, siteClaimed || catalogueWritten, console);
      transcript.ShowOn(out);
      out.progress << "\nThat's all folks!\n";
      return 0;
    }
  }

  for (Output& output : outputs) {
    if (!output.enabled) continue;
    if (output.dropped) {
      DropFileWriter(output.file);
    } else if (!OpenFileWriter(output.file)) {
      ReportNotCreated(output.path, console);
      return 1;
    }
  }
  ReportAddressFaults(settings, siteClaimed, siteClaimed || catalogueWritten, console);

  TextLists lists(settings, mainList, settings.newListEnabled ? &newList : nullptr);
  std::vector<Rendering*> renderings = {&lists};
  std::optional<Catalogue> catalogue;
  if (catalogueWritten) {
    renderings.push_back(&catalogue.emplace(settings, catalogueFile));
  }

  // The site comes after every other output; the search writes into the
  // site's folder and ends before the site, which then lists its files.
  std::optional<Search> search;
  if (siteClaimed) {
    if (!site.Open()) {
      ReportNotCreated(settings.siteFolder, console);
      return 1;
    }
    if (settings.siteSearch) renderings.push_back(&search.emplace(site, kSearchBatchBudget));
    renderings.push_back(&site);
    // The index links the other outputs that lie in the site's folder,
    // with their size once the walk has ended; one that is dropped or
    // spoiled by then is not linked.
    std::vector<LinkedOutput> linked;
    const auto link = [&](const Output& output, std::string label, const bool& spoiled) {
      if (!output.enabled || output.dropped || output.file.output.way == OutputWay::kStream) return;
      std::optional<std::string> address = AddressInSite(settings.siteFolder, output.path);
      if (!address) return;
      const FileWriter* file = &output.file;
      const bool* isSpoiled = &spoiled;
      linked.push_back({std::move(*address), std::move(label),
                        [file, isSpoiled]() -> std::optional<std::uint64_t> {
                          if (*isSpoiled || WriteFailed(*file)) return std::nullopt;
                          return BytesGiven(*file);
                        }});
    };
    link(mainOutput, "Die Dateiliste als Text", guard.mainListSpoiled);
    link(newOutput, "Die neuen Dateien als Text", guard.newListSpoiled);
    if (catalogue) link(catalogueOutput, "Der Katalog (JSON)", guard.catalogueSpoiled);
    site.LinkOutputs(std::move(linked));
  }

  // The night's record is written beside the site's pages as they go.
  NightRecordWriter record;
  WalkFingerprint fingerprint;
  const bool recording =
      makings && record.Start(site.Folder(), SitePath(settings.siteFolder, kNightRecordName));
  if (recording) {
    renderings.push_back(&fingerprint);
    site.TellPlacedFiles(&record);
  }
  WalkBoard(walked, settings, thresholds, BoardStart{today}, renderings, links, guard, out,
            claimPages);
  areaFile.reset();

  if (guard.mainListSpoiled) DiscardTextWriter(mainList);
  if (guard.newListSpoiled) DiscardTextWriter(newList);
  const bool mainWritten =
      mainOutput.dropped || guard.mainListSpoiled || CloseTextWriter(mainList);
  const bool newWritten = !settings.newListEnabled || newOutput.dropped ||
                          guard.newListSpoiled || CloseTextWriter(newList);
  if (!mainWritten) ReportWriteFailure(settings.mainListPath, console);
  if (!newWritten) ReportWriteFailure(settings.newListPath, console);
  const bool catalogueDone =
      !settings.catalogueEnabled || catalogueOutput.dropped ||
      FinishCatalogue(catalogueFile, settings.cataloguePath, guard.catalogueSpoiled, console);
  if (search && !search->Written()) {
    ReportWriteFailure(SitePath(settings.siteFolder, "suche.json"), console);
  }
  for (const SiteProblem& problem : site.Problems()) ReportSiteProblem(problem, console);
  const bool wellEnded = mainWritten && newWritten && !guard.mainListSpoiled && !guard.newListSpoiled &&
                         catalogueDone && site.Problems().empty() && !anyDropped &&
                         (!search || search->Written());
  // A record of every output as it is now, or none that could speak for them.
  bool recorded = false;
  if (recording && wellEnded) {
    recorded = true;
    const std::pair<char, const Output*> kinds[] = {
        {'L', &mainOutput}, {'N', &newOutput}, {'K', &catalogueOutput}};
    for (const auto& [kind, output] : kinds) {
      if (!output->enabled) continue;
      if (!output->file.output.placed) {
        recorded = false;
        break;
      }
      record.Output(kind, *output->file.output.placed);
    }
    recorded = recorded && record.Finish(*makings, fingerprint.Value(), fingerprint.AreaDigests());
  }
  if (!recorded) {
    record.Discard();
    if (siteClaimed) RemoveNightRecord(site.Folder());
  }
  if (!wellEnded) return 1;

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
    case CommandLine::Action::kUsageError:
      PrintUsageError(console, line.unknownOption, line.meantOption);
      return 1;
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
