#!/usr/bin/env bash
# Times three nights of the program on the same generated board, side by
# side with the tight I/O floor, and counts the outputs each night replaced.
#
#   bench/nights.sh [ENTRIES ...]        default: 100000 1000000
#
#   first  every output folder empty: everything is written;
#   warm   the same board again, the outputs of the first night in place:
#          nothing changed, so nothing should be replaced;
#   one    one file added to the first area (dated today, so also on the
#          new-files pages and in the feed), the outputs of the warm night in
#          place: only the outputs whose bytes differ should be replaced.
# and the floor: bench/io_floor reads every input and writes the bytes of
# every output into fresh files of their own (see README, "Floors").
#
# Each round runs the three nights and the floor one after the other
# (alternating, RUNS rounds after a warm-up), each under /usr/bin/time for
# its peak resident set, CPU seconds and the bytes it wrote (what the kernel
# counted as written into the page cache, temporary files included). Before
# each timed step the disk is synced. The outputs' inode and modification
# time are taken before and after the warm and the one-change night: a file
# whose inode or time moved was replaced. In the first round the one-change
# night also tells how many outputs differ (md5sum of every output before and
# after), how many were replaced although their bytes stayed the same, and
# how many differ but were not replaced (never more than none). The added file is taken
# away again after each round, so the board stays the generated one.
#
# Reported per board and night: median wall seconds, ratio to the first
# night, ratio to the floor, peak MiB, CPU seconds, MiB written and its
# share of the first night's, outputs replaced of all outputs; and for boards
# of at most INSTR_MAX entries the instructions per entry (callgrind) of the
# first and the warm night.
#
# Environment: RUNS (default 5), BENCH_DIR, BENCH_EPOCH, VELKOR, INSTR_MAX as
# for run.sh; VARIANT (default "all", see variants.sh).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
scratch=${BENCH_DIR:-$root/build/bench}
runs=${RUNS:-5}
variant=${VARIANT:-all}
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

