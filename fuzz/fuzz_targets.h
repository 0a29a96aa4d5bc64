#pragma once

// The fuzz targets. Each source file defines one of these and, unless it is
// compiled for the replay test (VELKOR_FUZZ_REPLAY), the libFuzzer entry
// point LLVMFuzzerTestOneInput that calls it, so every target can be linked
// alone into a fuzzer and all of them together into the replay test.

#include <cstddef>
#include <cstdint>

namespace velkor::fuzz {

// Bytes as a configuration file, read through a file and line by line.
int FuzzSettings(const std::uint8_t* data, std::size_t size);

// Bytes as an area record (and as an area file), the rest as selection lines.
int FuzzAreaRecord(const std::uint8_t* data, std::size_t size);

// Bytes as FILES.DAT and FILES.DMP of one area, read entry by entry.
int FuzzFileDatabase(const std::uint8_t* data, std::size_t size);

// Bytes as one file entry (size, date, rates, name, description), written out.
int FuzzEntryLines(const std::uint8_t* data, std::size_t size);

// Bytes as a small board; the whole run over it.
int FuzzRun(const std::uint8_t* data, std::size_t size);

// Bytes as a small board; the run's catalogue against its text lists.
int FuzzCatalogue(const std::uint8_t* data, std::size_t size);

// Bytes as a small board; the run's site, and the same with the board's
// markup bytes made harmless.
int FuzzSite(const std::uint8_t* data, std::size_t size);

// Pairs of sections as file names and descriptions; the search's index of them.
int FuzzSearch(const std::uint8_t* data, std::size_t size);

}  // namespace velkor::fuzz

#ifdef VELKOR_FUZZ_REPLAY
#define VELKOR_FUZZ_ENTRY_POINT(function)
#else
#define VELKOR_FUZZ_ENTRY_POINT(function)                                             \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
    return velkor::fuzz::function(data, size);                                        \
  }
#endif
