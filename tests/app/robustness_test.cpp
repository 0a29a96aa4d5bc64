// Damaged boards, hostile files and faults. Whatever a board or the disk
// does, a run ends with a message that names the file, the right exit
// status, and lists that hold only what the files gave. Most cases run the
// built program in a folder of their own; the damaged file databases run
// in-process. Boards are written as raw bytes, damage included.

#include <gtest/gtest.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/run.h"
#include "support/test_support.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::RunProgram;
using testing::TempDir;
using testing::VelkorBinary;
using testing::WriteFile;

constexpr char kEpoch[] = "834796800";  // 15 June 1996: every file below is old
constexpr char kAllDone[] = "\nThat's all folks!\n";

std::string Banner(const std::string& configPath) {
  return " \xFE Velkor V 1.03 - Filelistgenerator fuer Maximus CBCS 2.0x\n"
         " \xFE Freeware (C) 2026 - die Velkor-Autoren\n\n"
         " \xFE Konfigurationsdatei : " + configPath + "\n\n";
}

// ---- Board bytes -------------------------------------------------------

std::string AreaRecordBytes(std::string_view name, std::string_view downloadPath,
                            std::string_view listPath, std::string_view description) {
  std::string record(1120, '\0');
  const auto put = [&record](std::size_t offset, std::size_t span, std::string_view text) {
    text = text.substr(0, span);
    record.replace(offset, text.size(), text);
  };
  put(8, 390, name);
  put(398, 240, downloadPath);
  put(638, 80, listPath);
  put(718, 402, description);
  return record;
}

