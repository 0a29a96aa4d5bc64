#!/usr/bin/env bash
# Profiles the list generator on a generated board (run bench/run.sh first,
# or give ENTRIES and the board is made the same way).
#
#   bench/profile.sh [ENTRIES]        default: 100000
#
# Builds an optimised binary with symbols (Release plus -g and frame
# pointers) into build/bench/profile, then
#   - perf record with the cpu-clock software event (this machine's perf has
#     no hardware counters) and prints the top functions, self and inclusive;
#   - valgrind --tool=callgrind and prints the top functions by instructions.
# Outputs stay in build/bench (velkor.perf, velkor.callgrind).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
scratch=${BENCH_DIR:-$root/build/bench}
epoch=${BENCH_EPOCH:-1718064000}
entries=${1:-100000}
mkdir -p "$scratch"
scratch=$(cd "$scratch" && pwd)
board=$scratch/board-$entries
export LC_ALL=C

if [ ! -f "$board/.made" ]; then
  RUNS=1 "$root/bench/run.sh" "$entries" >/dev/null
fi

echo "profile: building velkor with symbols in $scratch/profile" >&2
cmake -S "$root" -B "$scratch/profile" -DCMAKE_BUILD_TYPE=Release -DVELKOR_BUILD_TESTS=OFF \
      -DCMAKE_CXX_FLAGS="-g -fno-omit-frame-pointer" >"$scratch/profile.log"
cmake --build "$scratch/profile" --target velkor -j2 >>"$scratch/profile.log"
velkor=$scratch/profile/src/velkor
cd "$board"
export SOURCE_DATE_EPOCH=$epoch

if command -v perf >/dev/null 2>&1 && perf record -e cpu-clock -o /dev/null true 2>/dev/null; then
  rm -f LISTS/*; sync
  perf record -F 4999 -e cpu-clock -g -o "$scratch/velkor.perf" "$velkor" VELKOR.CFG \
    >/dev/null 2>"$scratch/perf.log"
  echo "== perf: self time, top 25 (user and kernel) =="
  perf report -i "$scratch/velkor.perf" --no-children --sort symbol --stdio 2>/dev/null |
    grep -E '^ +[0-9]' | head -25 || true
  echo "== perf: inclusive time, top 30 =="
  perf report -i "$scratch/velkor.perf" --children --sort symbol --stdio 2>/dev/null |
    grep -E '^ +[0-9]' | head -30 || true
  echo "== perf: by object =="
  perf report -i "$scratch/velkor.perf" --no-children --sort dso --stdio 2>/dev/null |
    grep -E '^ +[0-9]' || true
else
  echo "profile: perf cannot record here; callgrind only" >&2
fi

if command -v valgrind >/dev/null 2>&1; then
  rm -f LISTS/*
  valgrind --tool=callgrind --callgrind-out-file="$scratch/velkor.callgrind" \
    "$velkor" VELKOR.CFG >/dev/null 2>"$scratch/callgrind.log"
  echo "== callgrind: instructions, self, top 25 =="
  callgrind_annotate "$scratch/velkor.callgrind" 2>/dev/null |
    awk '/file:function/ { on = 1; next } on && NF' | head -25 | cut -c1-160 || true
  echo "== callgrind: instructions, inclusive, top 30 =="
  callgrind_annotate --inclusive=yes "$scratch/velkor.callgrind" 2>/dev/null |
    awk '/file:function/ { on = 1; next } on && NF' | head -30 | cut -c1-160 || true
else
  echo "profile: valgrind is missing" >&2
fi
