#include "text/temporary_files.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace velkor {

namespace {

// A handler may only touch plain memory, so the names live in fixed slots.
// A list, the new-files list, the catalogue and one page at a time are the
// most a run has open at once.
constexpr int kSlots = 16;
constexpr std::size_t kLongestPath = 4096;

struct Slot {
  volatile sig_atomic_t used;
  char path[kLongestPath];
};

Slot slots[kSlots];

const int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

void RemoveAndDie(int signal) {
  for (Slot& slot : slots) {
    if (slot.used) unlink(slot.path);
  }
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  raise(signal);
}

// Holds off the signals while a slot changes, so a handler never sees a
// file that exists without its slot or a slot half written.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int signal : kSignals) sigaddset(&held, signal);
    pthread_sigmask(SIG_BLOCK, &held, &previous_);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

Slot* FindSlot(const std::string& path) {
  for (Slot& slot : slots) {
    if (slot.used && path == slot.path) return &slot;
  }
  return nullptr;
}

}  // namespace

int CreateTemporaryFile(const std::string& pattern, std::string& path) {
  if (pattern.size() >= kLongestPath) {
    errno = ENAMETOOLONG;
    return -1;
  }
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
  std::memcpy(free->path, pattern.c_str(), pattern.size() + 1);
  const int fd = mkostemp(free->path, O_CLOEXEC);
  if (fd < 0) return -1;
  free->used = 1;
  path = free->path;
  return fd;
}

void ForgetTemporaryFile(const std::string& path) {
  SignalsHeld held;
  if (Slot* slot = FindSlot(path)) slot->used = 0;
}

void RemoveTemporaryFile(const std::string& path) {
  SignalsHeld held;
  unlink(path.c_str());
  if (Slot* slot = FindSlot(path)) slot->used = 0;
}

void RemoveTemporaryFilesOnSignals() {
  struct sigaction action {};
  action.sa_handler = RemoveAndDie;
  sigemptyset(&action.sa_mask);
  for (int signal : kSignals) sigaddset(&action.sa_mask, signal);
  for (int signal : kSignals) {
    struct sigaction previous {};
    // A signal the caller chose to ignore (nohup) stays ignored.
    if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}

}  // namespace velkor
