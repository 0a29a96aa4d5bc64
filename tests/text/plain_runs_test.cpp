// The search for plain runs, both ways: SSE2 where the build has it and the
// 64-bit words every machine has, against a byte at a time.
#include "text/plain_runs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velkor {
namespace {

using namespace std::string_literals;

using RunLength = std::size_t (*)(std::string_view, const PlainBytes&);

struct Way {
  const char* name;
  RunLength runLength;
};

const std::vector<Way> kWays = {
    {"PlainRunLength", &PlainRunLength},
    {"PlainRunLengthPortable", &PlainRunLengthPortable},
};

const PlainBytes kHtml = {{'&', '<', '>', '"', '\'', ' '}};
const PlainBytes kJson = {{'"', '\\'}};
const PlainBytes kNone = {};

std::size_t ByteAtATime(std::string_view text, const PlainBytes& plain) {
  std::size_t run = 0;
  while (run < text.size() && IsPlainByte(text[run], plain)) ++run;
  return run;
}

// Longer than two blocks of sixteen bytes, so that each way meets whole
// blocks and a short last piece.
const std::string kPlainText = "Hilfsprogramme-fuer_DOS.und.OS2~ab";

TEST(PlainRuns, TableOfCases) {
  struct Case {
    std::string text;
    const PlainBytes* plain;
    std::size_t run;
  };
  const std::vector<Case> cases = {
      {"", &kNone, 0},
      {"a", &kNone, 1},
      {" ~", &kNone, 2},
      {std::string(1, '\0') + "abc", &kNone, 0},
      {"abc\x1F", &kNone, 3},
      {"abcdefgh\x7F", &kNone, 8},
      {"abcdefghijklmnop\x80", &kNone, 16},
      {"abcdefghijklmnopq\xFF", &kNone, 17},
      {"a b", &kHtml, 1},
      {"Tom&Jerry", &kHtml, 3},
      {"abcdefghijklmnopqrstuvw'", &kHtml, 23},
      {"say \"hi\"", &kJson, 4},
      {"C:\\DOS", &kJson, 2},
      {"a b&c<d>e'f", &kJson, 11},
      {"\x81" "bersicht", &kJson, 0},
      // A stop byte that borrows or carries in a word's arithmetic, with a
      // plain byte after it that must not move the stop.
      {"abc\x00\x21" "defgh"s, &kNone, 3},
      {"abc\xFF\x7E" "defgh", &kNone, 3},
      {"abc\x20\x21" "defgh", &kNone, 10},
      {"abc\x1F\x20" "defgh", &kNone, 3},
  };
  for (const Way& way : kWays) {
    for (const Case& c : cases) {
      EXPECT_EQ(way.runLength(c.text, *c.plain), c.run) << way.name << " on \"" << c.text << "\"";
    }
  }
}

// Every byte at every place of the plain text, alone and followed by every
// other kind of stop, against a byte at a time.
TEST(PlainRuns, EveryByteAtEveryPlace) {
  const std::vector<const PlainBytes*> plains = {&kNone, &kHtml, &kJson};
  for (const Way& way : kWays) {
    for (const PlainBytes* plain : plains) {
      for (int value = 0; value < 256; ++value) {
        for (std::size_t place = 0; place <= kPlainText.size(); ++place) {
          std::string text = kPlainText;
          text.insert(place, 1, static_cast<char>(value));
          ASSERT_EQ(way.runLength(text, *plain), ByteAtATime(text, *plain))
              << way.name << ", byte " << value << " at " << place;
          text.resize(place + 1);
          ASSERT_EQ(way.runLength(text, *plain), ByteAtATime(text, *plain))
              << way.name << ", byte " << value << " at the end, " << place;
        }
      }
    }
  }
}

// A run that stops at the end of a text held in a longer buffer: the bytes
// past the view are never looked at.
TEST(PlainRuns, StopsAtTheEndOfTheView) {
  const std::string buffer = kPlainText + "&&&&&&&&&&&&&&&&";
  for (const Way& way : kWays) {
    for (std::size_t size = 0; size <= kPlainText.size(); ++size) {
      EXPECT_EQ(way.runLength(std::string_view(buffer).substr(0, size), kHtml), size)
          << way.name << ", " << size << " bytes";
    }
  }
}

using MarkWay = void (*)(std::string_view, const PlainBytes&, std::vector<std::uint64_t>&);

struct Marking {
  const char* name;
  MarkWay mark;
};

const std::vector<Marking> kMarkings = {
    {"MarkStops", &MarkStops},
    {"MarkStopsPortable", &MarkStopsPortable},
};

// Every byte that is not plain is marked, nothing past the end is, and a
// marked plain byte comes only after one that is not.
void ExpectMarks(const Marking& marking, std::string_view text, const PlainBytes& plain,
                 const std::string& what) {
  std::vector<std::uint64_t> stops = {~std::uint64_t{0}, ~std::uint64_t{0}, ~std::uint64_t{0}};
  marking.mark(text, plain, stops);
  ASSERT_EQ(stops.size(), (text.size() + 63) / 64) << marking.name << ", " << what;
  bool stoppedBefore = false;
  for (std::size_t i = 0; i < stops.size() * 64; ++i) {
    const bool marked = (stops[i / 64] >> (i % 64)) & 1;
    if (i >= text.size()) {
      ASSERT_FALSE(marked) << marking.name << ", " << what << ": past the end at " << i;
      continue;
    }
    const bool plainByte = IsPlainByte(text[i], plain);
    if (!plainByte) {
      ASSERT_TRUE(marked) << marking.name << ", " << what << ": at " << i;
    } else if (marked) {
      ASSERT_TRUE(stoppedBefore) << marking.name << ", " << what << ": at " << i;
    }
    stoppedBefore = stoppedBefore || !plainByte;
  }
}

TEST(PlainRuns, MarksEveryByteAtEveryPlace) {
  // Longer than a word of marks, so the second word is filled as well.
  const std::string longText = kPlainText + kPlainText + kPlainText;
  const std::vector<const PlainBytes*> plains = {&kNone, &kHtml, &kJson};
  for (const Marking& marking : kMarkings) {
    ExpectMarks(marking, "", kNone, "nothing");
    for (const PlainBytes* plain : plains) {
      for (int value = 0; value < 256; ++value) {
        for (std::size_t place = 0; place <= longText.size(); place += (place < 70 ? 1 : 7)) {
          std::string text = longText;
          text.insert(place, 1, static_cast<char>(value));
          const std::string what = "byte " + std::to_string(value) + " at " + std::to_string(place);
          ExpectMarks(marking, text, *plain, what);
          text.resize(place + 1);
          ExpectMarks(marking, text, *plain, what + " at the end");
        }
      }
    }
  }
}

TEST(PlainRuns, MarksRunsOfStops) {
  const std::string stops = "\x01\x1F\x7F\x80\xFF&<>\"' \\";
  for (const Marking& marking : kMarkings) {
    for (const PlainBytes* plain : {&kNone, &kHtml, &kJson}) {
      std::string text;
      for (int i = 0; i < 9; ++i) text += stops + "ab";
      ExpectMarks(marking, text, *plain, "runs of stops");
    }
  }
}

}  // namespace
}  // namespace velkor
