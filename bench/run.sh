#!/usr/bin/env bash
# Times the list generator on large generated boards against an I/O floor.
#
#   bench/run.sh [ENTRIES ...]        default: 100000 1000000
#
# Builds the optimised program (a plain Release configure of the repository
# into build/bench/cmake, target velkor only), the board generator and the
# tight floor tool, writes each board once (1000 files per area; smaller or
# uneven counts give one area), then alternates in one session, RUNS times
# after a warm-up:
#   1. the program's wall time (SOURCE_DATE_EPOCH fixed, console to /dev/null);
#   2. the I/O floor: cat of every input file to /dev/null plus cat of the
#      produced outputs into a new file (the same bytes the program writes);
#   3. the tight floor: the same bytes moved by bench/io_floor through one
#      reused buffer, each output into a fresh file of its own as the
#      program writes them (cat pays a buffer allocation per file; see README);
#   4. one more program run under /usr/bin/time -v: peak resident memory and
#      CPU seconds (user + system).
# Reported: medians of the wall times, their ratio, the peak memory (largest
# of all runs) and the program's CPU seconds (median).
#
# Each board is measured in two variants: "lists" (the generated VELKOR.CFG:
# both text lists) and "all" (the same plus HtmlOrdner, JsonListe and a
# Weblink line that matches every area: the lists, the site with a download
# link for every file and the catalogue from the same pass; see variants.sh).
# The floors of a variant read its inputs and move the bytes of every file
# it writes. For boards of at most INSTR_MAX entries, one more run under
# valgrind's callgrind counts the instructions, reported per entry.
#
# Environment: RUNS (default 7, at least 5), BENCH_DIR (scratch, default
# build/bench), BENCH_EPOCH (fixed "today", default 1718064000 = 2024-06-11),
# VELKOR (time this binary instead of building one), VARIANTS (default
# "lists all"), INSTR_MAX (default 100000; 0 for no instruction counts).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
scratch=${BENCH_DIR:-$root/build/bench}
runs=${RUNS:-7}
variants=(${VARIANTS:-lists all})
instr_max=${INSTR_MAX:-100000}
epoch=${BENCH_EPOCH:-1718064000}
files_per_area=1000
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(100000 1000000)
mkdir -p "$scratch"
scratch=$(cd "$scratch" && pwd)
export LC_ALL=C

source "$root/bench/common.sh"
source "$root/bench/variants.sh"
build_programs

# --- measure ---------------------------------------------------------------
results=()
for entries in "${sizes[@]}"; do
  board=$scratch/board-$entries
  make_board "$entries" "$board"
  cd "$board"
  mapfile -t board_inputs < <(board_inputs)
  copy=$scratch/floor-copy.bin
  copies=$scratch/floor-copies

  for variant in "${variants[@]}"; do
    config=$(variant_config "$variant")
    inputs=("$config" "${board_inputs[@]}")
    rm -rf SITE
    # Warm-up: fills the page cache and checks that every step succeeds.
    SOURCE_DATE_EPOCH=$epoch "$velkor" "$config" >/dev/null
    mapfile -t outputs < <(variant_outputs "$variant")
    clear_outputs "$copy"
    cat "${inputs[@]}" >/dev/null; cat "${outputs[@]}" >"$copy"
    rm -rf "$copies"
    "$scratch/io_floor" --read "${inputs[@]}" --into "$copies" "${outputs[@]}"

    program=() floor=() tight=() rss=() cpu=()
    for ((i = 1; i <= runs; ++i)); do
      clear_outputs "${outputs[@]}"
      t0=$(now); SOURCE_DATE_EPOCH=$epoch "$velkor" "$config" >/dev/null; t1=$(now)
      program+=("$(elapsed "$t0" "$t1")")

      clear_outputs "$copy"
      t0=$(now); cat "${inputs[@]}" >/dev/null; cat "${outputs[@]}" >"$copy"; t1=$(now)
      floor+=("$(elapsed "$t0" "$t1")")

      clear_outputs "$copy"; rm -rf "$copies"; sync
      t0=$(now); "$scratch/io_floor" --read "${inputs[@]}" --into "$copies" "${outputs[@]}"; t1=$(now)
      tight+=("$(elapsed "$t0" "$t1")")

      clear_outputs "${outputs[@]}"
      SOURCE_DATE_EPOCH=$epoch /usr/bin/time -f '%M %U %S' -o "$scratch/time.txt" \
        "$velkor" "$config" >/dev/null
      read -r peak user system <"$scratch/time.txt"
      rss+=("$peak")
      cpu+=("$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.2f", u + s }')")
      echo "bench: $entries entries, $variant, run $i: program ${program[-1]} s," \
           "floor ${floor[-1]} s, tight ${tight[-1]} s, peak $peak KiB, cpu ${cpu[-1]} s" >&2
    done

    instr=-
    if [ "$instr_max" -gt 0 ] && [ "$entries" -le "$instr_max" ] && command -v valgrind >/dev/null; then
      clear_outputs "${outputs[@]}"
      instr=$(instructions_per_entry "$config" "$entries")
    fi
    input_bytes=$(cat "${inputs[@]}" | wc -c)
    output_bytes=$(cat "${outputs[@]}" | wc -c)
    results+=("$(awk -v e="$entries" -v v="$variant" -v p="$(median "${program[@]}")" \
      -v pmin="$(smallest "${program[@]}")" -v f="$(median "${floor[@]}")" \
      -v t="$(median "${tight[@]}")" -v k="$(printf '%s\n' "${rss[@]}" | sort -n | tail -1)" \
      -v c="$(median "${cpu[@]}")" -v ib="$input_bytes" -v ob="$output_bytes" -v n="$instr" 'BEGIN {
      printf "%9d %-5s %8.3f %8.3f %8.3f %6.2f %8.3f %6.2f %7.1f %7.2f %7.0f %7.1f %7.1f %8s",
        e, v, p, pmin, f, p / f, t, p / t, k / 1024, c, p / e * 1e9, ib / 1048576, ob / 1048576, n }')")
  done
  rm -rf "$copy" "$copies"
  cd "$root"
done

echo
echo "Seconds are wall-clock medians of $runs runs (min: fastest program run);"
echo "ratio = program / floor; peak = largest resident set of all runs;"
echo "instr = instructions per entry (callgrind, one run)."
printf '%9s %-5s %8s %8s %8s %6s %8s %6s %7s %7s %7s %7s %7s %8s\n' entries what program \
  min floor ratio tight ratio peakMiB cpu_s ns/entry inMiB outMiB instr
printf '%s\n' "${results[@]}"
