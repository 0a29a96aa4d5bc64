#!/usr/bin/env bash
# Times drive lookups: a board on a mapped drive whose area file names its
# folders in another case than the disk (D:\FILES\AREA00001\ against
# files/area00001/), against the same board named in exact case.
#
#   bench/drive_lookup.sh [AREAS ...]        default: 1000 20000
#
# Builds velkor and velkor-mkboard (a plain Release configure of the
# repository into build/bench/cmake), makes each board once with the board
# builder (timed), then alternates RUNS times after a warm-up:
#   1. the program on the exact-case area file;
#   2. the program on the case-differing area file.
# Both runs read the same FILES.DAT and FILES.DMP files through the same
# `Laufwerk D:` line, and their lists must be byte-identical.
# Reported: median wall seconds of each, their ratio, and the board builder's
# seconds for the board's description.
#
# Environment: RUNS (default 3), FILES (files per area, default 5), LIMIT
# (seconds before a run is given up, default 600; shown as ">LIMIT"),
# BENCH_DIR (scratch, default build/bench), BENCH_EPOCH (fixed "today",
# default 1718064000 = 2024-06-11), VELKOR and MKBOARD (time these binaries
# instead of building them).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
scratch=${BENCH_DIR:-$root/build/bench}
runs=${RUNS:-3}
files=${FILES:-5}
limit=${LIMIT:-600}
epoch=${BENCH_EPOCH:-1718064000}
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1000 20000)
mkdir -p "$scratch"
scratch=$(cd "$scratch" && pwd)
export LC_ALL=C

# --- build -----------------------------------------------------------------
if [ -z "${VELKOR:-}" ] || [ -z "${MKBOARD:-}" ]; then
  echo "drive_lookup: building velkor and velkor-mkboard (Release) in $scratch/cmake" >&2
  cmake -S "$root" -B "$scratch/cmake" -DCMAKE_BUILD_TYPE=Release \
        -DVELKOR_BUILD_TESTS=OFF >"$scratch/cmake.log"
  cmake --build "$scratch/cmake" --target velkor velkor-mkboard -j2 >>"$scratch/cmake.log"
fi
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
velkor=$(absolute "${VELKOR:-$scratch/cmake/src/velkor}")
mkboard=$(absolute "${MKBOARD:-$scratch/cmake/tools/velkor-mkboard}")

# --- helpers ---------------------------------------------------------------
now() { echo "${EPOCHREALTIME/,/.}"; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", b - a }'; }
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
  if (NR % 2) print v[(NR + 1) / 2]; else printf "%.4f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The databases of $1 areas in files/areaNNNNN/ (area file AREA-HOST.DAT,
# unused), then two area files without databases that name the same folders
# as DOS paths: in the disk's case, and in upper case.
describe_databases() {
  awk -v n="$1" -v f="$files" 'BEGIN {
    print "areafile AREA-HOST.DAT"
    for (i = 1; i <= n; ++i) {
      printf "area DRV%05d\n  desc Bereich %d\n  download files/area%05d/\n", i, i, i
      printf "  file PROG%04d.ZIP\n    size %d\n    date 2024-06-01\n", i % 10000, i
      printf "    desc Ein Programm aus Bereich %d\n    copies %d\n", i, f
    } }'
}
describe_area_file() {
  awk -v n="$1" -v out="$2" -v folder="$3" -v area="$4" 'BEGIN {
    print "areafile " out
    for (i = 1; i <= n; ++i) {
      printf "area DRV%05d\n  desc Bereich %d\n  download D:\\%s\\%s%05d\\\n  nodatabase\n",
        i, i, folder, area, i
    } }'
}

