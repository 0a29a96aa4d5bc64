#include "entries/transfer_note.h"

#include <bit>
#include <cmath>

#include "text/decimal_digits.h"

namespace velkor {

double TransferFactor() {
  return std::bit_cast<double>(std::uint64_t{0x3FBE1E1E1E1E1E1F});
}

TransferRate MakeTransferRate(std::uint16_t rate) {
  TransferRate made;
  made.bytesPerSecond = static_cast<double>(rate) * TransferFactor();
  char digits[8];
  made.text.assign(digits, PutDecimal(digits, rate));
  made.text.append(" - ");
  return made;
}

std::optional<std::int32_t> TransferSecondsAt(std::uint32_t size, const TransferRate& rate) {
  const double seconds = static_cast<double>(size) / rate.bytesPerSecond + 1.0;
  if (!std::isfinite(seconds) || seconds >= 2147483648.0 || seconds <= -2147483649.0) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(seconds);
}

std::optional<std::int32_t> TransferSeconds(std::uint32_t size, std::uint16_t rate) {
  return TransferSecondsAt(size, MakeTransferRate(rate));
}

void AppendTransferNoteAt(std::string& description, std::uint32_t size,
                          const std::vector<TransferRate>& rates) {
  description.append("  (Xfer ");
  for (std::size_t i = 0; i < rates.size(); ++i) {
    description.append(rates[i].text);
    if (std::optional<std::int32_t> seconds = TransferSecondsAt(size, rates[i])) {
      // The seconds are at least 1: the size is never negative.
      char digits[16];
      description.append(digits, PutDecimal(digits, static_cast<std::uint32_t>(*seconds)));
    } else {
      description.push_back('?');
    }
    description.append(i + 1 < rates.size() ? " sec ; " : " sec )");
  }
  if (rates.empty()) description.append(" )");
}

void AppendTransferNote(std::string& description, std::uint32_t size,
                        const std::vector<std::uint16_t>& rates) {
  std::vector<TransferRate> made;
  made.reserve(rates.size());
  for (std::uint16_t rate : rates) made.push_back(MakeTransferRate(rate));
  AppendTransferNoteAt(description, size, made);
}

}  // namespace velkor
