#include "text/temporary_files.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/random.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace velkor {

namespace {

constexpr std::size_t kSuffixLength = 6;
constexpr char kSuffixCharacters[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// A handler may only touch plain memory, so the names live in fixed slots.
// The lists, the catalogue, the staging files and a few pages at a time are
// the most a run has open at once.
constexpr int kSlots = 16;

struct Slot {
  volatile sig_atomic_t used;
  int folder;
  char name[NAME_MAX + 1];
};

Slot slots[kSlots];

void RemoveAndDie(int signal) {
  for (Slot& slot : slots) {
    if (slot.used) unlinkat(slot.folder, slot.name, 0);
  }
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  // Held until the handler returns; a fault then repeats with the default.
  raise(signal);
}

// Holds off every signal while a slot changes, so a handler never sees a
// file that exists without its slot, or a slot half written.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous_);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

Slot* FindSlot(int folder, const std::string& name) {
  for (Slot& slot : slots) {
    if (slot.used && slot.folder == folder && name == slot.name) return &slot;
  }
  return nullptr;
}

// The name up to its random part: the prefix, the output's name cut to fit
// and a dot.
std::string NameStart(std::string_view outputName) {
  constexpr std::size_t kRoom = NAME_MAX - kTemporaryPrefix.size() - 1 - kSuffixLength;
  std::string start(kTemporaryPrefix);
  start.append(outputName.substr(0, kRoom));
  start.push_back('.');
  return start;
}

bool IsSuffix(std::string_view suffix) {
  if (suffix.size() != kSuffixLength) return false;
  for (const char c : suffix) {
    if (std::strchr(kSuffixCharacters, c) == nullptr || c == '\0') return false;
  }
  return true;
}

void AppendRandomSuffix(std::string& name) {
  unsigned char bytes[kSuffixLength];
  if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    // Without the kernel's randomness, the time and the process will do:
    // O_EXCL keeps a clash from doing harm.
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    unsigned long long mixed = static_cast<unsigned long long>(now.tv_nsec) ^
                               (static_cast<unsigned long long>(getpid()) << 20) ^
                               static_cast<unsigned long long>(now.tv_sec);
    for (unsigned char& byte : bytes) {
      mixed = mixed * 6364136223846793005ULL + 1442695040888963407ULL;
      byte = static_cast<unsigned char>(mixed >> 33);
    }
  }
  for (const unsigned char byte : bytes) {
    name.push_back(kSuffixCharacters[byte % (sizeof kSuffixCharacters - 1)]);
  }
}

std::vector<int> SignalsThatEndTheRun() {
  std::vector<int> signals = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGALRM, SIGUSR1, SIGUSR2,
                              SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGXCPU, SIGSYS};
#ifdef SIGSTKFLT
  signals.push_back(SIGSTKFLT);
#endif
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
#ifndef __SANITIZE_ADDRESS__
  // A sanitizer reports these itself.
  for (const int signal : {SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSEGV, SIGTRAP}) {
    signals.push_back(signal);
  }
#endif
  return signals;
}

}  // namespace

bool IsTemporaryName(std::string_view name) {
  if (!name.starts_with(kTemporaryPrefix) || name.size() < kTemporaryPrefix.size() + 1 + kSuffixLength) {
    return false;
  }
  return name[name.size() - kSuffixLength - 1] == '.' &&
         IsSuffix(name.substr(name.size() - kSuffixLength));
}

bool IsTemporaryNameFor(std::string_view name, std::string_view outputName) {
  const std::string start = NameStart(outputName);
  return name.size() == start.size() + kSuffixLength && name.starts_with(start) &&
         IsSuffix(name.substr(start.size()));
}

int CreateTemporaryFile(int folder, std::string_view outputName, std::string& name) {
  SignalsHeld held;
  Slot* free = nullptr;
  for (Slot& slot : slots) {
    if (!slot.used) {
      free = &slot;
      break;
    }
  }
  if (free == nullptr) {
    errno = EMFILE;
    return -1;
  }
  const std::string start = NameStart(outputName);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = start;
    AppendRandomSuffix(candidate);
    const int fd = openat(folder, candidate.c_str(),
                          O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return -1;
    std::memcpy(free->name, candidate.c_str(), candidate.size() + 1);
    free->folder = folder;
    free->used = 1;
    name = candidate;
    return fd;
  }
  errno = EEXIST;
  return -1;
}

void ForgetTemporaryFile(int folder, const std::string& name) {
  SignalsHeld held;
  if (Slot* slot = FindSlot(folder, name)) slot->used = 0;
}

void RemoveTemporaryFile(int folder, const std::string& name) {
  SignalsHeld held;
  unlinkat(folder, name.c_str(), 0);
  if (Slot* slot = FindSlot(folder, name)) slot->used = 0;
}

void RemoveTemporaryFilesOnSignals() {
  struct sigaction action {};
  action.sa_handler = RemoveAndDie;
  // No second signal interrupts the removal.
  sigfillset(&action.sa_mask);
  for (const int signal : SignalsThatEndTheRun()) {
    struct sigaction previous {};
    // A signal the caller chose to ignore (nohup), or handles, stays so.
    if (sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler != SIG_DFL) continue;
    sigaction(signal, &action, nullptr);
  }
}

}  // namespace velkor
