#!/usr/bin/env bash
# Installs a configured and built tree into a staging prefix and checks the
# result: the installed files and nothing else (the sample board, and every
# file the installed README and reference link to, among them), the installed program's
# --version and --help, the installed manual page rendered by groff without a
# single warning, and the package documents: the manual page and the
# changelog compressed without name or time, the changelog's version, the
# copyright file with the text of LICENSE, the catalogue's JSON Schema and the
# systemd examples as they are in the sources, and the manual page naming
# where the schema is.
#
# Usage: check_install.sh BUILD_DIR STAGING_DIR SOURCE_DIR
# The cmake program is taken from $CMAKE_COMMAND, else from the PATH.
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 BUILD_DIR STAGING_DIR SOURCE_DIR" >&2
  exit 2
fi
build_dir=$1
staging=$2
source_dir=$3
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
  share/doc/velkor/changelog.gz
  share/doc/velkor/copyright
  share/doc/velkor/examples/velkor.service
  share/doc/velkor/examples/velkor.timer
  share/man/man1/velkor.1.gz
  share/velkor/katalog.schema.json
  share/doc/velkor/docs/reference.md
)
# What the README links to besides: the screenshots of the site, and the
# sample board as the build made it.
for png in "$source_dir"/docs/site-*.png; do
  expected+=("share/doc/velkor/docs/${png##*/}")
done
while IFS= read -r file; do
  expected+=("share/doc/velkor/examples/demo-board/$file")
done < <(cd "$build_dir/sample-board" && find . -type f | sed 's|^\./||')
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

# A compressed document has neither a file name (flag byte 3) nor a time
# (bytes 4 to 7) in its header, so two builds give the same bytes.
check_gzip_header() {
  local header
  header=$(od -A n -t x1 -N 8 "$1" | tr -d ' \n')
  [ "$header" = 1f8b080000000000 ] ||
    fail "${1#"$staging"/} has the gzip header $header, not 1f8b080000000000"
}

# The manual page renders without warnings.
page=$staging/share/man/man1/velkor.1.gz
if [ -f "$page" ]; then
  check_gzip_header "$page"
  if command -v groff >/dev/null 2>&1; then
    warnings=$(gzip -dc "$page" | groff -man -ww -z 2>&1) || fail "groff fails on velkor.1"
    if [ -n "$warnings" ]; then
      fail "groff warns about velkor.1:"
      echo "$warnings"
    fi
    text=$(gzip -dc "$page" | groff -man -Tutf8 -P-cbou 2>/dev/null)
    for section in NAME SYNOPSIS DESCRIPTION CONFIGURATION ENVIRONMENT FILES \
                   "EXIT STATUS" DIAGNOSTICS EXAMPLES; do
      grep -q "^$section" <<<"$text" || fail "velkor.1 has no $section section"
    done
  else
    echo "groff is not installed: the manual page check is skipped"
  fi
fi

# Files installed as they are in the sources.
for pair in docs/katalog.schema.json:share/velkor/katalog.schema.json \
            examples/velkor.service:share/doc/velkor/examples/velkor.service \
            examples/velkor.timer:share/doc/velkor/examples/velkor.timer; do
  if [ -f "$staging/${pair#*:}" ]; then
    cmp -s "$source_dir/${pair%%:*}" "$staging/${pair#*:}" ||
      fail "${pair#*:} differs from ${pair%%:*}"
  fi
done

# The manual page names the installed schema. grep reads to the end: with
# -q it would stop at the first match, and gzip's broken pipe would fail
# the pipeline.
if [ -f "$page" ] && ! gzip -dc "$page" | grep -F /usr/share/velkor/katalog.schema.json >/dev/null; then
  fail "velkor.1 does not name /usr/share/velkor/katalog.schema.json"
fi

# The changelog's latest entry is the program's version, 1.03.
changelog=$staging/share/doc/velkor/changelog.gz
if [ -f "$changelog" ]; then
  check_gzip_header "$changelog"
  top=$(gzip -dc "$changelog" | head -n 1)
  [ "$top" = "velkor (1.03) unstable; urgency=medium" ] ||
    fail "the changelog begins with '$top', not with version 1.03"
fi

# The copyright file: Debian's machine-readable header, and below the Expat
# license name the paragraphs of LICENSE from "Permission" on, indented by
# one blank, with " ." for an empty line.
copyright=$staging/share/doc/velkor/copyright
if [ -f "$copyright" ]; then
  [ "$(head -n 1 "$copyright")" = \
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "the copyright file does not begin with its Format line"
  grep -qx 'Copyright: 2026 die Velkor-Autoren' "$copyright" ||
    fail "the copyright file has no line 'Copyright: 2026 die Velkor-Autoren'"
  license_field=$(sed -n '/^License: Expat$/,$p' "$copyright" | tail -n +2 |
                  sed -e 's/^ \.$//' -e 's/^ //')
  license_text=$(sed -n '/^Permission/,$p' "$source_dir/LICENSE")
  [ -n "$license_text" ] && [ "$license_field" = "$license_text" ] ||
    fail "the copyright file's Expat license is not the text of LICENSE"
fi

# Every link of the installed README and reference to a file leads to an
# installed one.
for document in share/doc/velkor/README.md share/doc/velkor/docs/reference.md; do
  [ -f "$staging/$document" ] || continue
  folder=$(dirname "$staging/$document")
  while IFS= read -r target; do
    target=${target%%#*}
    [ -n "$target" ] || continue
    [ -e "$folder/$target" ] || fail "$document links to $target, which is not installed"
  done < <(grep -o '](\([^)]*\))' "$staging/$document" | sed 's/^](\(.*\))$/\1/' |
           grep -v -E '^[a-z]+:' || true)
done

# The installed sample board lists as it is, from a copy of it.
board=$staging/../sample-board-copy
rm -rf "$board"
if [ -d "$staging/share/doc/velkor/examples/demo-board" ] && [ -x "$staging/bin/velkor" ]; then
  cp -r "$staging/share/doc/velkor/examples/demo-board" "$board"
  status=0
  (cd "$board" && "$staging/bin/velkor" -q VELKOR.CFG >/dev/null) || status=$?
  [ "$status" -eq 0 ] || fail "the installed sample board's run exits with $status"
  [ -s "$board/FILES.TXT" ] && [ -f "$board/site/index.html" ] ||
    fail "the installed sample board's run wrote no list or no site"
fi
rm -rf "$board"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "install check passed"