std::string Le16(std::uint16_t value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string Le32(std::uint32_t value) { return Le16(value & 0xFFFF) + Le16(value >> 16); }

// Dated 1 February 1990.
std::string FileRecordBytes(std::string_view name, std::uint32_t size) {
  std::string record(64, '\0');
  record.replace(0, name.size(), name);
  const std::uint32_t stamp = (1990u - 1980u) << 25 | 2u << 21 | 1u << 16;
  record.replace(28, 4, Le32(stamp));
  record.replace(34, 4, Le32(size));
  return record;
}

// One FILES.DMP entry: the length, then the bytes as they stand.
std::string DmpEntry(std::string_view bytes) {
  return Le16(static_cast<std::uint16_t>(bytes.size())) + std::string(bytes);
}

constexpr std::string_view kPreamble("\x00\x00\x00", 3);

// The main list's line of an old file (dated 01.02.90): name, size, date,
// a blank for the marker, a blank, the text.
std::string OldEntryLine(const std::string& name, std::uint32_t size, std::string_view text) {
  std::string sizeText = std::to_string(size);
  std::string line = name + std::string(name.size() < 12 ? 12 - name.size() : 0, ' ') + " ";
  line += std::string(sizeText.size() < 8 ? 8 - sizeText.size() : 0, ' ') + sizeText;
  line += " 01.02.90  ";
  line += text;
  return line + "\r\n";
}

// The lines of a description without blanks: 46 characters each, the last
// one shorter than 47, eleven at most.
std::vector<std::string> PiecesWithoutBlanks(std::string_view text) {
  std::vector<std::string> pieces;
  while (pieces.size() < 11) {
    if (text.size() < 47) {
      pieces.emplace_back(text);
      break;
    }
    pieces.emplace_back(text.substr(0, 46));
    text.remove_prefix(46);
  }
  return pieces;
}

std::string TotalLine(std::uint64_t bytes, std::uint64_t files) {
  return "\r\n\r\n( *** Gesamt : " + std::to_string(bytes) + " Bytes in " + std::to_string(files) +
         " Dateien *** )\r\n";
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// A board of two areas in `root`, with relative paths: UPLOAD in UP/ with
// two files, ZWEI in Z2/ with one; header and footer; both lists; one rate.
void WriteSampleBoard(const fs::path& root) {
  WriteFile(root / "V.CFG",
            "AreaDat AREA.DAT\nFlistname L.TXT\nNeuFlistname N.TXT\nNeuTage 14\n"
            "Flistheader KOPF.TXT\nFlistdowner FUSS.TXT\nXfer 2400\n");
  WriteFile(root / "AREA.DAT", AreaRecordBytes("UPLOAD", "UP/", "", "Uploads") +
                                   AreaRecordBytes("ZWEI", "Z2/", "", "Zweite"));
  WriteFile(root / "UP/FILES.DAT", FileRecordBytes("A.ZIP", 100) + FileRecordBytes("B.ZIP", 200));
  WriteFile(root / "UP/FILES.DMP",
            std::string(kPreamble) + DmpEntry(std::string("Erste Datei\0", 12)) +
                DmpEntry(std::string("Zweite Datei\0", 13)));
  WriteFile(root / "Z2/FILES.DAT", FileRecordBytes("C.ZIP", 300));
  WriteFile(root / "Z2/FILES.DMP", std::string(kPreamble) + DmpEntry(std::string("Dritte\0", 7)));
  WriteFile(root / "KOPF.TXT", "Kopfzeile\n");
  WriteFile(root / "FUSS.TXT", "Fusszeile\n");
}

std::string ReadIfThere(const fs::path& path) {
  return fs::is_regular_file(path) ? ReadFile(path) : std::string("<none>");
}

// ---- In-process runs ---------------------------------------------------

struct InProcess {
  int status = -1;
  std::string console;
};

InProcess RunHere(const std::string& configPath) {
  std::ostringstream console;
  const char* argv[] = {"velkor", configPath.c_str(), nullptr};
  InProcess result;
  result.status = Run(2, argv, console, RunEnvironment{kEpoch});
  result.console = console.str();
  return result;
}

// One area UPLOAD whose database lives in `root`/UP/, with absolute paths.
std::string WriteOneAreaBoard(const fs::path& root, const std::string& dat, const std::string& dmp) {
  const std::string configPath = (root / "V.CFG").string();
  WriteFile(root / "V.CFG", "AreaDat " + (root / "AREA.DAT").string() + "\nFlistname " +
                                (root / "L.TXT").string() + "\n");
  WriteFile(root / "AREA.DAT", AreaRecordBytes("UPLOAD", (root / "UP").string() + "/", "", "Uploads"));
  WriteFile(root / "UP/FILES.DAT", dat);
  WriteFile(root / "UP/FILES.DMP", dmp);
  return configPath;
}

// ---- Runs of the built program with their peak memory -------------------

struct ChildRun {
  int status = -1;
  std::string output;
  long peakKilobytes = -1;
};

long PeakKilobytesOf(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

struct Limits {
  bool measurePeak = false;
  std::uintmax_t largestFile = 0;  // bytes one file may reach; 0 for no limit
  rlim_t cpuSeconds = 0;           // a stop for a run that would never end; 0 for none
};

// Runs the program. Measuring, it runs traced, and its peak resident memory
// is read while it is held at its exit (the rusage of a forked child would
// also count the pages of the test process it was forked from). With a file
// limit, a write past it fails as on a full disk; with a CPU limit, a run
// that would not end is stopped, and its status is -1.
ChildRun RunChild(const fs::path& directory, const std::vector<std::string>& arguments,
                     Limits limits = {true, 0, 0}) {
  ChildRun result;
  TempDir capture;
  const fs::path outPath = capture.path / "stdout";
  const std::string program = VelkorBinary();
  const pid_t child = fork();
  if (child < 0) {
    ADD_FAILURE() << "fork failed";
    return result;
  }
  if (child == 0) {
    if (chdir(directory.c_str()) != 0) _exit(127);
    if (!freopen(outPath.c_str(), "wb", stdout)) _exit(127);
    setenv("SOURCE_DATE_EPOCH", kEpoch, 1);
    if (limits.largestFile != 0) {
      std::signal(SIGXFSZ, SIG_IGN);
      const struct rlimit largest = {limits.largestFile, limits.largestFile};
      if (setrlimit(RLIMIT_FSIZE, &largest) != 0) _exit(126);
    }
    if (limits.cpuSeconds != 0) {
      const struct rlimit cpu = {limits.cpuSeconds, limits.cpuSeconds};
      if (setrlimit(RLIMIT_CPU, &cpu) != 0) _exit(126);
    }
    if (limits.measurePeak) {
      // The leak check of a sanitized build cannot run under a tracer.
      const char* asanOptions = std::getenv("ASAN_OPTIONS");
      const std::string options =
          std::string(asanOptions != nullptr ? asanOptions : "") + ":detect_leaks=0";
      setenv("ASAN_OPTIONS", options.c_str(), 1);
      // Where tracing is not allowed the run goes on untraced, without a peak.
      ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);  // traced, it is held right after the exec
  if (limits.measurePeak && WIFSTOPPED(status)) {
    ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
    ptrace(PTRACE_CONT, child, nullptr, nullptr);
    while (waitpid(child, &status, 0) == child && WIFSTOPPED(status)) {
      int signal = 0;
      if (status >> 8 == (SIGTRAP | PTRACE_EVENT_EXIT << 8)) {
        result.peakKilobytes = PeakKilobytesOf(child);
      } else {
        signal = WSTOPSIG(status);
      }
      ptrace(PTRACE_CONT, child, nullptr, signal);
    }
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.output = ReadFile(outPath);
  return result;
}

// =========================================================================

TEST(Robustness, FolderWhereAFileIsExpectedCountsAsMissing) {
  struct Case {
    std::string path;  // made a folder, or removed
    std::string console;
    int status;
  };
  const std::vector<Case> cases = {
      {"V.CFG", Banner("V.CFG") + "Err: Ich kann die Datei V.CFG nicht oeffnen !?!\n", 1},
      {"AREA.DAT", Banner("V.CFG") + "AREA.DAT nicht gefunden! \n", 1},
      {"UP/FILES.DAT",
       Banner("V.CFG") + "UP/FILES.DAT nicht gefunden! \nBearbeite ... Zweite\n" + kAllDone, 0},
      {"UP/FILES.DMP",
       Banner("V.CFG") + "UP/FILES.DMP nicht gefunden! \nBearbeite ... Zweite\n" + kAllDone, 0},
      {"KOPF.TXT", Banner("V.CFG") + "Bearbeite ... Uploads\nBearbeite ... Zweite\n" + kAllDone, 0},
      {"FUSS.TXT", Banner("V.CFG") + "Bearbeite ... Uploads\nBearbeite ... Zweite\n" + kAllDone, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    TempDir missing;
    WriteSampleBoard(missing.path);
    fs::remove(missing.path / c.path);
    const testing::ProcessResult withoutFile =
        RunProgram(VelkorBinary(), missing.path, {"V.CFG"}, kEpoch);

    TempDir folder;
    WriteSampleBoard(folder.path);
    fs::remove(folder.path / c.path);
    fs::create_directory(folder.path / c.path);
    fs::create_directory(folder.path / c.path / "inside");
    const testing::ProcessResult withFolder =
        RunProgram(VelkorBinary(), folder.path, {"V.CFG"}, kEpoch);

    EXPECT_EQ(withFolder.output, c.console);
    EXPECT_EQ(withFolder.status, c.status);
    EXPECT_EQ(withFolder.errors, "");
    EXPECT_EQ(withoutFile.output, withFolder.output);
    EXPECT_EQ(withoutFile.status, withFolder.status);
    EXPECT_EQ(ReadIfThere(missing.path / "L.TXT"), ReadIfThere(folder.path / "L.TXT"));
    EXPECT_EQ(ReadIfThere(missing.path / "N.TXT"), ReadIfThere(folder.path / "N.TXT"));
  }
}

TEST(Robustness, ListThatCannotBeCreated) {
  struct Case {
    std::string mainList;
    std::string newList;
    std::string message;
  };
  // The old new-files list stays, also when it was created before the main
  // list failed.
  const std::vector<Case> cases = {
      {"SUB", "N.TXT", "Err: Ich kann die Datei SUB nicht erstellen !?!\n"},
      {"FEHLT/L.TXT", "N.TXT", "Err: Ich kann die Datei FEHLT/L.TXT nicht erstellen !?!\n"},
      {"L.TXT", "SUB", "Err: Ich kann die Datei SUB nicht erstellen !?!\n"},
      {"L.TXT", "FEHLT/N.TXT", "Err: Ich kann die Datei FEHLT/N.TXT nicht erstellen !?!\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mainList + " " + c.newList);
    TempDir dir;
    WriteSampleBoard(dir.path);
    fs::create_directory(dir.path / "SUB");
    WriteFile(dir.path / "N.TXT", "alte Liste");
    WriteFile(dir.path / "V.CFG", "AreaDat AREA.DAT\nFlistname " + c.mainList +
                                      "\nNeuFlistname " + c.newList + "\n");
    const testing::ProcessResult run = RunProgram(VelkorBinary(), dir.path, {"V.CFG"}, kEpoch);
    EXPECT_EQ(run.output, Banner("V.CFG") + c.message);
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(fs::exists(dir.path / "L.TXT"));
    EXPECT_EQ(ReadFile(dir.path / "N.TXT"), "alte Liste");
    EXPECT_TRUE(fs::is_directory(dir.path / "SUB"));
  }
}

TEST(Robustness, ListOnAFullDisk) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  struct Case {
    std::string mainList;
    std::string newList;
    std::string messages;
  };
  const std::string full = "Err: Fehler beim Schreiben der Datei /dev/full !?!\n";
  const std::vector<Case> cases = {
      {"/dev/full", "N.TXT", full},
      {"L.TXT", "/dev/full", full},
      {"/dev/full", "/dev/full", full + full},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mainList + " " + c.newList);
    TempDir dir;
    WriteSampleBoard(dir.path);
    WriteFile(dir.path / "V.CFG", "AreaDat AREA.DAT\nFlistname " + c.mainList +
                                      "\nNeuFlistname " + c.newList + "\nXfer 2400\n");
    const testing::ProcessResult run = RunProgram(VelkorBinary(), dir.path, {"V.CFG"}, kEpoch);
    EXPECT_EQ(run.output,
              Banner("V.CFG") + "Bearbeite ... Uploads\nBearbeite ... Zweite\n" + c.messages);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "");
  }
}

// Lists of several megabytes, so that writing fails while entries are still
// coming and not only when a list is closed: on a full disk, and past a file
// size limit that lets the first megabyte through. The run names each list
// that failed, ends with status 1 and never says it is done. What is left of
// a list that failed is not looked at. The CPU limit stops a run that would
// go on trying forever.
TEST(Robustness, WriteFailsInTheMiddleOfALargeList) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  constexpr std::uint32_t kRecords = 50000;  // about 3.7 MB in either list
  struct Case {
    std::string mainList;
    std::string newList;
    std::uintmax_t largestFile;  // 0 for no limit
    std::string messages;
  };
  const std::string full = "Err: Fehler beim Schreiben der Datei /dev/full !?!\n";
  const std::vector<Case> cases = {
      {"/dev/full", "N.TXT", 0, full},
      {"L.TXT", "/dev/full", 0, full},
      {"L.TXT", "N.TXT", 3u << 19,
       "Err: Fehler beim Schreiben der Datei L.TXT !?!\n"
       "Err: Fehler beim Schreiben der Datei N.TXT !?!\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mainList + " " + c.newList);
    TempDir dir;
    WriteSampleBoard(dir.path);
    std::string dat;
    std::string dmp(kPreamble);
    for (std::uint32_t i = 0; i < kRecords; ++i) {
      dat += FileRecordBytes("F.ZIP", 1);
      dmp += DmpEntry(std::string("Eine Datei mitten in einer langen Liste\0", 40));
    }
    WriteFile(dir.path / "UP/FILES.DAT", dat);
    WriteFile(dir.path / "UP/FILES.DMP", dmp);
    WriteFile(dir.path / "V.CFG", "AreaDat AREA.DAT\nFlistname " + c.mainList +
                                      "\nNeuFlistname " + c.newList + "\nNeuTage 10000\n");
    const ChildRun run = RunChild(dir.path, {"V.CFG"}, Limits{false, c.largestFile, 60});
    EXPECT_EQ(run.output,
              Banner("V.CFG") + "Bearbeite ... Uploads\nBearbeite ... Zweite\n" + c.messages);
    EXPECT_EQ(run.status, 1);
  }
}

TEST(Robustness, DamagedFileDatabase) {
  struct Case {
    std::string what;
    std::string dmp;
    std::vector<std::string> descriptions;  // as listed, for A.ZIP, B.ZIP, C.ZIP
    bool reportedShort;
  };
  const std::string pre(kPreamble);
  const std::string garbage(65535 - 5, 'X');
  const std::vector<Case> cases = {
      {"lengths past the end", pre + DmpEntry(std::string("Eins\0", 5)) + Le16(100) + "Zwei",
       {"Eins", "Zwei", ""}, true},
      {"L of 65535 on every entry, all there",
       pre + Le16(65535) + std::string("Kurz\0", 5) + garbage + Le16(65535) +
           std::string("Lang", 4) + garbage + "Y" + Le16(65535) + std::string("", 0) + garbage +
           "ZZZZZ",
       {"Kurz", "Lang" + garbage + "Y", garbage + "ZZZZZ"}, false},
      {"L of 65535 on every entry, file short", pre + Le16(65535) + "Text ohne Ende",
       {"Text ohne Ende", "", ""}, true},
      {"descriptions without NUL", pre + DmpEntry("Hallo") + DmpEntry("Welt") + DmpEntry(""),
       {"Hallo", "Welt", ""}, false},
      {"three bytes", pre, {"", "", ""}, true},
      {"shorter than its preamble", std::string(1, '\x01'), {"", "", ""}, true},
      {"length cut in half", pre + DmpEntry(std::string("a\0", 2)) + "\x05", {"a", "", ""}, true},
      {"text after the NUL", pre + DmpEntry(std::string("vor\0nach", 8)) + DmpEntry("b") +
                                 DmpEntry(std::string("c\0\0\0", 4)),
       {"vor", "b", "c"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string dat =
        FileRecordBytes("A.ZIP", 100) + FileRecordBytes("B.ZIP", 200) + FileRecordBytes("C.ZIP", 300);
    const std::string configPath = WriteOneAreaBoard(dir.path, dat, c.dmp);
    const InProcess run = RunHere(configPath);
    std::string expected = Banner(configPath) + "Bearbeite ... Uploads\n";
    if (c.reportedShort) expected += (dir.path / "UP/FILES.DMP").string() + " ist unvollstaendig! \n";
    EXPECT_EQ(run.console, expected + kAllDone);
    EXPECT_EQ(run.status, 0);

    // All three files are listed, each description cut to what the lines hold.
    const std::string list = ReadFile(dir.path / "L.TXT");
    const char* names[] = {"A.ZIP", "B.ZIP", "C.ZIP"};
    std::string entries;
    for (std::size_t i = 0; i < 3; ++i) {
      const std::vector<std::string> pieces = PiecesWithoutBlanks(c.descriptions[i]);
      entries += OldEntryLine(names[i], static_cast<std::uint32_t>(100 * (i + 1)), pieces[0]);
      for (std::size_t line = 1; line < pieces.size(); ++line) {
        entries += std::string(32, ' ') + pieces[line] + "\r\n";
      }
    }
    EXPECT_NE(list.find(entries + TotalLine(600, 3)), std::string::npos) << list.substr(0, 4000);
  }
}

TEST(Robustness, ShortDmpIsReportedOncePerArea) {
  TempDir dir;
  WriteSampleBoard(dir.path);
  WriteFile(dir.path / "UP/FILES.DMP", std::string(kPreamble) + Le16(40) + "abc");
  WriteFile(dir.path / "Z2/FILES.DMP", "");
  const testing::ProcessResult run = RunProgram(VelkorBinary(), dir.path, {"V.CFG"}, kEpoch);
  EXPECT_EQ(run.output, Banner("V.CFG") + "Bearbeite ... Uploads\nUP/FILES.DMP ist unvollstaendig! \n" +
                            "Bearbeite ... Zweite\nZ2/FILES.DMP ist unvollstaendig! \n" + kAllDone);
  EXPECT_EQ(run.status, 0);
  const std::string list = ReadFile(dir.path / "L.TXT");
  EXPECT_NE(list.find(TotalLine(300, 2)), std::string::npos);
  EXPECT_NE(list.find(TotalLine(300, 1)), std::string::npos);
}

TEST(Robustness, ManyRecordsWithAThreeByteDmp) {
  constexpr std::uint32_t kRecords = 30000;
  TempDir dir;
  std::string dat;
  for (std::uint32_t i = 0; i < kRecords; ++i) dat += FileRecordBytes("F.ZIP", 1);
  const std::string configPath = WriteOneAreaBoard(dir.path, dat, std::string(kPreamble));
  const InProcess run = RunHere(configPath);
  EXPECT_EQ(run.console, Banner(configPath) + "Bearbeite ... Uploads\n" +
                             (dir.path / "UP/FILES.DMP").string() + " ist unvollstaendig! \n" +
                             kAllDone);
  EXPECT_EQ(run.status, 0);
  const std::string list = ReadFile(dir.path / "L.TXT");
  EXPECT_EQ(Occurrences(list, OldEntryLine("F.ZIP", 1, "")), kRecords);
  EXPECT_NE(list.find(OldEntryLine("F.ZIP", 1, "") + TotalLine(kRecords, kRecords)),
            std::string::npos);
}

TEST(Robustness, FooterThatIsOneOfTheListsIsNotCopiedIntoItself) {
  // The lists would pass 1 MB, so they would be partly on disk when the
  // footer is read. Read from the list it is appended to, the footer would
  // grow with every piece copied until the disk is full; here a file may
  // reach 32 MB. Such a configuration is refused before anything is written.
  constexpr std::uint32_t kRecords = 40000;
  struct Case {
    std::string footerLine;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"Flistdowner L.TXT\n", "Err: Die Liste L.TXT ist dieselbe Datei wie L.TXT !?!\n"},
      {"Flistdowner ./N.TXT\n", "Err: Die Liste N.TXT ist dieselbe Datei wie ./N.TXT !?!\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.footerLine);
    TempDir dir;
    WriteSampleBoard(dir.path);
    std::string dat;
    std::string dmp(kPreamble);
    for (std::uint32_t i = 0; i < kRecords; ++i) {
      dat += FileRecordBytes("F.ZIP", 1);
      dmp += DmpEntry(std::string("Text\0", 5));
    }
    WriteFile(dir.path / "UP/FILES.DAT", dat);
    WriteFile(dir.path / "UP/FILES.DMP", dmp);
    WriteFile(dir.path / "L.TXT", "alte Liste");
    WriteFile(dir.path / "N.TXT", "alte neue Liste");
    WriteFile(dir.path / "V.CFG",
              "AreaDat AREA.DAT\nFlistname L.TXT\nNeuFlistname N.TXT\nNeuTage 100000\n" +
                  c.footerLine);
    const ChildRun run = RunChild(dir.path, {"V.CFG"}, Limits{false, 32u << 20, 0});
    EXPECT_EQ(run.output, Banner("V.CFG") + c.message);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(ReadFile(dir.path / "L.TXT"), "alte Liste");
    EXPECT_EQ(ReadFile(dir.path / "N.TXT"), "alte neue Liste");
  }
}

TEST(Robustness, DriveFolderWithLinksBackToItself) {
  // Two links that differ only in case lead back to their own folder, and an
  // area names a FILES.DAT that is not there, 48 folders down. Looked up
  // without regard to case, every one of the 2^48 ways to spell the path
  // leads somewhere; the search must stop at the folders it has seen. The CPU
  // limit only keeps a failing run from going on for years.
  TempDir dir;
  fs::create_directory(dir.path / "LW");
  fs::create_directory_symlink(".", dir.path / "LW/a");
  fs::create_directory_symlink(".", dir.path / "LW/A");
  std::string downloadPath = "D:";
  std::string mapped = "LW";
  for (int level = 0; level < 48; ++level) {
    downloadPath += "\\a";
    mapped += "/a";
  }
  WriteFile(dir.path / "AREA.DAT", AreaRecordBytes("SCHLEIFE", downloadPath + "\\", "", "Schleife"));
  WriteFile(dir.path / "V.CFG", "AreaDat AREA.DAT\nFlistname L.TXT\nLaufwerk D: LW\n");
  const ChildRun run = RunChild(dir.path, {"V.CFG"}, Limits{false, 0, 20});
  EXPECT_EQ(run.output, Banner("V.CFG") + mapped + "/FILES.DAT nicht gefunden! \n" + kAllDone);
  EXPECT_EQ(run.status, 0);
}

TEST(Robustness, AreaTextsWithoutNul) {
  TempDir dir;
  const std::string name(390, 'N');
  const std::string description(402, 'D');
  const std::string listPath = std::string(77, 'L') + "BBS";
  // Every byte of the second record is 0xDB: its texts run to their spans' ends.
  const std::string solid(1120, '\xDB');
  WriteFile(dir.path / "AREA.DAT",
            AreaRecordBytes(name, std::string(240, 'p'), listPath, description) + solid);
  WriteFile(dir.path / (std::string(77, 'L') + "DAT"), FileRecordBytes("A.ZIP", 100));
  WriteFile(dir.path / (std::string(77, 'L') + "DMP"), std::string(kPreamble) + DmpEntry("Eins"));
  WriteFile(dir.path / "V.CFG", "AreaDat AREA.DAT\nFlistname L.TXT\n");

  const testing::ProcessResult run = RunProgram(VelkorBinary(), dir.path, {"V.CFG"}, kEpoch);
  EXPECT_EQ(run.output, Banner("V.CFG") + "Bearbeite ... " + description + "\n" +
                            std::string(77, '\xDB') + "DAT nicht gefunden! \n" + kAllDone);
  EXPECT_EQ(run.status, 0);
  const std::string list = ReadFile(dir.path / "L.TXT");
  EXPECT_NE(list.find("\xB3 FileArea : " + name + " -> " + description + "    \xB3\r\n"),
            std::string::npos);
  EXPECT_NE(list.find(name + "  " + description + "    1          0\r\n"), std::string::npos);
  EXPECT_NE(list.find(OldEntryLine("A.ZIP", 100, "Eins") + TotalLine(100, 1)), std::string::npos);
  EXPECT_EQ(list.find("\xDB"), std::string::npos);
}

std::string RandomBytes(std::uint32_t seed, std::size_t count, bool withCtrlZ) {
  std::mt19937 random(seed);
  std::string bytes;
  while (bytes.size() < count) {
    const auto byte = static_cast<char>(random() & 0xFF);
    if (withCtrlZ || byte != '\x1A') bytes.push_back(byte);
  }
  return bytes;
}

TEST(Robustness, ConfigurationOfRandomBytes) {
  struct Case {
    std::string what;
    std::string config;
    std::string consoleTail;
    int status;
  };
  const std::string keys = "\nAreaDat AREA.DAT\nFlistname L.TXT\nNeuFlistname N.TXT\n";
  const std::vector<Case> cases = {
      {"random bytes", RandomBytes(1, 1 << 16, true), " nicht gefunden! \n", 1},
      {"random bytes without Ctrl-Z", RandomBytes(2, 1 << 16, false), " nicht gefunden! \n", 1},
      {"keys among random bytes",
       RandomBytes(3, 5000, false) + keys + RandomBytes(4, 5000, false) + "\n",
       "Bearbeite ... Uploads\nBearbeite ... Zweite\n" + std::string(kAllDone), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    WriteSampleBoard(dir.path);
    WriteFile(dir.path / "V.CFG", c.config);
    const testing::ProcessResult run = RunProgram(VelkorBinary(), dir.path, {"V.CFG"}, kEpoch);
    EXPECT_EQ(run.output, Banner("V.CFG") + c.consoleTail);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.errors, "");
  }
}

TEST(Robustness, HeaderLineOfOneMegabyte) {
  TempDir dir;
  WriteSampleBoard(dir.path);
  const std::string line(1000000, 'K');
  WriteFile(dir.path / "KOPF.TXT", line + "\n");
  const testing::ProcessResult run = RunProgram(VelkorBinary(), dir.path, {"V.CFG"}, kEpoch);
  EXPECT_EQ(run.status, 0);
  for (const char* listName : {"L.TXT", "N.TXT"}) {
    const std::string list = ReadFile(dir.path / listName);
    EXPECT_EQ(list.compare(0, line.size() + 2, line + "\r\n"), 0) << listName;
  }
}

TEST(Robustness, HeaderOfOneHundredMegabytesIsStreamed) {
  constexpr std::size_t kLine = 64;
  constexpr std::size_t kLines = 100 * 1024 * 1024 / kLine;
  TempDir dir;
  WriteSampleBoard(dir.path);
  WriteFile(dir.path / "V.CFG", "AreaDat AREA.DAT\nFlistname L.TXT\nFlistheader KOPF.TXT\n");
  fs::remove(dir.path / "KOPF.TXT");
  const ChildRun without = RunChild(dir.path, {"V.CFG"});
  ASSERT_EQ(without.status, 0);
  const std::uintmax_t baseline = fs::file_size(dir.path / "L.TXT");

  {
    std::string chunk;
    for (std::size_t i = 0; i < 16384; ++i) {
      std::string row = "Zeile " + std::to_string(i) + " ";
      row.resize(kLine - 1, '.');
      chunk += row + "\n";
    }
    std::ofstream out(dir.path / "KOPF.TXT", std::ios::binary);
    for (std::size_t written = 0; written < kLines; written += 16384) out << chunk;
    ASSERT_TRUE(out.good());
  }
  const std::uintmax_t headerSize = fs::file_size(dir.path / "KOPF.TXT");
  ASSERT_EQ(headerSize, kLines * kLine);

  const ChildRun with = RunChild(dir.path, {"V.CFG"});
  EXPECT_EQ(with.status, 0);
  EXPECT_EQ(with.output, without.output);
  // Each LF of the header becomes CR LF in the list.
  EXPECT_EQ(fs::file_size(dir.path / "L.TXT"), baseline + headerSize + kLines);
  // The header passes through in pieces; holding it would take over 100 MB.
  if (without.peakKilobytes < 0 || with.peakKilobytes < 0) {
    GTEST_SKIP() << "the program cannot be traced here, so its peak memory is unknown";
  }
  RecordProperty("peak_kilobytes_without_header", std::to_string(without.peakKilobytes));
  RecordProperty("peak_kilobytes_with_header", std::to_string(with.peakKilobytes));
  EXPECT_LT(with.peakKilobytes, 64 * 1024) << "peak " << with.peakKilobytes << " KB";
  EXPECT_LT(with.peakKilobytes, without.peakKilobytes + 16 * 1024)
      << "peak " << with.peakKilobytes << " KB against " << without.peakKilobytes << " KB";
}

TEST(Robustness, SourceDateEpochFarInTheFuture) {
  // The year of this instant is 2^31; the run must still complete.
  TempDir dir;
  WriteSampleBoard(dir.path);
  const testing::ProcessResult run =
      RunProgram(VelkorBinary(), dir.path, {"V.CFG"}, "67767976250726400");
  EXPECT_EQ(run.output,
            Banner("V.CFG") + "Bearbeite ... Uploads\nBearbeite ... Zweite\n" + kAllDone);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, "");
}

// A sanitized build does not run under valgrind, so it has no such test.
#if !defined(__SANITIZE_ADDRESS__)

std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const fs::path candidate = fs::path(folder) / program;
    if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

TEST(Robustness, SampleBoardUnderValgrind) {
  const std::string valgrind = FindOnPath("valgrind");
  if (valgrind.empty()) GTEST_SKIP() << "valgrind is not installed";
  TempDir dir;
  WriteSampleBoard(dir.path);
  const testing::ProcessResult run =
      RunProgram(valgrind, dir.path,
                 {"-q", "--error-exitcode=99", "--leak-check=full", "--errors-for-leak-kinds=definite,indirect",
                  VelkorBinary(), "V.CFG"},
                 kEpoch);
  EXPECT_EQ(run.output,
            Banner("V.CFG") + "Bearbeite ... Uploads\nBearbeite ... Zweite\n" + kAllDone);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, "");
}

#endif

}  // namespace
}  // namespace velkor
