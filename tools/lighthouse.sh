#!/usr/bin/env bash
# Lighthouse's performance, accessibility and best-practice scores for the
# site's heaviest pages: a board with an area of 1000 files (a full area
# page) and, all in all, more than 1000 files (a full page of the name index)
# is written, the site served from localhost, and each page measured with
# the default mobile settings. Not part of the tests: the scores depend on
# the machine and its load.
#
#   tools/lighthouse.sh [BUILD-FOLDER]      default: build/default
#
# Needs lighthouse (npm install -g lighthouse), chromium and python3.
# Environment: CHROME_PATH (default /usr/bin/chromium), RUNS (rounds per
# page, default 3; the median score is shown), KEEP (a folder to keep the
# board, the site and the reports in).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/default}
velkor=$build/src/velkor
mkboard=$build/tools/velkor-mkboard
runs=${RUNS:-3}
export CHROME_PATH=${CHROME_PATH:-/usr/bin/chromium}
for tool in lighthouse python3 "$CHROME_PATH" "$velkor" "$mkboard"; do
  command -v "$tool" >/dev/null 2>&1 || { echo "lighthouse.sh: $tool is missing" >&2; exit 1; }
done

work=${KEEP:-$(mktemp -d)}
mkdir -p "$work"
work=$(cd "$work" && pwd)
server=""
cleanup() {
  [ -z "$server" ] || kill "$server" 2>/dev/null || true
  [ -n "${KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

# The board: GROSS with 1000 files of DOS names and descriptions of a usual
# length, KLEIN with 300 more, so that alle.html is a full page too.
python3 - "$work/board.txt" <<'PY'
import random, sys
random.seed(29)
words = ("Archiv Programm Treiber Spiel Werkzeug Anleitung deutsch englisch fuer mit "
         "und der die das Version neue Grafik Sound Modem Mailbox Texte Sammlung Update "
         "Editor Packer Viren Scanner Bilder Musik").split()
def name(i):
    stem = "".join(random.choice("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-") for _ in range(random.randint(3, 8)))
    return stem + str(i % 10) + "." + random.choice(["ZIP", "ARJ", "LZH", "EXE", "TXT"])
with open(sys.argv[1], "w") as out:
    out.write("areafile AREA.DAT\n")
    for area, count in (("GROSS", 1000), ("KLEIN", 300)):
        out.write(f"area {area}\n  desc Die Area {area}\n  download {area.lower()}/\n")
        for i in range(count):
            out.write(f"  file {name(i)}\n    size {random.randint(100, 9000000)}\n")
            out.write(f"    date today-{random.randint(0, 900)}\n")
            out.write("    desc " + " ".join(random.choice(words) for _ in range(random.randint(4, 16))) + "\n")
PY
SOURCE_DATE_EPOCH=1718064000 "$mkboard" "$work/board.txt" "$work" >/dev/null
cat >"$work/VELKOR.CFG" <<'CFG'
AreaDat       AREA.DAT
Flistname     FILES.TXT
NeuFlistname  NEUE.TXT
NeuTage       30
HtmlOrdner    site
HtmlTitel     Mailbox
Weblink       gross/ https://mailbox.example/gross/
CFG
(cd "$work" && SOURCE_DATE_EPOCH=1718064000 "$velkor" -q VELKOR.CFG >/dev/null) || true

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$work/site" >/dev/null 2>&1 &
server=$!
sleep 1

pages=(gross.html alle.html suche.html)
printf '%-14s %11s %13s %14s %9s\n' page performance accessibility best-practices elements
for page in "${pages[@]}"; do
  if [ ! -f "$work/site/$page" ]; then
    printf '%-14s %s\n' "$page" "(not written)"
    continue
  fi
  for ((round = 1; round <= runs; ++round)); do
    lighthouse "http://127.0.0.1:$port/$page" --quiet --output=json \
      --output-path="$work/$page.$round.json" \
      --only-categories=performance,accessibility,best-practices \
      --chrome-flags="--headless=new --no-sandbox --disable-gpu" >/dev/null 2>&1 || true
  done
  python3 - "$page" "$work" "$runs" <<'PY'
import json, statistics, sys
page, work, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
scores = {"performance": [], "accessibility": [], "best-practices": []}
elements = []
for round in range(1, runs + 1):
    try:
        report = json.load(open(f"{work}/{page}.{round}.json"))
    except (OSError, ValueError):
        continue
    for key in scores:
        score = report["categories"][key]["score"]
        if score is not None:
            scores[key].append(round_score := int(score * 100 + 0.5))
    dom = report["audits"].get("dom-size", {}).get("numericValue")
    if dom is not None:
        elements.append(int(dom))
def median(values):
    return str(int(statistics.median(values))) if values else "-"
print(f"{page:<14} {median(scores['performance']):>11} {median(scores['accessibility']):>13} "
      f"{median(scores['best-practices']):>14} {median(elements):>9}")
PY
done
