#!/usr/bin/env bash
# Profiles the list generator on a generated board (run bench/run.sh first,
# or give ENTRIES and the board is made the same way).
#
#   bench/profile.sh [ENTRIES] [VARIANT]   default: 100000 lists
#
# VARIANT is one of run.sh's: "lists" (the generated configuration) or "all"
# (every output: lists, site with a Weblink, catalogue; see variants.sh).
# Builds an optimised binary with symbols (Release plus -g and frame
# pointers) into build/bench/profile, then
#   - perf record with the cpu-clock software event (this machine's perf has
#     no hardware counters) and prints the top functions, self and inclusive;
#   - valgrind --tool=callgrind on a copy without the debug sections, so that
#     code inlined into a function counts as that function's own (with line
#     tables, callgrind_annotate would split a function by the header its
#     inlined code came from), and prints the top functions by instructions,
#     self and inclusive, per entry and as a share of the whole run.
# Outputs stay in build/bench (velkor-VARIANT.perf, velkor-VARIANT.callgrind,
# and the breakdown as callgrind-VARIANT.txt). TOP (default 30) rows a table.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
scratch=${BENCH_DIR:-$root/build/bench}
epoch=${BENCH_EPOCH:-1718064000}
entries=${1:-100000}
variant=${2:-lists}
top=${TOP:-30}
mkdir -p "$scratch"
scratch=$(cd "$scratch" && pwd)
board=$scratch/board-$entries
export LC_ALL=C
source "$root/bench/variants.sh"

if [ ! -f "$board/.made" ]; then
  RUNS=1 INSTR_MAX=0 VARIANTS=lists "$root/bench/run.sh" "$entries" >/dev/null
fi

echo "profile: building velkor with symbols in $scratch/profile" >&2
cmake -S "$root" -B "$scratch/profile" -DCMAKE_BUILD_TYPE=Release -DVELKOR_BUILD_TESTS=OFF \
      -DCMAKE_CXX_FLAGS="-g -fno-omit-frame-pointer" >"$scratch/profile.log"
cmake --build "$scratch/profile" --target velkor -j2 >>"$scratch/profile.log"
velkor=$scratch/profile/src/velkor
cd "$board"
config=$(variant_config "$variant")
export SOURCE_DATE_EPOCH=$epoch

# Removes what the variant wrote last time, so every profiled run starts alike.
clear_variant() { rm -f LISTS/*; rm -rf SITE; sync; }

if command -v perf >/dev/null 2>&1 && perf record -e cpu-clock -o /dev/null true 2>/dev/null; then
  clear_variant
  perf record -F 4999 -e cpu-clock -g -o "$scratch/velkor-$variant.perf" "$velkor" "$config" \
    >/dev/null 2>"$scratch/perf.log"
  echo "== perf ($variant): self time, top 25 (user and kernel) =="
  perf report -i "$scratch/velkor-$variant.perf" --no-children --sort symbol --stdio 2>/dev/null |
    grep -E '^ +[0-9]' | head -25 || true
  echo "== perf ($variant): inclusive time, top 30 =="
  perf report -i "$scratch/velkor-$variant.perf" --children --sort symbol --stdio 2>/dev/null |
    grep -E '^ +[0-9]' | head -30 || true
  echo "== perf ($variant): by object =="
  perf report -i "$scratch/velkor-$variant.perf" --no-children --sort dso --stdio 2>/dev/null |
    grep -E '^ +[0-9]' || true
else
  echo "profile: perf cannot record here; callgrind only" >&2
fi

# The rows of callgrind_annotate as "per entry, share, function": the count
# divided by the entries and by the whole run, and the function without its
# source file, object file, parameters and template arguments
# ("rapidjson::Writer<...>::WriteString").
per_entry_table() {
  awk -v entries="$entries" -v all="$total_instructions" -v top="$top" '
    function shortened(name,    i, c, out, angle, brace) {
      gsub(/\(anonymous namespace\)/, "{anonymous}", name)
      gsub(/\[abi:cxx11\]/, "", name)
      for (i = 1; i <= length(name); ++i) {
        c = substr(name, i, 1)
        if (angle == 0 && out ~ /operator[<>-]?$/ && (c == "<" || c == ">" || c == "(")) {
          out = out c
          continue
        }
        if (c == "<") { if (angle++ == 0) out = out "<...>"; continue }
        if (c == ">") { --angle; continue }
        if (angle > 0) continue
        if (c == "{") ++brace
        if (c == "}") --brace
        if (c == "(" && brace == 0 && i > 1) break
        out = out c
      }
      return out
    }
    /file:function/ { on = 1; next }
    on && /^ *[0-9,]+ / && rows < top {
      ++rows
      count = $1; gsub(",", "", count)
      name = $0
      sub(/^ *[0-9,]+ +(\([^)]*\) +)?/, "", name)
      sub(/^[^:]*:/, "", name)
      sub(/ \[[^]]*\]$/, "", name)
      printf "%8.0f %6.2f%%  %s\n", count / entries, 100 * count / all, substr(shortened(name), 1, 100)
    }'
}

if command -v valgrind >/dev/null 2>&1; then
  objcopy --strip-debug "$velkor" "$scratch/profile/velkor-symbols-only"
  clear_variant
  valgrind --tool=callgrind --callgrind-out-file="$scratch/velkor-$variant.callgrind" \
    "$scratch/profile/velkor-symbols-only" "$config" >/dev/null 2>"$scratch/callgrind.log"
  total_instructions=$(awk '/refs:/ { gsub(",", "", $NF); print $NF }' "$scratch/callgrind.log")
  {
    echo "== callgrind ($variant, $entries entries): $total_instructions instructions," \
         "$(awk -v t="$total_instructions" -v e="$entries" 'BEGIN { printf "%.0f", t / e }') per entry =="
    echo "== self: per entry, share, function (top $top) =="
    callgrind_annotate --threshold=100 --auto=no "$scratch/velkor-$variant.callgrind" 2>/dev/null |
      per_entry_table
    echo "== inclusive: per entry, share, function (top $top) =="
    callgrind_annotate --threshold=100 --auto=no --inclusive=yes "$scratch/velkor-$variant.callgrind" \
      2>/dev/null |
      per_entry_table
  } | tee "$scratch/callgrind-$variant.txt"
else
  echo "profile: valgrind is missing" >&2
fi
