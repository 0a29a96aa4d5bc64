"""Measures a page of the site as headless Chromium lays it out in a window
of a given width, one fact a line:

    scroll SCROLLWIDTH CLIENTWIDTH   of the document: wider means it scrolls sideways
    name LINES TEXT                  each name cell (.name): how many lines its text takes

The page itself is left as it is, its Content-Security-Policy included: it
is shown in a frame of that width (Chromium's windows are no narrower than
500 pixels), and the measuring script runs in the page around the frame.

Usage: /usr/bin/python3 layout_summary.py CHROMIUM PAGE WIDTH
"""
import html
import os
import re
import subprocess
import sys
import tempfile

MEASURE = """
var frame = document.getElementById("page");
frame.onload = function () {
  var d = frame.contentDocument, root = d.documentElement, facts = [];
  facts.push("scroll " + root.scrollWidth + " " + root.clientWidth);
  d.querySelectorAll(".name").forEach(function (cell) {
    var range = d.createRange(), tops = {};
    range.selectNodeContents(cell);
    Array.prototype.forEach.call(range.getClientRects(), function (rect) {
      if (rect.width > 0) tops[Math.round(rect.top)] = true;
    });
    facts.push("name " + Object.keys(tops).length + " " + cell.textContent);
  });
  document.getElementById("facts").textContent = facts.join("\\n");
};
"""


def main():
    chromium, page, width = sys.argv[1], sys.argv[2], int(sys.argv[3])
    with open(page, encoding="utf-8") as source:
        markup = source.read()
    with tempfile.TemporaryDirectory() as scratch:
        wrapper = os.path.join(scratch, "frame.html")
        with open(wrapper, "w", encoding="utf-8") as out:
            out.write('<!DOCTYPE html><html><body style="margin:0">'
                      '<iframe id="page" style="width:%dpx;height:900px;border:0" srcdoc="%s">'
                      '</iframe><pre id="facts"></pre><script>%s</script></body></html>'
                      % (width, html.escape(markup, quote=True), MEASURE))
        dom = subprocess.run(
            [chromium, "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
             "--no-first-run", "--disable-background-networking", "--disable-component-update",
             "--disable-sync", "--hide-scrollbars", "--force-device-scale-factor=1",
             "--user-data-dir=" + os.path.join(scratch, "profile"),
             "--window-size=%d,1000" % (width + 40), "--dump-dom", "file://" + wrapper],
            capture_output=True, timeout=120).stdout.decode("utf-8")
    found = re.search(r'<pre id="facts">(.*?)</pre>', dom, re.S)
    if not found or not found.group(1):
        sys.exit("no measurement in the DOM")
    sys.stdout.buffer.write((html.unescape(found.group(1)) + "\n").encode("utf-8"))


if __name__ == "__main__":
    main()
