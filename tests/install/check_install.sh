#!/usr/bin/env bash
# Installs a configured and built tree into a staging prefix and checks the
# result: the installed files and nothing else, the installed program's
# --version and --help, and the installed manual page rendered by groff
# without a single warning.
#
# Usage: check_install.sh BUILD_DIR STAGING_DIR
# The cmake program is taken from $CMAKE_COMMAND, else from the PATH.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR STAGING_DIR" >&2
  exit 2
fi
build_dir=$1
staging=$2
cmake_command=${CMAKE_COMMAND:-cmake}
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

rm -rf "$staging"
mkdir -p "$staging"
# A relative prefix would be taken relative to the build tree.
staging=$(cd "$staging" && pwd)

if ! "$cmake_command" --install "$build_dir" --prefix "$staging"; then
  echo "FAIL: cmake --install $build_dir --prefix $staging"
  exit 1
fi

expected=(
  bin/velkor
  share/doc/velkor/README.md
  share/doc/velkor/VELKOR.CFG
  share/man/man1/velkor.1
)
for file in "${expected[@]}"; do
  [ -f "$staging/$file" ] || fail "$file is not installed"
done
[ -x "$staging/bin/velkor" ] || fail "bin/velkor is not executable"

# Nothing else: the board builder and the tests stay in the build tree.
installed=$(cd "$staging" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
wanted=$(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)
if [ "$installed" != "$wanted" ]; then
  fail "the staging folder holds other files than expected"
  diff <(echo "$wanted") <(echo "$installed") || true
fi

# The installed program runs from the staging folder, outside the build tree.
if [ -x "$staging/bin/velkor" ]; then
  status=0
  output=$(cd "$staging" && ./bin/velkor --version) || status=$?
  [ "$status" -eq 0 ] || fail "velkor --version exits with $status"
  case $output in
    *1.03*) ;;
    *) fail "velkor --version prints '$output', without 1.03" ;;
  esac
  echo "installed velkor --version: $output"

  status=0
  output=$(cd "$staging" && ./bin/velkor --help) || status=$?
  [ "$status" -eq 0 ] || fail "velkor --help exits with $status"
  [ -n "$output" ] || fail "velkor --help prints nothing"
fi

# The manual page renders without warnings.
page=$staging/share/man/man1/velkor.1
if [ -f "$page" ]; then
  if command -v groff >/dev/null 2>&1; then
    warnings=$(groff -man -ww -z "$page" 2>&1) || fail "groff fails on velkor.1"
    if [ -n "$warnings" ]; then
      fail "groff warns about velkor.1:"
      echo "$warnings"
    fi
    text=$(groff -man -Tutf8 -P-cbou "$page" 2>/dev/null)
    for section in NAME SYNOPSIS DESCRIPTION CONFIGURATION ENVIRONMENT FILES \
                   "EXIT STATUS" DIAGNOSTICS EXAMPLES; do
      grep -q "^$section" <<<"$text" || fail "velkor.1 has no $section section"
    done
  else
    echo "groff is not installed: the manual page check is skipped"
  fi
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "install check passed"
