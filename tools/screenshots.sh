#!/usr/bin/env bash
# Screenshots of a site that velkor wrote: the index, the first new-files
# page (the newest files), one area page, the name index and the search page
# with the results of a query, each at 1280x900 (a desktop) and 390x844 (a
# phone), taken with headless Chromium. The search page is served by a local
# web server (python3), since its script fetches the index; the other pages
# are read from the files on disk.
#
#   tools/screenshots.sh SITE-FOLDER [AREA-PAGE] [OUTPUT-FOLDER] [light|dark]
#
# AREA-PAGE defaults to upload.html (an area of the sample board), the output
# folder to docs/. The pictures are named site-index-1280.png,
# site-index-390.png, site-new-1280.png, site-new-390.png, site-area-1280.png
# site-area-390.png, site-alle-1280.png, site-alle-390.png,
# site-suche-1280.png and site-suche-390.png; with "dark" the page is shown
# as to a reader who prefers the dark scheme, and the names end in -dark.png.
# QUERY (default "pack") is the search shown.
set -euo pipefail

site=${1:?usage: tools/screenshots.sh SITE-FOLDER [AREA-PAGE] [OUTPUT-FOLDER] [light|dark]}
area=${2:-upload.html}
out=${3:-docs}
scheme=${4:-light}
query=${QUERY:-pack}
chromium=${CHROMIUM:-chromium}
command -v "$chromium" >/dev/null 2>&1 || { echo "chromium is missing: apt-get install chromium" >&2; exit 1; }

site=$(cd "$site" && pwd)
mkdir -p "$out"
out=$(cd "$out" && pwd)
profile=$(mktemp -d)
server=""
trap 'rm -rf "$profile"; [ -z "$server" ] || kill "$server" 2>/dev/null || true' EXIT

suffix=""
flags=()
if [ "$scheme" = dark ]; then
  suffix="-dark"
  flags+=(--force-dark-mode)
fi

shoot_url() {  # URL WIDTH HEIGHT PICTURE
  rm -rf "${profile:?}"/*
  "$chromium" --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --hide-scrollbars --force-device-scale-factor=1 --user-data-dir="$profile" \
    --virtual-time-budget=5000 \
    "${flags[@]}" --window-size="$2,$3" --screenshot="$4" "$1" >/dev/null 2>&1
  [ -s "$4" ] || { echo "no screenshot of $1" >&2; exit 1; }
  echo "$4"
}

shoot() {  # PAGE WIDTH HEIGHT PICTURE
  shoot_url "file://$site/$1" "$2" "$3" "$4"
}

shoot index.html 1280 900 "$out/site-index-1280$suffix.png"
shoot index.html 390 844 "$out/site-index-390$suffix.png"
shoot neu.html 1280 900 "$out/site-new-1280$suffix.png"
shoot neu.html 390 844 "$out/site-new-390$suffix.png"
shoot "$area" 1280 900 "$out/site-area-1280$suffix.png"
shoot "$area" 390 844 "$out/site-area-390$suffix.png"
shoot alle.html 1280 900 "$out/site-alle-1280$suffix.png"
shoot alle.html 390 844 "$out/site-alle-390$suffix.png"

# The search page from a web server of its own on a free port of loopback.
port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
/usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" >/dev/null 2>&1 &
server=$!
for _ in $(seq 50); do
  /usr/bin/python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/suche.html')" \
    >/dev/null 2>&1 && break
  sleep 0.1
done
shoot_url "http://127.0.0.1:$port/suche.html?q=$query" 1280 900 "$out/site-suche-1280$suffix.png"
shoot_url "http://127.0.0.1:$port/suche.html?q=$query" 390 844 "$out/site-suche-390$suffix.png"
