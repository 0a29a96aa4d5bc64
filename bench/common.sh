# What run.sh and nights.sh share (sourced, not run): the timing helpers, the
# build of the program and the tools, and the generated boards. Expects
# root, scratch, epoch and files_per_area to be set.

now() { echo "${EPOCHREALTIME/,/.}"; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", b - a }'; }
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
  if (NR % 2) print v[(NR + 1) / 2]; else printf "%.4f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
smallest() { printf '%s\n' "$@" | sort -g | head -1; }

# Sets velkor: the binary VELKOR names, or a plain Release build of the
# repository (target velkor only); builds the board generator and the floor
# tool into the scratch folder.
build_programs() {
  if [ ! -x /usr/bin/time ]; then
    echo "bench: /usr/bin/time is missing (Debian package 'time'); installing it" >&2
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends time >&2
  fi
  if [ -n "${VELKOR:-}" ]; then
    velkor=$(cd "$(dirname "$VELKOR")" && pwd)/$(basename "$VELKOR")
  else
    echo "bench: building velkor (Release) in $scratch/cmake" >&2
    cmake -S "$root" -B "$scratch/cmake" -DCMAKE_BUILD_TYPE=Release \
          -DVELKOR_BUILD_TESTS=OFF >"$scratch/cmake.log"
    cmake --build "$scratch/cmake" --target velkor -j2 >>"$scratch/cmake.log"
    velkor=$scratch/cmake/src/velkor
  fi
  echo "bench: building the board generator and the floor tool" >&2
  g++ -std=c++20 -O2 -Wall -Wextra -I"$root/bench" \
      "$root/bench/generate_board.cpp" "$root"/bench/gen/*.cpp -o "$scratch/generate_board"
  g++ -std=c++20 -O2 -Wall -Wextra "$root/bench/io_floor.cpp" -o "$scratch/io_floor"
}

# Writes the board for $1 entries into $2 once; a marker records how.
make_board() {
  local entries=$1 board=$2 areas files marker
  if [ "$entries" -ge "$files_per_area" ] && [ $((entries % files_per_area)) -eq 0 ]; then
    areas=$((entries / files_per_area)); files=$files_per_area
  else
    areas=1; files=$entries
  fi
  marker="areas=$areas files=$files epoch=$epoch $(cat "$root/bench/generate_board.cpp" \
    "$root"/bench/gen/* | cksum)"
  if [ -f "$board/.made" ] && [ "$(cat "$board/.made")" = "$marker" ]; then return; fi
  rm -rf "$board"
  "$scratch/generate_board" --areas "$areas" --files "$files" --out "$board" \
    --epoch "$epoch" >&2
  echo "$marker" >"$board/.made"
}

# The inputs every variant reads, relative to the board folder (the
# configuration not included).
board_inputs() {
  printf '%s\n' AREA.DAT HEADER.TXT FOOTER.TXT
  find AREAS -type f -name 'FILES.D*' | sort
}

# Removed outputs are synced away so that freeing them costs no timed run.
clear_outputs() { rm -f "$@"; sync; }

# Instructions of one run under callgrind, divided by the entries.
instructions_per_entry() {
  local config=$1 entries=$2 refs
  refs=$(SOURCE_DATE_EPOCH=$epoch valgrind --tool=callgrind --callgrind-out-file=/dev/null \
           "$velkor" "$config" 2>&1 >/dev/null | awk '/refs:/ { gsub(",", "", $NF); print $NF }')
  awk -v r="$refs" -v e="$entries" 'BEGIN { printf "%.0f", r / e }'
}
