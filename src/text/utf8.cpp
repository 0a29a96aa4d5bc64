#include "text/utf8.h"

#include <algorithm>

namespace velkor {

namespace {

// The sequence at the start of `text`: how long it is, and whether the
// bytes of it that `text` holds are right so far.
struct Sequence {
  std::size_t length = 0;
  bool rightSoFar = false;
};

Sequence LookAtSequence(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return {1, true};
  std::size_t length = 0;
  // The range of the second byte excludes overlong forms, surrogates and
  // code points past U+10FFFF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {};
  }
  if (text.size() >= 2) {
    const auto second = static_cast<unsigned char>(text[1]);
    if (second < low || second > high) return {};
  }
  for (std::size_t i = 2; i < length && i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return {};
  }
  return {length, true};
}

// The length of the sequence at the start of `text`, 0 when it is not one.
std::size_t SequenceLength(std::string_view text) {
  const Sequence sequence = LookAtSequence(text);
  return sequence.rightSoFar && text.size() >= sequence.length ? sequence.length : 0;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  while (!text.empty()) {
    const std::size_t length = SequenceLength(text);
    if (length == 0) return false;
    text.remove_prefix(length);
  }
  return true;
}

bool IsUtf8BeyondAscii(std::string_view text) {
  Utf8Scan scan;
  ScanUtf8(scan, text);
  return IsUtf8BeyondAscii(scan);
}

void ScanUtf8(Utf8Scan& scan, std::string_view piece) {
  if (!scan.valid) return;
  if (!scan.begun.empty()) {
    const std::size_t length = LookAtSequence(scan.begun).length;
    const std::size_t taken = std::min(length - scan.begun.size(), piece.size());
    scan.begun.append(piece.substr(0, taken));
    piece.remove_prefix(taken);
    const Sequence sequence = LookAtSequence(scan.begun);
    if (!sequence.rightSoFar) {
      scan.valid = false;
      return;
    }
    if (scan.begun.size() < length) return;
    scan.beyondAscii = true;
    scan.begun.clear();
  }
  while (!piece.empty()) {
    const Sequence sequence = LookAtSequence(piece);
    if (!sequence.rightSoFar) {
      scan.valid = false;
      return;
    }
    if (piece.size() < sequence.length) {
      scan.begun.assign(piece);
      return;
    }
    scan.beyondAscii = scan.beyondAscii || sequence.length > 1;
    piece.remove_prefix(sequence.length);
  }
}

bool IsUtf8BeyondAscii(const Utf8Scan& scan) {
  return scan.valid && scan.begun.empty() && scan.beyondAscii;
}

}  // namespace velkor
