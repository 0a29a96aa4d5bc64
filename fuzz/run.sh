#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each of them for SECONDS
# (default 60), one after the other, on its corpus in fuzz/corpus/<target>.
# New inputs that reach new code are added to a working copy of the corpus in
# build/fuzz/corpus/<target>; a crash input is left in build/fuzz/findings/.
# Usage: fuzz/run.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(settings area_record file_database entry_lines run catalogue site search)

build=build/fuzz
# The targets write their small files for every input; a memory file system
# makes that cheap.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER="${CXX:-clang++}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${JOBS:-2}" >/dev/null

mkdir -p "$build/findings"
status=0
for target in "${targets[@]}"; do
  case "$target" in
    area_record|run|catalogue|site) max_len=16384 ;;
    *) max_len=4096 ;;
  esac
  work="$build/corpus/$target"
  mkdir -p "$work"
  echo "== $target: ${seconds}s"
  if ! "$build/fuzz_$target" "$work" "fuzz/corpus/$target" \
      -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$build/findings/$target-" \
      2>"$build/$target.log"; then
    echo "   finding: see $build/$target.log and $build/findings/"
    status=1
  fi
  grep -E '^stat::(number_of_executed_units|peak_rss_mb)|(INITED|DONE) +cov' \
    "$build/$target.log" | sed 's/^/   /' || true
done
exit $status
