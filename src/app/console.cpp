/*
 * Translates what a run prints when standard output is a UTF-8 terminal. RunOnStandardOutput then
 * puts a Utf8ConsoleBuffer in front of the buffer of std::cout and hands Run a stream on it;
 * otherwise Run gets std::cout itself.
 */
#include "app/console.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "text/cp437.h"

namespace velkor {

Utf8ConsoleBuffer::int_type Utf8ConsoleBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char byte = traits_type::to_char_type(c);
  xsputn(&byte, 1);
  return c;
}

std::streamsize Utf8ConsoleBuffer::xsputn(const char* bytes, std::streamsize count) {
  const std::string text = Cp437ToUtf8(std::string_view(bytes, static_cast<std::size_t>(count)));
  const auto length = static_cast<std::streamsize>(text.size());
  // The caller counts its own bytes and not the translated ones, which may be more; a partial
  // write cannot be told in those terms and is reported as 0.
  return target_->sputn(text.data(), length) == length ? count : 0;
}

int Utf8ConsoleBuffer::sync() { return target_->pubsync(); }

bool StandardOutputIsUtf8Terminal() {
  if (!isatty(STDOUT_FILENO)) return false;
  // A program starts in the "C" locale, so the user's must be set before nl_langinfo can tell its
  // codeset.
  if (std::setlocale(LC_CTYPE, "") == nullptr) return false;
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr &&
         (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

int RunOnStandardOutput(int argc, const char* const argv[], const RunEnvironment& environment) {
  if (!StandardOutputIsUtf8Terminal()) return Run(argc, argv, std::cout, environment);
  Utf8ConsoleBuffer buffer(std::cout.rdbuf());
  std::ostream console(&buffer);
  const int status = Run(argc, argv, console, environment);
  console.flush();
  return status;
}

}  // namespace velkor
