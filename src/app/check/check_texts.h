#pragma once

#include <string>
#include <string_view>

#include "app/check/check_config.h"
#include "app/check/check_findings.h"

namespace velkor {

// Reports a header or footer text that a run could not open, one that is no
// regular file (the site shows only a regular file), one that would never
// end (a device such as /dev/zero), a text in UTF-8 that would come out
// garbled in the lists, one in Windows-1252 that would come out garbled
// everywhere, and ANSI colour sequences, which the site leaves out. A FIFO is never opened, nor any device but the
// kernel's memory devices (/dev/zero ...), which reading cannot harm.
// The shell command that turns the text file at `path` from the encoding
// `from` into code page 437 in place, leaving it as it was when that fails.
std::string ConversionCommand(std::string_view from, const std::string& path);

void CheckText(const CheckedConfig& config, Findings& findings, std::string_view key,
               const std::string& path, const std::string& what);

}  // namespace velkor
