#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velkor {

// A rate times this factor is the rate divided by about 8.5. The exact bits
// matter: the seconds printed for some sizes depend on the last place.
double TransferFactor();

// Seconds to move `size` bytes at `rate`; nothing when the result is not a
// finite number within the signed 32-bit range (a rate of 0, for one).
std::optional<std::int32_t> TransferSeconds(std::uint32_t size, std::uint16_t rate);

// One rate of the note, worked out once per run.
struct TransferRate {
  double bytesPerSecond = 0;  // rate x factor, the same double every time
  char text[8] = {};          // "2400 - ", at most "65535 - "
  std::size_t textLength = 0;
};

TransferRate MakeTransferRate(std::uint16_t rate);

// As TransferSeconds, at a rate worked out before.
std::optional<std::int32_t> TransferSecondsAt(std::uint32_t size, const TransferRate& rate);

// The longest note these rates can make.
std::size_t LongestTransferNote(const std::vector<TransferRate>& rates);

// Writes "  (Xfer R - S sec ; ... )" for every rate, in order, at `out`;
// gives the end.
char* PutTransferNote(char* out, std::uint32_t size, const std::vector<TransferRate>& rates);

// Appends "  (Xfer R - S sec ; ... )" for every rate, in order.
void AppendTransferNoteAt(std::string& description, std::uint32_t size,
                          const std::vector<TransferRate>& rates);
void AppendTransferNote(std::string& description, std::uint32_t size,
                        const std::vector<std::uint16_t>& rates);

}  // namespace velkor
