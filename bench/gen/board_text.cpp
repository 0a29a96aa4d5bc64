/*
 * Makes up the names and descriptions of a board's areas and files from fixed word tables. File
 * texts draw from the caller's generator, so they depend on its state and on the order of calls;
 * area texts depend on the index alone. Numbers in both go through one padding helper.
 */
#include "gen/board_text.h"

#include <array>
#include <string_view>

namespace velkor::bench {

namespace {

// Code page 437: 0x84 a-umlaut, 0x94 o-umlaut, 0x81 u-umlaut, 0xE1 sharp s,
// 0x8E, 0x99, 0x9A the capital umlauts. Literals are split where a hex
// escape would otherwise swallow the next letter.
constexpr std::array<std::string_view, 72> kWords = {
    "Programm", "Datei", "Archiv", "Spiel", "Grafik", "Treiber", "Hilfsprogramm",
    "f\x81r", "und", "mit", "der", "die", "das", "neue", "Version", "Shareware",
    "Freeware", "Update", "Patch", "Men\x81", "Oberfl\x84" "che", "Schnittstelle",
    "Drucker", "Tastatur", "Bildschirm", "Farbe", "Kl\x84nge", "Musik", "sch\x94ne",
    "gr\x94\xE1" "ere", "Stra\xE1" "e", "Gr\x81\xE1" "e", "\x9A" "bersicht",
    "\x8E" "nderungen", "\x99" "ffentlich", "Mailbox", "Netz", "Nachrichten",
    "Verwaltung", "Benutzer", "Sysop", "schnell", "klein", "komfortabel", "deutsch",
    "englisch", "Handbuch", "Spielstand", "Z\x84hler", "L\x94sung", "Pr\x81" "fung",
    "W\x94rterbuch", "Kalender", "Adressen", "Rechnung", "Textverarbeitung",
    "Datenbank", "Kompression", "Virenscanner", "Sicherung", "Festplatte", "Diskette",
    "Modem", "v1.2", "3.11", "1995", "(c)", "-", "Bitte", "lesen!", "Zus\x84tze",
    "Benutzeroberfl\x84" "che",
};

// Stems must stay short: the name functions subtract their length from 8 or 10 without a sign.
constexpr std::array<std::string_view, 10> kStems = {
    "UTIL", "GRAF", "GAME", "NETZ", "WERK", "MAIL", "MUS", "TXT", "PROG", "VIR",
};

constexpr std::array<std::string_view, 8> kExtensions = {
    ".ZIP", ".PAK", ".DOC", ".EXE", ".TXT", ".GIF", ".COM", ".BIN",
};

// Has as many entries as kStems, in matching order, so the same index gives an area a fitting name
// and topic: index 3 gives NETZ and "Netzwerk Programme".
constexpr std::array<std::string_view, 10> kAreaTopics = {
    "Hilfsprogramme", "Grafik und Bilder", "Spiele f\x81r Kinder", "Netzwerk Programme",
    "Werkzeuge", "Mailbox Software", "Musik und Kl\x84nge", "Texte und Magazine",
    "Programmierung", "Virenschutz und Pr\x81" "fung",
};

// Width is a minimum: 42 with width 6 gives "000042", while a longer number is written in full.
void AppendNumber(std::string& out, std::uint32_t value, std::size_t width) {
  char digits[16];
  std::size_t length = 0;
  // Collects digits from the lowest up, to be written out backwards. The test comes last so that 0
  // still yields one digit.
  do {
    digits[length++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (std::size_t i = length; i < width; ++i) out.push_back('0');
  while (length != 0) out.push_back(digits[--length]);
}

}  // namespace

// Needs a length above 0, since the last byte is looked at after the cut.
void MakeDescription(Prng& prng, std::size_t length, std::string& out) {
  out.clear();
  while (out.size() < length) {
    if (!out.empty()) out.push_back(' ');
    out.append(kWords[RandomBelow(prng, kWords.size())]);
  }
  // The last word usually overshoots and is cut here. If the cut falls just after a separator, a
  // full stop replaces the blank, so no description ends in one.
  out.resize(length);
  if (out.back() == ' ') out.back() = '.';
}

void MakeFileName(Prng& prng, std::uint32_t serial, std::string& out) {
  out.clear();
  // Stem, extension and the choice of a long name are drawn in this order; swapping or adding
  // draws changes everything generated after them from the same seed.
  const std::string_view stem = kStems[RandomBelow(prng, kStems.size())];
  const std::string_view extension = kExtensions[RandomBelow(prng, kExtensions.size())];
  if (RandomBelow(prng, 50) == 0) {
    out.append("Sammlung_");
    out.append(stem);
    out.push_back('_');
    AppendNumber(out, serial, 6);
  } else {
    out.append(stem);
    // Four digits at most, so even a four-letter stem fills exactly 8 characters: serial 12 gives
    // UTIL0012 or MUS00012.
    AppendNumber(out, serial % 10000, 8 - stem.size());
  }
  out.append(extension);
}

std::string AreaName(std::uint32_t index) {
  std::string name(kStems[index % kStems.size()]);
  // Index 0 gives UTIL000001, index 6 gives MUS0000007.
  AppendNumber(name, index + 1, 10 - name.size());
  return name;
}

std::string AreaDescription(std::uint32_t index) {
  std::string text(kAreaTopics[index % kAreaTopics.size()]);
  text.append(" (Teil ");
  // Counts the rounds through the topics: index 12 takes the third topic and "(Teil 2)".
  AppendNumber(text, static_cast<std::uint32_t>(index / kAreaTopics.size() + 1), 0);
  text.push_back(')');
  return text;
}

}  // namespace velkor::bench
