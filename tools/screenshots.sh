#!/usr/bin/env bash
# Screenshots of a site that velkor wrote: the index, the first new-files
# page (the newest files) and one area page, each at 1280x900 (a desktop)
# and 390x844 (a phone), taken with headless Chromium from the files on disk.
#
#   tools/screenshots.sh SITE-FOLDER [AREA-PAGE] [OUTPUT-FOLDER] [light|dark]
#
# AREA-PAGE defaults to upload.html (an area of the sample board), the output
# folder to docs/. The pictures are named site-index-1280.png,
# site-index-390.png, site-new-1280.png, site-new-390.png, site-area-1280.png
# and site-area-390.png; with "dark" the page is shown as to a reader who
# prefers the dark scheme, and the names end in -dark.png.
set -euo pipefail

site=${1:?usage: tools/screenshots.sh SITE-FOLDER [AREA-PAGE] [OUTPUT-FOLDER] [light|dark]}
area=${2:-upload.html}
out=${3:-docs}
scheme=${4:-light}
chromium=${CHROMIUM:-chromium}
command -v "$chromium" >/dev/null 2>&1 || { echo "chromium is missing: apt-get install chromium" >&2; exit 1; }

site=$(cd "$site" && pwd)
mkdir -p "$out"
out=$(cd "$out" && pwd)
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT

suffix=""
flags=()
if [ "$scheme" = dark ]; then
  suffix="-dark"
  flags+=(--force-dark-mode)
fi

shoot() {  # PAGE WIDTH HEIGHT PICTURE
  rm -rf "${profile:?}"/*
  "$chromium" --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --hide-scrollbars --force-device-scale-factor=1 --user-data-dir="$profile" \
    "${flags[@]}" --window-size="$2,$3" --screenshot="$4" "file://$site/$1" >/dev/null 2>&1
  [ -s "$4" ] || { echo "no screenshot of $1" >&2; exit 1; }
  echo "$4"
}

shoot index.html 1280 900 "$out/site-index-1280$suffix.png"
shoot index.html 390 844 "$out/site-index-390$suffix.png"
shoot neu.html 1280 900 "$out/site-new-1280$suffix.png"
shoot neu.html 390 844 "$out/site-new-390$suffix.png"
shoot "$area" 1280 900 "$out/site-area-1280$suffix.png"
shoot "$area" 390 844 "$out/site-area-390$suffix.png"
