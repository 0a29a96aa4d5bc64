#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "output/rendering.h"
#include "text/content_digest.h"

namespace velkor {

// The walk's events as one digest, for the night's record: every output of
// a run is made from these events and the settings alone, so two walks with
// the same digest (and the same settings) make the same outputs. After each
// area the digest so far is kept, so that a walk that is only to find out
// whether anything changed can stop at the first area that did.
class WalkFingerprint : public Rendering {
 public:
  void BoardBegins(const BoardStart& start) override;
  void AreaBegins(const AreaRecord& area, const AreaStart& start) override;
  void Entry(const FileEntry& entry, const EntryFacts& facts) override;
  void AreaEnds(const AreaRecord& area, const AreaEnd& end) override;
  void BoardEnds() override;

  DigestValue Value() const { return digest_.Value(); }

  // The first eight bytes of the digest after each area, in walk order.
  const std::vector<std::uint64_t>& AreaDigests() const { return areaDigests_; }

 private:
  // An event's fields, each number as eight bytes and each text with its
  // length first, go into the digest in one piece.
  void Number(std::uint64_t number);
  void Text(std::string_view text);
  void Event();

  ContentDigest digest_;
  std::string event_;
  std::vector<std::uint64_t> areaDigests_;
};

// The first eight bytes of a digest as a number.
std::uint64_t DigestPrefix(const DigestValue& value);

}  // namespace velkor
