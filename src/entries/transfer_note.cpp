#include "entries/transfer_note.h"

#include <bit>
#include <cmath>

#include "text/format.h"

namespace velkor {

double TransferFactor() {
  return std::bit_cast<double>(std::uint64_t{0x3FBE1E1E1E1E1E1F});
}

std::optional<std::int32_t> TransferSeconds(std::uint32_t size, std::uint16_t rate) {
  const double perSecond = static_cast<double>(rate) * TransferFactor();
  const double seconds = static_cast<double>(size) / perSecond + 1.0;
  if (!std::isfinite(seconds) || seconds >= 2147483648.0 || seconds <= -2147483649.0) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(seconds);
}

void AppendTransferNote(std::string& description, std::uint32_t size,
                        const std::vector<std::uint16_t>& rates) {
  description.append("  (Xfer ");
  for (std::size_t i = 0; i < rates.size(); ++i) {
    AppendDecimal(description, std::uint64_t{rates[i]});
    description.append(" - ");
    if (std::optional<std::int32_t> seconds = TransferSeconds(size, rates[i])) {
      AppendDecimal(description, std::int64_t{*seconds});
    } else {
      description.push_back('?');
    }
    description.append(" sec");
    if (i + 1 < rates.size()) description.append(" ; ");
  }
  description.append(" )");
}

}  // namespace velkor
