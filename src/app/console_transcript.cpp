/*
 * Two stream buffers append to one shared list of pieces, each piece marked with its stream, so
 * ShowOn can replay both streams in their order of arrival.
 */
#include "app/console_transcript.h"

namespace velkor {

ConsoleTranscript::ConsoleTranscript()
    : problemsKeeper_(*this, false),
      progressKeeper_(*this, true),
      problems_(&problemsKeeper_),
      progress_(&progressKeeper_),
      console_(problems_, progress_) {}

void ConsoleTranscript::Keep(bool progress, const char* text, std::size_t count) {
  // Text from the same stream joins the last piece: two problem lines and then a progress line
  // give two pieces.
  if (pieces_.empty() || pieces_.back().first != progress) pieces_.emplace_back(progress, std::string());
  pieces_.back().second.append(text, count);
}

ConsoleTranscript::Keeper::int_type ConsoleTranscript::Keeper::overflow(int_type c) {
  // An eof call brings no byte, and not_eof reports success.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char byte = traits_type::to_char_type(c);
  transcript_.Keep(progress_, &byte, 1);
  return c;
}

std::streamsize ConsoleTranscript::Keeper::xsputn(const char* text, std::streamsize count) {
  transcript_.Keep(progress_, text, static_cast<std::size_t>(count));
  return count;
}

void ConsoleTranscript::ShowOn(const RunConsole& out) const {
  for (const auto& [progress, text] : pieces_) (progress ? out.progress : out.problems) << text;
}

}  // namespace velkor