# Every output the variant wrote, with its inode and modification time.
output_files() { { ls LISTS/* 2>/dev/null; [ -d SITE ] && find SITE -type f; } | sort; }
identities() { output_files | xargs -d '\n' stat -c '%i %.9Y %n' | sort; }
replaced_count() { comm -13 "$1" "$2" | wc -l; }

# Adds one file, dated today, at the end of the first area's database, after
# keeping the database as it was; put_back_area restores it.
first_area() { find AREAS -mindepth 1 -maxdepth 1 -type d | sort | head -1; }
add_one_file() {
  local area
  area=$(first_area)
  cp "$area/FILES.DAT" "$scratch/FILES.DAT.kept"
  cp "$area/FILES.DMP" "$scratch/FILES.DMP.kept"
  python3 - "$area" "$epoch" <<'PY'
import datetime, struct, sys
area, epoch = sys.argv[1], int(sys.argv[2])
day = datetime.datetime.fromtimestamp(epoch, datetime.timezone.utc).date()
date = (day.year - 1980) << 9 | day.month << 5 | day.day
time = 12 << 11 | 34 << 5
record = bytearray(64)
record[0:9] = b"NEUDA.ZIP"
struct.pack_into("<HHI", record, 28, time, date, 0)
struct.pack_into("<I", record, 34, 123456)
text = "Eine Datei, die heute dazukam".encode("cp437") + b"\0"
with open(area + "/FILES.DAT", "ab") as f: f.write(record)
with open(area + "/FILES.DMP", "ab") as f: f.write(struct.pack("<H", len(text)) + text)
PY
}
put_back_area() {
  local area
  area=$(first_area)
  cp "$scratch/FILES.DAT.kept" "$area/FILES.DAT"
  cp "$scratch/FILES.DMP.kept" "$area/FILES.DMP"
}

# Runs the program under /usr/bin/time; sets wall, peak (KiB), cpu and
# written (bytes).
timed_program() {
  local t0 t1 out user system
  sync
  t0=$(now)
  SOURCE_DATE_EPOCH=$epoch /usr/bin/time -f '%M %U %S %O' -o "$scratch/time.txt" \
    "$velkor" "$config" >/dev/null
  t1=$(now)
  wall=$(elapsed "$t0" "$t1")
  read -r peak user system out <"$scratch/time.txt"
  cpu=$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.2f", u + s }')
  written=$((out * 512))
}

results=()
for entries in "${sizes[@]}"; do
  board=$scratch/board-$entries
  make_board "$entries" "$board"
  cd "$board"
  mapfile -t board_inputs < <(board_inputs)
  config=$(variant_config "$variant")
  inputs=("$config" "${board_inputs[@]}")
  copies=$scratch/floor-copies

  rm -rf SITE LISTS/*
  SOURCE_DATE_EPOCH=$epoch "$velkor" "$config" >/dev/null  # warm-up
  mapfile -t outputs < <(output_files)
  declare -A wall_of=() peak_of=() cpu_of=() written_of=() replaced_of=()
  for night in first warm one floor; do wall_of[$night]=""; peak_of[$night]=0; cpu_of[$night]=""
    written_of[$night]=""; replaced_of[$night]=""; done

  for ((i = 1; i <= runs; ++i)); do
    rm -rf SITE LISTS/*; sync
    timed_program
    wall_of[first]+=" $wall"; cpu_of[first]+=" $cpu"; written_of[first]+=" $written"
    [ "$peak" -gt "${peak_of[first]}" ] && peak_of[first]=$peak

    identities >"$scratch/before.txt"
    timed_program
    identities >"$scratch/after.txt"
    wall_of[warm]+=" $wall"; cpu_of[warm]+=" $cpu"; written_of[warm]+=" $written"
    [ "$peak" -gt "${peak_of[warm]}" ] && peak_of[warm]=$peak
    replaced_of[warm]+=" $(replaced_count "$scratch/before.txt" "$scratch/after.txt")"

    add_one_file
    identities >"$scratch/before.txt"
    [ "$i" -eq 1 ] && output_files | xargs -d '\n' md5sum | sort >"$scratch/sums-before.txt"
    timed_program
    identities >"$scratch/after.txt"
    wall_of[one]+=" $wall"; cpu_of[one]+=" $cpu"; written_of[one]+=" $written"
    [ "$peak" -gt "${peak_of[one]}" ] && peak_of[one]=$peak
    replaced_of[one]+=" $(replaced_count "$scratch/before.txt" "$scratch/after.txt")"
    if [ "$i" -eq 1 ]; then
      output_files | xargs -d '\n' md5sum | sort >"$scratch/sums-after.txt"
      comm -13 "$scratch/sums-before.txt" "$scratch/sums-after.txt" | awk '{ print $2 }' | sort \
        >"$scratch/differ.txt"
      comm -13 "$scratch/before.txt" "$scratch/after.txt" | awk '{ print $3 }' | sort >"$scratch/replaced.txt"
      echo "bench: $entries entries, one change: $(wc -l <"$scratch/differ.txt") outputs differ," \
           "$(comm -13 "$scratch/differ.txt" "$scratch/replaced.txt" | wc -l) replaced although" \
           "the same, $(comm -23 "$scratch/differ.txt" "$scratch/replaced.txt" | wc -l) differ" \
           "and were not replaced" >&2
    fi
    put_back_area

    # The outputs as they are now: a night may name files of the search anew.
    mapfile -t outputs < <(output_files)
    rm -rf "$copies"; sync
    t0=$(now); "$scratch/io_floor" --read "${inputs[@]}" --into "$copies" "${outputs[@]}"; t1=$(now)
    wall_of[floor]+=" $(elapsed "$t0" "$t1")"
    echo "bench: $entries entries, round $i: first ${wall_of[first]##* } s," \
         "warm ${wall_of[warm]##* } s (${replaced_of[warm]##* } replaced)," \
         "one change ${wall_of[one]##* } s (${replaced_of[one]##* } replaced)," \
         "floor ${wall_of[floor]##* } s" >&2
  done
  rm -rf "$copies"

  instr_first=- instr_warm=-
  if [ "$instr_max" -gt 0 ] && [ "$entries" -le "$instr_max" ] && command -v valgrind >/dev/null; then
    rm -rf SITE LISTS/*; sync
    instr_first=$(instructions_per_entry "$config" "$entries")
    instr_warm=$(instructions_per_entry "$config" "$entries")
  fi

  first=$(median ${wall_of[first]})
  first_written=$(median ${written_of[first]})
  floor=$(median ${wall_of[floor]})
  for night in first warm one; do
    instr=-
    [ "$night" = first ] && instr=$instr_first
    [ "$night" = warm ] && instr=$instr_warm
    replaced=-
    [ "$night" = first ] || replaced="$(median ${replaced_of[$night]})/${#outputs[@]}"
    results+=("$(awk -v e="$entries" -v n="$night" -v w="$(median ${wall_of[$night]})" \
      -v f="$first" -v fl="$floor" -v k="${peak_of[$night]}" -v c="$(median ${cpu_of[$night]})" \
      -v b="$(median ${written_of[$night]})" -v fb="$first_written" -v r="$replaced" -v i="$instr" 'BEGIN {
      printf "%9d %-6s %8.3f %6.2f %8.3f %6.2f %7.1f %6.2f %9.1f %7.2f%% %11s %7s",
        e, n, w, w / f, fl, w / fl, k / 1024, c, b / 1048576, 100 * b / fb, r, i }')")
  done
  cd "$root"
done

echo
echo "Nights of the variant \"$variant\"; seconds are wall-clock medians of $runs rounds;"
echo "/first and /floor are ratios to the first night and to the tight floor;"
echo "written = bytes the run wrote (page cache, temporary files included), median;"
echo "replaced = outputs whose inode or time moved, of all outputs; instr = per entry."
printf '%9s %-6s %8s %6s %8s %6s %7s %6s %9s %8s %11s %7s\n' entries night seconds /first \
  floor /floor peakMiB cpu_s writtenMiB /first replaced instr
printf '%s\n' "${results[@]}"
