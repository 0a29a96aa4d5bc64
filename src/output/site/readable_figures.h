#pragma once

#include <cstdint>
#include <string>

namespace velkor {

// Sizes and durations as a reader takes them in at a glance, worked out in
// integers so that every boundary is exact.

// Below 1024 bytes the count itself ("0 Bytes", "1 Byte", "1.023 Bytes");
// from 1024 up one decimal place with a comma in KB, MB, GB or TB (1024-based,
// as the lists count KB), rounded to the nearest tenth with ties up, in the
// smallest unit whose rounded value stays below 1024,0: 1 048 575 bytes are
// "1,0 MB". Digits before the comma are grouped ("1.023,9 KB", and in TB
// beyond that).
void AppendReadableSize(std::string& out, std::uint64_t bytes);

// True when AppendReadableSize shows the exact count, so that a page needs
// no title with it.
bool IsReadableSizeExact(std::uint64_t bytes);

// "1.048.576 Bytes", "1 Byte": the exact count for a title attribute.
void AppendExactSize(std::string& out, std::uint64_t bytes);

// Below a minute "45 s"; below an hour the minutes rounded to the nearest
// with ties up ("43 min"); from there hours and rounded minutes ("1 h 5 min",
// "2 h"). A duration whose minutes round up to 60 is "1 h".
void AppendReadableDuration(std::string& out, std::uint64_t seconds);

// True when AppendReadableDuration shows the exact seconds.
bool IsReadableDurationExact(std::uint64_t seconds);

// "4.373 Sekunden", "1 Sekunde": the exact duration for a title attribute.
void AppendExactDuration(std::string& out, std::uint64_t seconds);

}  // namespace velkor
