"""Sums up an HTML document for the site's tests, one fact a line:

    tags NAME NAME ...      every element name that occurs, sorted
    title TEXT              the document's title
    handlers N              how many attributes name an event handler (on...)
    pre TEXT                each <pre>'s text, blanks and line ends as one blank
    link HREF               each <a>'s address, in document order
    row CELL<TAB>CELL ...   each table row's cell texts, in document order

Usage: /usr/bin/python3 dom_summary.py FILE
"""
import sys

import html5lib

NAMESPACE = "{http://www.w3.org/1999/xhtml}"


def local(tag):
    return tag[len(NAMESPACE):] if isinstance(tag, str) and tag.startswith(NAMESPACE) else str(tag)


def text(element):
    return " ".join("".join(element.itertext()).split())


def main():
    with open(sys.argv[1], "rb") as page:
        document = html5lib.parse(page)
    out = []
    elements = list(document.iter())
    out.append("tags " + " ".join(sorted({local(e.tag) for e in elements})))
    handlers = sum(1 for e in elements for name in e.attrib if str(name).lower().startswith("on"))
    out.append("handlers %d" % handlers)
    for element in elements:
        name = local(element.tag)
        if name == "title":
            out.append("title " + text(element))
        elif name == "pre":
            out.append("pre " + text(element))
        elif name == "a":
            out.append("link " + element.get("href", ""))
        elif name == "tr":
            cells = [text(c) for c in element if local(c.tag) in ("td", "th")]
            out.append("row " + "\t".join(cells))
    sys.stdout.buffer.write(("\n".join(out) + "\n").encode("utf-8"))


if __name__ == "__main__":
    main()
