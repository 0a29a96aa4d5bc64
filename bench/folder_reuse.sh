#!/usr/bin/env bash
# Times download folders that come back for later areas: AREAS areas (default
# 40) whose download folders alternate between D:\A\ and D:\B\, two folders of
# NAMES names each (default 100000) in lower case as a copy to Linux leaves
# them, FILES files an area (default 25). With a site and a Weblink, every
# file of every area is looked for in its folder.
#
#   bench/folder_reuse.sh [NAMES]
#
# Times the program given as VELKOR (default build/default/src/velkor) and,
# when BEFORE names another binary, that one too, RUNS times each (default
# 3) after a warm-up, alternating; both must write the same pages. Reported:
# median wall seconds and the largest peak memory (GNU time's maximum
# resident set) of each. Scratch in BENCH_DIR (default build/bench).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
scratch=${BENCH_DIR:-$root/build/bench}
names=${1:-100000}
areas=${AREAS:-40}
files=${FILES:-25}
runs=${RUNS:-3}
velkor=${VELKOR:-$root/build/default/src/velkor}
mkboard=${MKBOARD:-$root/build/default/tools/velkor-mkboard}
before=${BEFORE:-}
epoch=1718064000
export LC_ALL=C
mkdir -p "$scratch"
scratch=$(cd "$scratch" && pwd)
board=$scratch/folder-reuse-$names-$areas-$files

if [ ! -f "$board/.made" ]; then
  rm -rf "$board"
  mkdir -p "$board/d/a" "$board/d/b"
  (cd "$board/d/a" && seq -f 'file%06g.zip' 1 "$names" | xargs touch)
  (cd "$board/d/b" && seq -f 'file%06g.zip' 1 "$names" | xargs touch)
  awk -v n="$areas" -v f="$files" 'BEGIN {
    for (i = 1; i <= n; ++i) {
      printf "area AREA%03d\n  desc Bereich %d\n  download D:\\%s\\\n", i, i, i % 2 ? "A" : "B"
      printf "  listpath db/AREA%03d.BBS\n", i
      for (j = 1; j <= f; ++j) printf "  file FILE%06d.ZIP\n    date 2024-06-01\n", i * f + j
    } }' >"$board/board.txt"
  SOURCE_DATE_EPOCH=$epoch "$mkboard" "$board/board.txt" "$board" >/dev/null
  printf 'AreaDat AREA.DAT\nFlistname LISTS/FILES.TXT\nHtmlOrdner SITE\nLaufwerk D: %s/d\n%s\n' \
    "$board" 'Weblink D:\ https://dateien.example/' >"$board/VELKOR.CFG"
  mkdir -p "$board/LISTS"
  touch "$board/.made"
fi

# Prints "seconds kilobytes" of one run of $1 into the site folder SITE-$2.
time_run() {
  rm -rf "$board/SITE" "$board/LISTS/FILES.TXT"
  (cd "$board" && SOURCE_DATE_EPOCH=$epoch /usr/bin/time -f '%e %M' -o "$scratch/time.txt" \
     "$1" VELKOR.CFG >/dev/null)
  rm -rf "$board/SITE-$2" && mv "$board/SITE" "$board/SITE-$2"
  cat "$scratch/time.txt"
}

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
largest() { printf '%s\n' "$@" | sort -g | tail -1; }

report() {
  local label=$1 binary=$2 secs=() kb=() out
  time_run "$binary" "$label" >/dev/null
  for ((i = 1; i <= runs; ++i)); do
    out=$(time_run "$binary" "$label")
    secs+=("${out% *}") kb+=("${out#* }")
  done
  printf '%-8s %8s s %8s KiB\n' "$label" "$(median "${secs[@]}")" "$(largest "${kb[@]}")"
}

echo "folder_reuse: $areas areas alternating between two folders of $names names, $files files an area"
report after "$velkor"
if [ -n "$before" ]; then
  report before "$before"
  diff -r "$board/SITE-after" "$board/SITE-before" >/dev/null ||
    { echo "folder_reuse: the two sites differ" >&2; exit 1; }
fi
