#!/usr/bin/env bash
# Runs every fuzz target once over its corpora (the committed seeds and, when
# fuzz/run.sh has been run, its grown working corpus) in a build that records
# source coverage, and prints the coverage of the program's sources.
# Usage: fuzz/coverage.sh
set -euo pipefail
cd "$(dirname "$0")/.."

targets=(settings area_record file_database entry_lines run catalogue site)
build=build/fuzz-coverage
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER="${CXX:-clang++}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELKOR_FUZZ_COVERAGE=ON >/dev/null
cmake --build "$build" -j "${JOBS:-2}" >/dev/null

rm -rf "$build/profiles"
mkdir -p "$build/profiles"
objects=()
for target in "${targets[@]}"; do
  corpora=("fuzz/corpus/$target")
  [ -d "build/fuzz/corpus/$target" ] && corpora+=("build/fuzz/corpus/$target")
  [ -d "fuzz/regressions/$target" ] && corpora+=("fuzz/regressions/$target")
  # A regression input may still stop its target; the coverage up to there counts.
  LLVM_PROFILE_FILE="$build/profiles/$target.profraw" \
    "$build/fuzz_$target" -runs=0 "${corpora[@]}" >"$build/$target.log" 2>&1 || true
  objects+=(-object "$build/fuzz_$target")
done
llvm-profdata merge -sparse "$build"/profiles/*.profraw -o "$build/all.profdata"
llvm-cov report "${objects[@]:1}" -instr-profile="$build/all.profdata" "$(pwd)/src"