make_board() {
  local areas=$1 board=$2 marker t0 t1
  marker="areas=$areas files=$files epoch=$epoch $(cat "$0" | cksum)"
  if [ -f "$board/.made" ] && [ "$(head -1 "$board/.made")" = "$marker" ]; then return; fi
  rm -rf "$board"
  mkdir -p "$board/LISTS"
  describe_databases "$areas" >"$board/databases.txt"
  describe_area_file "$areas" AREA-EXACT.DAT files area >"$board/exact.txt"
  describe_area_file "$areas" AREA-CASE.DAT FILES AREA >"$board/case.txt"
  t0=$(now)
  SOURCE_DATE_EPOCH=$epoch "$mkboard" "$board/databases.txt" "$board"
  t1=$(now)
  SOURCE_DATE_EPOCH=$epoch "$mkboard" "$board/exact.txt" "$board"
  SOURCE_DATE_EPOCH=$epoch "$mkboard" "$board/case.txt" "$board"
  for kind in EXACT CASE; do
    printf 'AreaDat AREA-%s.DAT\nFlistname LISTS/FILES-%s.TXT\nLaufwerk D: %s\n' \
      "$kind" "$kind" "$board" >"$board/$kind.CFG"
  done
  printf '%s\n%s\n' "$marker" "$(elapsed "$t0" "$t1")" >"$board/.made"
}

# Prints the wall seconds of one run, or ">LIMIT" when it was given up.
time_run() {
  local board=$1 kind=$2 t0 t1 status=0
  rm -f "$board/LISTS/FILES-$kind.TXT"
  t0=$(now)
  (cd "$board" && SOURCE_DATE_EPOCH=$epoch timeout "$limit" "$velkor" "$kind.CFG" \
     >"$scratch/console-$kind.txt") || status=$?
  t1=$(now)
  if [ "$status" -eq 124 ]; then echo ">$limit"; return; fi
  [ "$status" -eq 0 ] || { echo "drive_lookup: velkor failed ($status)" >&2; exit 1; }
  if grep -q "nicht gefunden" "$scratch/console-$kind.txt"; then
    echo "drive_lookup: a lookup failed on the $kind board" >&2; exit 1
  fi
  elapsed "$t0" "$t1"
}

# A median over runs that were given up is given up as well.
median_or_limit() {
  case " $* " in *" >"*) echo ">$limit" ;; *) median "$@" ;; esac
}

# --- measure ---------------------------------------------------------------
results=()
for areas in "${sizes[@]}"; do
  board=$scratch/drives-$areas
  make_board "$areas" "$board"
  builder=$(sed -n 2p "$board/.made")

  exact_first=$(time_run "$board" EXACT)
  case_first=$(time_run "$board" CASE)
  if [[ $case_first != ">"* ]] && ! cmp -s "$board/LISTS/FILES-EXACT.TXT" \
       "$board/LISTS/FILES-CASE.TXT"; then
    echo "drive_lookup: the two lists of $areas areas differ" >&2; exit 1
  fi
  exact=() case=()
  for ((i = 1; i <= runs; ++i)); do
    exact+=("$(time_run "$board" EXACT)")
    if [[ $case_first == ">"* ]]; then case+=("$case_first"); else case+=("$(time_run "$board" CASE)"); fi
    echo "drive_lookup: $areas areas, run $i: exact ${exact[-1]} s, case ${case[-1]} s" >&2
  done
  e=$(median "${exact[@]}")
  c=$(median_or_limit "${case[@]}")
  ratio=$(awk -v e="$e" -v c="$c" 'BEGIN { if (c ~ /^>/) print "-"; else printf "%.2f", c / e }')
  [[ $c == ">"* ]] || c=$(printf '%.3f' "$c")
  results+=("$(printf '%7d %7d %9.3f %9s %6s %9.2f' "$areas" "$((areas * files))" "$e" "$c" \
    "$ratio" "$builder")")
done

echo
echo "Seconds are wall-clock medians of $runs runs after a warm-up; ratio = case / exact;"
echo "builder = velkor-mkboard writing the board's databases (once)."
printf '%7s %7s %9s %9s %6s %9s\n' areas entries exact_s case_s ratio builder_s
printf '%s\n' "${results[@]}"
