#include "entries/transfer_note.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <string_view>

#include "text/decimal_digits.h"

namespace velkor {

namespace {

constexpr std::string_view kNoteStart = "  (Xfer ";
constexpr std::string_view kBetweenRates = " sec ; ";
constexpr std::string_view kNoteEnd = " sec )";
constexpr std::size_t kLongestSeconds = 10;  // a signed 32-bit number of seconds

char* Put(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

std::optional<std::int32_t> SecondsAt(std::uint32_t size, double bytesPerSecond) {
  const double seconds = static_cast<double>(size) / bytesPerSecond + 1.0;
  // Neither the size nor the rate is negative, so the seconds are at least 1,
  // or infinite at a rate of 0, or not a number for 0 bytes at a rate of 0:
  // one comparison, false for the last two, keeps what fits 32 bits.
  if (!(seconds < 2147483648.0)) return std::nullopt;
  return static_cast<std::int32_t>(seconds);
}

}  // namespace

double TransferFactor() {
  return std::bit_cast<double>(std::uint64_t{0x3FBE1E1E1E1E1E1F});
}

TransferRate MakeTransferRate(std::uint16_t rate) {
  TransferRate made;
  made.bytesPerSecond = static_cast<double>(rate) * TransferFactor();
  char* end = PutDecimal(made.text, rate);
  std::memcpy(end, " - ", 3);
  made.textLength = static_cast<std::size_t>(end + 3 - made.text);
  return made;
}

std::optional<std::int32_t> TransferSecondsAt(std::uint32_t size, const TransferRate& rate) {
  return SecondsAt(size, rate.bytesPerSecond);
}

std::optional<std::int32_t> TransferSeconds(std::uint32_t size, std::uint16_t rate) {
  return SecondsAt(size, static_cast<double>(rate) * TransferFactor());
}

std::size_t LongestTransferNote(const std::vector<TransferRate>& rates) {
  std::size_t longest = kNoteStart.size() + kNoteEnd.size();
  for (const TransferRate& rate : rates) {
    longest += sizeof rate.text + kLongestSeconds + kBetweenRates.size();
  }
  return longest;
}

char* PutTransferNote(char* out, std::uint32_t size, const std::vector<TransferRate>& rates) {
  // Fixed-size copies become a few moves: the rate text is copied whole and
  // the end set back, and the note's room allows for that.
  out = Put(out, kNoteStart);
  if (rates.empty()) return Put(out, " )");
  const TransferRate* const last = &rates.back();
  for (const TransferRate* rate = rates.data();; ++rate) {
    std::memcpy(out, rate->text, sizeof rate->text);
    out += rate->textLength;
    if (std::optional<std::int32_t> seconds = TransferSecondsAt(size, *rate)) {
      out = PutDecimal(out, static_cast<std::uint32_t>(*seconds));
    } else {
      *out++ = '?';
    }
    if (rate == last) return Put(out, kNoteEnd);
    out = Put(out, kBetweenRates);
  }
}

void AppendTransferNoteAt(std::string& description, std::uint32_t size,
                          const std::vector<TransferRate>& rates) {
  const std::size_t start = description.size();
  description.resize(start + LongestTransferNote(rates));
  char* end = PutTransferNote(description.data() + start, size, rates);
  description.resize(static_cast<std::size_t>(end - description.data()));
}

void AppendTransferNote(std::string& description, std::uint32_t size,
                        const std::vector<std::uint16_t>& rates) {
  std::vector<TransferRate> made;
  made.reserve(rates.size());
  for (std::uint16_t rate : rates) made.push_back(MakeTransferRate(rate));
  AppendTransferNoteAt(description, size, made);
}

}  // namespace velkor
