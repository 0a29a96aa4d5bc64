#pragma once

#include <string>
#include <string_view>

namespace velkor {

// Every temporary file of a run is named ".velkor-tmp.NAME.XXXXXX": NAME is
// the output's own name (cut so that the whole stays a valid file name) and
// XXXXXX six random letters or digits. The files the run has made and not
// yet renamed or removed are kept where a signal handler may reach them: a
// run ended by a signal removes its temporary files and leaves the old
// outputs in place.
inline constexpr std::string_view kTemporaryPrefix = ".velkor-tmp.";

// True for a name of that pattern, made for any output.
bool IsTemporaryName(std::string_view name);

// True for a name of that pattern made for the output `outputName`.
bool IsTemporaryNameFor(std::string_view name, std::string_view outputName);

// Creates a new, empty file for reading and writing in `folder` (a folder's
// descriptor, or AT_FDCWD), named for `outputName`, never through a link and
// never over an existing file, registered for removal on a signal. Gives the
// descriptor and the name in `name`, or -1 with errno set. `folder` must stay
// open until the file is forgotten or removed.
int CreateTemporaryFile(int folder, std::string_view outputName, std::string& name);

// Forgets the file (after it was renamed) or removes it and forgets it.
void ForgetTemporaryFile(int folder, const std::string& name);
void RemoveTemporaryFile(int folder, const std::string& name);

// Every signal that would end the process and that a handler may catch
// removes every registered file first; the process then ends by the same
// signal. A signal the caller ignores (nohup) or handles stays as it is.
// In a sanitized build the fault signals are left to the sanitizer.
void RemoveTemporaryFilesOnSignals();

}  // namespace velkor
