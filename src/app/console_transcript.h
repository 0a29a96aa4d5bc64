#pragma once

#include <ostream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "app/run_console.h"

namespace velkor {

// A console that shows nothing yet: the lines of both its streams are kept
// in the order they came, to be shown later on a real console, or dropped.
class ConsoleTranscript {
 public:
  ConsoleTranscript();
  ConsoleTranscript(const ConsoleTranscript&) = delete;
  ConsoleTranscript& operator=(const ConsoleTranscript&) = delete;

  const RunConsole& Console() const { return console_; }

  // Shows what was kept, each piece on its own stream of `out`.
  void ShowOn(const RunConsole& out) const;

 private:
  class Keeper : public std::streambuf {
   public:
    Keeper(ConsoleTranscript& transcript, bool progress) : transcript_(transcript), progress_(progress) {}

   protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;

   private:
    ConsoleTranscript& transcript_;
    bool progress_;
  };
  void Keep(bool progress, const char* text, std::size_t count);

  std::vector<std::pair<bool, std::string>> pieces_;  // progress?, text
  Keeper problemsKeeper_;
  Keeper progressKeeper_;
  std::ostream problems_;
  std::ostream progress_;
  RunConsole console_;
};

}  // namespace velkor
