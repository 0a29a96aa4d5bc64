#!/usr/bin/env bash
# The search at a large board: the run's time and peak memory with every
# output and with every output but the search, the files of the index, and
# what one-word queries transfer and how long their results take.
#
#   bench/search.sh [ENTRIES]        default: 1000000
#
# Uses the boards of run.sh (1000 files per area, the same generator and
# marker) in BENCH_DIR, the "all" variant of variants.sh, and that variant
# with "HtmlSuche aus". VELKOR names the binary (default: the default
# preset's build). The queries run the site's own suche.js in node
# (search_query.js), which reads the index from disk: bytes are what a
# browser would fetch after the page, the script included; the time is the
# script's from its start to the shown results, the files read from the
# page cache, so it stands for the time after the last byte.
# RUNS (default 3) runs per variant; the medians are reported.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
scratch=${BENCH_DIR:-$root/build/bench}
entries=${1:-1000000}
runs=${RUNS:-3}
epoch=${BENCH_EPOCH:-1718064000}
files_per_area=1000
velkor=${VELKOR:-$root/build/default/src/velkor}
velkor=$(cd "$(dirname "$velkor")" && pwd)/$(basename "$velkor")
mkdir -p "$scratch"
scratch=$(cd "$scratch" && pwd)
export LC_ALL=C

g++ -std=c++20 -O2 -Wall -Wextra -I"$root/bench" \
    "$root/bench/generate_board.cpp" "$root"/bench/gen/*.cpp -o "$scratch/generate_board"
source "$root/bench/variants.sh"

board=$scratch/board-$entries
if [ "$entries" -ge "$files_per_area" ] && [ $((entries % files_per_area)) -eq 0 ]; then
  areas=$((entries / files_per_area)); files=$files_per_area
else
  areas=1; files=$entries
fi
marker="areas=$areas files=$files epoch=$epoch $(cat "$root/bench/generate_board.cpp" \
  "$root"/bench/gen/* | cksum)"
if [ ! -f "$board/.made" ] || [ "$(cat "$board/.made")" != "$marker" ]; then
  rm -rf "$board"
  "$scratch/generate_board" --areas "$areas" --files "$files" --out "$board" --epoch "$epoch" >&2
  echo "$marker" >"$board/.made"
fi
cd "$board"
config=$(variant_config all)
{ cat "$config"; printf 'HtmlSuche aus\n'; } >NOSEARCH.CFG

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
measure() {
  local cfg=$1 wall=() rss=()
  for ((i = 1; i <= runs; ++i)); do
    rm -rf SITE; rm -f LISTS/*; mkdir -p LISTS; sync
    SOURCE_DATE_EPOCH=$epoch /usr/bin/time -f '%e %M' -o "$scratch/time.txt" "$velkor" "$cfg" >/dev/null
    read -r seconds peak <"$scratch/time.txt"
    wall+=("$seconds"); rss+=("$peak")
    echo "bench: $cfg run $i: $seconds s, peak $peak KiB" >&2
  done
  echo "$(median "${wall[@]}") $(printf '%s\n' "${rss[@]}" | sort -n | tail -1)"
}

read -r wall_without rss_without < <(measure NOSEARCH.CFG)
read -r wall_with rss_with < <(measure "$config")

echo
echo "$entries entries: run with every output but the search: $wall_without s, peak $((rss_without / 1024)) MiB"
echo "$entries entries: run with every output and the search: $wall_with s, peak $((rss_with / 1024)) MiB"
count() { find SITE -maxdepth 1 -name "$1" | wc -l; }
echo "index: $(count 'suche.w.*.json') word shards, $(count 'suche.p.*.json') posting shards," \
     "$(count 'suche.r.*.json') record shards," \
     "$(($(count 'suche.d.*.json') + $(count 'suche.q.*.json'))) directory files," \
     "$(du -cb SITE/suche.* | tail -1 | cut -f1) bytes in all"
largest=$(find SITE -maxdepth 1 -name 'suche.*' -printf '%s %f\n' | sort -n | tail -1)
echo "largest file of the index: $largest"

# The words by how many files they are in, from the word shards: the rarest
# (a file's own name), a common one and the most common one.
read -r rare common most < <(node -e '
  const fs = require("fs");
  const counts = [];
  for (const f of fs.readdirSync("SITE")) {
    if (!/^suche\.w\.[0-9a-f]{12}\.json$/.test(f)) continue;
    for (const e of JSON.parse(fs.readFileSync("SITE/" + f)).e) counts.push([e[1], e[0]]);
  }
  counts.sort((a, b) => a[0] - b[0]);
  const words = counts.filter((c) => /^[a-z]{4,}$/.test(c[1]));
  const rare = counts.find((c) => c[0] === 1 && /\./.test(c[1]))[1];
  const common = words[Math.floor(words.length * 0.9)][1];
  const most = words[words.length - 1][1];
  console.log(rare, common, most);')
echo "queries (one word; bytes after the page, the script included):"
node "$root/bench/search_query.js" SITE "$rare" "$common" "$most" "${rare%%.*}" b sammlung
