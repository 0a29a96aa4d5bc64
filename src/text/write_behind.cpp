#include "text/write_behind.h"

#include <signal.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace velkor {

struct WriteJob {
  OutputFile* file = nullptr;
  const char* bytes = nullptr;
  std::size_t count = 0;
  bool done = false;
};

namespace {

// One thread for the whole run: the files share a disk, and the order of
// writes to one file must be kept.
class Writer {
 public:
  ~Writer() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void Submit(const std::shared_ptr<WriteJob>& job) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!thread_.joinable()) Start();
      queue_.push_back(job);
    }
    wake_.notify_all();
  }

  void Await(const std::shared_ptr<WriteJob>& job) {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return job->done; });
  }

 private:
  void Start() {
    // The signals that end a run are taken by the run's own thread.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous);
    thread_ = std::thread([this] { Work(); });
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  }

  void Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      std::shared_ptr<WriteJob> job = queue_.front();
      queue_.pop_front();
      lock.unlock();
      WriteOutput(*job->file, job->bytes, job->count);
      lock.lock();
      job->done = true;
      done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::deque<std::shared_ptr<WriteJob>> queue_;
  bool stopping_ = false;
  std::thread thread_;
};

Writer& TheWriter() {
  static Writer writer;
  return writer;
}

}  // namespace

PendingWrite WriteBehind(OutputFile& file, const char* bytes, std::size_t count) {
  auto job = std::make_shared<WriteJob>();
  job->file = &file;
  job->bytes = bytes;
  job->count = count;
  TheWriter().Submit(job);
  return PendingWrite{job};
}

void AwaitWrite(PendingWrite& pending) {
  if (!pending.job) return;
  TheWriter().Await(pending.job);
  pending.job.reset();
}

}  // namespace velkor
