/*
 * Assembles the search page's script from two fixed pieces of JavaScript with a table of folded
 * letters between them. In the browser run takes the query from the address and queryWords splits
 * and folds it; find looks every word up and returns the records to show now, the file numbers
 * still to load and the total. showMore then fetches up to 50 further records with recordOf each
 * time it is called. Every file comes through load, which keeps the promise by name, so lookups
 * running at once share one request.
 */
#include "output/search/search_script.h"

#include <string_view>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "output/search/search_words.h"
#include "text/cp437.h"

namespace velkor {

namespace {

// The piece ends inside an open call: the JSON object from FoldTableJson becomes the argument of
// Object.entries, and the next piece starts by closing the brackets, so neither half is valid
// JavaScript alone. The js delimiter lets the text hold quotes and brackets unescaped.
constexpr std::string_view kScriptStart = R"js('use strict';
(function () {
  // Every letter above ASCII that code page 437 has, folded as the index folds it.
  const FOLD = new Map(Object.entries()js";

// compare puts a longer word before its own beginning, so abc, ab, b is in order. The key a then
// sorts after abc and ab but before b, lastNotAfter lands on ab, and the startsWith test confirms
// it; the key c lands on b and finds nothing. File numbers are decoded from CODE: in addNumbers a
// digit of 32 or more says that more follows, so W13 is 32 and then 32 + 3 = 35. In addBits each
// character covers six files, lowest bit first: from 100 on, 05 gives 106 and 108.
constexpr std::string_view kScriptRest = R"js());
  const FOLDED = new Set(Array.from(FOLD.values()).join(''));
  const LONGEST_WORD = 32;  // bytes of UTF-8, as the index keeps its words
  const SHOWN = 50;

  function foldChar(c) {
    const folded = FOLD.get(c);
    if (folded !== undefined) return folded;
    return c >= 'A' && c <= 'Z' ? c.toLowerCase() : c;
  }
  function isWordChar(c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
        FOLD.has(c) || FOLDED.has(c);
  }
  function textWords(text, out) {
    let word = '';
    for (const c of text) {
      if (isWordChar(c)) {
        word += foldChar(c);
      } else if (word) {
        out.push(word);
        word = '';
      }
    }
    if (word) out.push(word);
  }
  function fold(text) {
    let out = '';
    for (const c of text) out += foldChar(c);
    return out;
  }
  // The query's words: what stands between blanks, without the marks
  // around it, folded.
  function queryWords(query) {
    const words = [];
    for (const token of query.split(/\s+/)) {
      const cs = Array.from(token);
      let a = 0;
      let b = cs.length;
      while (a < b && !isWordChar(cs[a])) a++;
      while (b > a && !isWordChar(cs[b - 1])) b--;
      if (a < b) words.push(fold(cs.slice(a, b).join('')));
    }
    return words;
  }
  function indexWord(word) {
    const encoder = new TextEncoder();
    let bytes = 0;
    let out = '';
    for (const c of word) {
      const n = encoder.encode(c).length;
      if (bytes + n > LONGEST_WORD) break;
      bytes += n;
      out += c;
    }
    return out;
  }
  // A record: [number, name, area, size, date, description, address].
  function matches(record, words) {
    const own = [];
    textWords(record[1], own);
    own.push(fold(record[1]));
    textWords(record[5], own);
    return words.every((w) => own.some((o) => o.startsWith(w)));
  }

  // The index's order: a word's beginning comes after the words it begins.
  function compare(a, b) {
    const n = Math.min(a.length, b.length);
    for (let i = 0; i < n; i++) {
      const x = a.charCodeAt(i);
      const y = b.charCodeAt(i);
      if (x !== y) return x < y ? -1 : 1;
    }
    if (a.length === b.length) return 0;
    return a.length < b.length ? 1 : -1;
  }
  function lastNotAfter(list, key, of, order) {
    let lo = 0;
    let hi = list.length;
    while (lo < hi) {
      const mid = (lo + hi) >> 1;
      if (order(of(list[mid]), key) <= 0) lo = mid + 1; else hi = mid;
    }
    return lo - 1;
  }

  const loaded = new Map();
  function load(name) {
    if (!loaded.has(name)) {
      loaded.set(name, fetch(name).then((response) => {
        if (!response.ok) throw new Error(name);
        return response.json();
      }));
    }
    return loaded.get(name);
  }

  // Down a directory's levels to the name of the shard that holds `key`:
  // the last whose first key is not after it.
  async function shardOf(directory, kind, key, order) {
    let entries = directory.k;
    for (let level = directory.l; ; level--) {
      const i = lastNotAfter(entries, key, (e) => e[0], order);
      if (i < 0) return null;
      if (level === 0) return entries[i][1];
      entries = await load('suche.' + kind + '.' + entries[i][1] + '.json');
    }
  }

  // The entry of the shortest word that begins with `key`: how many files
  // it is in, the records of the first of them, where the rest are.
  async function lookUp(key) {
    const root = await load('suche.json');
    const name = await shardOf(root.w, 'd', key, compare);
    if (name === null) return null;
    const shard = await load('suche.w.' + name + '.json');
    const j = lastNotAfter(shard.e, key, (e) => e[0], compare);
    if (j < 0 || !shard.e[j][0].startsWith(key)) return null;
    const e = shard.e[j];
    return {count: e[1], records: e[2].map((x) => shard.r[x]),
            postings: e.length > 3 ? {shard: e[3], word: e.length > 4 ? e[4] : e[0]} : null};
  }

  // A piece of a list: its numbers in five bits a character, the first in
  // full, each later one as the distance from the one before; or, as
  // [word, first, bits], six files a character from the first on.
  const CODE = '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_';
  function addBits(first, code, files, count) {
    for (let i = 0; i < code.length && files.length < count; i++) {
      const digit = CODE.indexOf(code[i]);
      for (let bit = 0; bit < 6; bit++) {
        if ((digit >> bit) & 1 && files.length < count) files.push(first + i * 6 + bit);
      }
    }
  }
  function addNumbers(code, files, count) {
    let file = 0;
    let first = true;
    let number = 0;
    let scale = 1;
    for (const c of code) {
      const digit = CODE.indexOf(c);
      number += (digit & 31) * scale;
      if (digit >= 32) {
        scale *= 32;
        continue;
      }
      file = first ? number : file + number;
      first = false;
      if (files.length < count) files.push(file);
      number = 0;
      scale = 1;
    }
  }

  async function filesOf(entry) {
    if (!entry.postings) return entry.records.map((r) => r[0]);
    const files = [];
    let name = entry.postings.shard;
    while (name && files.length < entry.count) {
      const shard = await load('suche.p.' + name + '.json');
      let found = false;
      for (const piece of shard.c) {
        if (piece[0] === entry.postings.word) {
          if (piece.length > 2) {
            addBits(piece[1], piece[2], files, entry.count);
          } else {
            addNumbers(piece[1], files, entry.count);
          }
          found = true;
        } else if (found) {
          break;
        }
      }
      if (!found) break;
      name = shard.n;
    }
    return files;
  }

  async function recordOf(file) {
    const root = await load('suche.json');
    const name = await shardOf(root.r, 'q', file, (a, b) => a - b);
    if (name === null) return null;
    const shard = await load('suche.r.' + name + '.json');
    const i = lastNotAfter(shard, file, (r) => r[0], (a, b) => a - b);
    return i >= 0 && shard[i][0] === file ? shard[i] : null;
  }

  // What a query found: the records to show now, the files still to look at
  // and whether each of those must be tested against the words first.
  async function find(words) {
    const entries = await Promise.all(words.map((w) => lookUp(indexWord(w))));
    if (entries.some((e) => !e)) return {count: 0, shown: [], rest: []};
    const cut = words.some((w) => indexWord(w) !== w);
    const rarest = entries.reduce((a, b) => (b.count < a.count ? b : a));
    if (rarest.records.length === rarest.count) {
      const shown = rarest.records.filter((r) => matches(r, words));
      return {count: shown.length, shown: shown, rest: []};
    }
    if (words.length === 1 && !cut) {
      // The other files' numbers are loaded when they are asked for.
      return {count: rarest.count, shown: rarest.records, rest: [], later: rarest};
    }
    const lists = await Promise.all(entries.map(filesOf));
    const others = lists.filter((l) => l !== lists[entries.indexOf(rarest)]).map((l) => new Set(l));
    const candidates = lists[entries.indexOf(rarest)].filter((f) => others.every((s) => s.has(f)));
    if (!cut) return {count: candidates.length, shown: [], rest: candidates};
    const records = await Promise.all(candidates.map(recordOf));
    const found = records.filter((r) => r && matches(r, words));
    return {count: found.length, shown: [], rest: found.map((r) => r[0])};
  }

  function groupDigits(n) {
    return String(n).replace(/\B(?=(\d{3})+(?!\d))/g, '.');
  }
  function readableSize(bytes) {
    if (bytes < 1024) return groupDigits(bytes) + (bytes === 1 ? ' Byte' : ' Bytes');
    const units = [' KB', ' MB', ' GB', ' TB'];
    let divisor = 1024;
    for (let unit = 0; ; unit++, divisor *= 1024) {
      const tenths = Math.floor(bytes / divisor) * 10 +
          Math.floor(((bytes % divisor) * 20 + divisor) / (2 * divisor));
      if (tenths < 10240 || unit === units.length - 1) {
        return groupDigits(Math.floor(tenths / 10)) + ',' + (tenths % 10) + units[unit];
      }
    }
  }

  function element(name, text, className) {
    const e = document.createElement(name);
    if (text !== undefined) e.textContent = text;
    if (className) e.className = className;
    return e;
  }
  function showRecord(list, record) {
    const item = document.createElement('li');
    const link = element('a', record[1]);
    link.href = record[6];
    item.append(link, ' ', element('span', record[2], 'area'), ' ',
        element('span', readableSize(record[3]), 'size'), ' ', element('span', record[4], 'date'));
    if (record[5]) item.append(element('p', record[5], 'about'));
    list.append(item);
  }

  function countText(count) {
    if (count === 0) return 'Keine Datei gefunden.';
    return groupDigits(count) + (count === 1 ? ' Datei gefunden.' : ' Dateien gefunden.');
  }

  async function run() {
    const field = document.getElementById('q');
    const status = document.getElementById('anzahl');
    const list = document.getElementById('treffer');
    const more = document.getElementById('mehr');
    const query = new URLSearchParams(location.search).get('q') || '';
    field.value = query;
    const words = queryWords(query);
    if (words.length === 0) {
      list.setAttribute('aria-busy', 'false');
      return;
    }
    status.textContent = 'Suche …';
    try {
      const found = await find(words);
      found.shown.forEach((r) => showRecord(list, r));
      let shownCount = found.shown.length;
      const showMore = async () => {
        list.setAttribute('aria-busy', 'true');
        more.hidden = true;
        if (found.later) {
          found.rest = (await filesOf(found.later)).slice(found.later.records.length);
          found.later = null;
        }
        const next = found.rest.splice(0, SHOWN);
        const records = (await Promise.all(next.map(recordOf))).filter((r) => r);
        records.forEach((r) => showRecord(list, r));
        shownCount += records.length;
        more.hidden = found.rest.length === 0 && !found.later;
        list.setAttribute('aria-busy', 'false');
      };
      more.addEventListener('click', () => {
        showMore().catch(() => {
          status.textContent = 'Weitere Treffer konnten nicht geladen werden.';
        });
      });
      status.textContent = countText(found.count);
      if (shownCount < SHOWN && (found.rest.length > 0 || found.later)) {
        await showMore();
      }
      more.hidden = found.rest.length === 0 && !found.later;
    } catch (error) {
      status.textContent = 'Die Suche ist gerade nicht möglich.';
    }
    list.setAttribute('aria-busy', 'false');
  }

  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', run);
  } else {
    run();
  }
})();
)js";

// {"ä": "a", ...} for every letter of the code page's upper half.
std::string FoldTableJson() {
  // The table has to agree with the words in the index, so it is taken from FoldedLetter, which
  // MakeFoldPieces and FoldedWholeName use as well. Byte 0x84 gives "ä": "a" and byte 0xE1 gives
  // "ß": "ss".
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  // ASCII is left to foldChar, which lowers A to Z itself. The counter is an int because an
  // unsigned char would wrap from 0xFF to 0 and the loop would not end.
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const std::string_view folded = FoldedLetter(static_cast<unsigned char>(byte));
    // An empty fold means the byte adds nothing to a word. Left out of the table, its character is
    // not found by FOLD.has in isWordChar and so ends a word, unless another letter folds to it.
    if (folded.empty()) continue;
    const char c = static_cast<char>(byte);
    // The script looks up characters of the query, so the key must be the Unicode character in
    // UTF-8, not the code page's byte.
    const std::string letter = Cp437ToUtf8(std::string_view(&c, 1));
    writer.Key(letter.data(), static_cast<rapidjson::SizeType>(letter.size()));
    // The value may be longer than one character: foldChar then adds both letters of ss to the
    // word, and FOLDED, built from the joined values, counts each letter of a fold as part of a
    // word.
    writer.String(folded.data(), static_cast<rapidjson::SizeType>(folded.size()));
  }
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace

// The script repeats facts that the C++ side decides, so a change there needs one here:
// LONGEST_WORD is kLongestIndexWord, the positions 0 to 6 of a record follow SearchRecords::Make,
// the file names follow SearchShardName, and the root's w and r follow Search::WriteRoot. The page
// must supply the elements q, anzahl, treffer and mehr, which run looks up by id. queryWords trims
// marks only at the ends of a token: (README.TXT) becomes readme.txt, which keeps its dot and is
// found through the whole name that the index holds as one word.
std::string SearchScript() {
  std::string script(kScriptStart);
  // JSON is also a valid JavaScript expression, so the table goes in as it stands, with its
  // letters as plain UTF-8.
  script.append(FoldTableJson());
  // find has several ways to an answer. If the rarest word's entry carries all its records,
  // matches tests them at once. A single word within 32 bytes takes its count from the index, and
  // its list of files waits in later until showMore needs it. Otherwise the files of the rarest
  // word are kept where every other list has them too. A word cut to 32 bytes may match too much
  // in the index, so then each candidate's record is loaded and tested against the full word
  // before it is counted.
  script.append(kScriptRest);
  return script;
}

}  // namespace velkor
