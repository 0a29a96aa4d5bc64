"""Sums up an Atom feed for the site's tests, one fact a line:

    feedparser BOZO N       1 when feedparser found a fault (and what), and its entries
    strict ok|ERROR         whether a strict XML parser (expat) takes the file
    feed id|title|updated|author TEXT
    feed link REL TYPE HREF
    entry ID<TAB>TITLE<TAB>UPDATED<TAB>HREF<TAB>CATEGORY<TAB>SUMMARY
    relative ADDRESS        each id or href that is not absolute (a scheme, "//" and a host)

Usage: /usr/bin/python3 feed_summary.py FILE
"""
import re
import sys
import xml.dom.minidom
import xml.parsers.expat

import feedparser

ATOM = "http://www.w3.org/2005/Atom"


def children(node, name):
    return [c for c in node.childNodes if c.nodeType == c.ELEMENT_NODE
            and c.namespaceURI == ATOM and c.localName == name]


def text(node, name):
    found = children(node, name)
    return "".join(t.data for t in found[0].childNodes if t.nodeType == t.TEXT_NODE) if found else "-"


def main():
    data = open(sys.argv[1], "rb").read()
    out = []
    parsed = feedparser.parse(data)
    fault = (" " + str(parsed.get("bozo_exception", ""))) if parsed.bozo else ""
    out.append("feedparser %d%s %d" % (1 if parsed.bozo else 0, fault, len(parsed.entries)))
    try:
        document = xml.dom.minidom.parseString(data)
    except xml.parsers.expat.ExpatError as error:
        out.append("strict " + str(error))
        sys.stdout.buffer.write(("\n".join(out) + "\n").encode("utf-8"))
        return
    out.append("strict ok")
    feed = document.documentElement
    addresses = []
    for name in ("id", "title", "updated"):
        out.append("feed %s %s" % (name, text(feed, name)))
    addresses.append(text(feed, "id"))
    for link in children(feed, "link"):
        out.append("feed link %s %s %s" % (link.getAttribute("rel"), link.getAttribute("type"),
                                           link.getAttribute("href")))
        addresses.append(link.getAttribute("href"))
    author = children(feed, "author")
    out.append("feed author " + (text(author[0], "name") if author else "-"))
    for entry in children(feed, "entry"):
        links = children(entry, "link")
        categories = children(entry, "category")
        href = links[0].getAttribute("href") if links else "-"
        addresses += [text(entry, "id"), href]
        out.append("entry " + "\t".join([
            text(entry, "id"), text(entry, "title"), text(entry, "updated"), href,
            categories[0].getAttribute("term") if categories else "-", text(entry, "summary")]))
    for address in addresses:
        if not re.match(r"[A-Za-z][A-Za-z0-9+.-]*://[^/?#]", address):
            out.append("relative " + address)
    sys.stdout.buffer.write(("\n".join(out) + "\n").encode("utf-8"))


if __name__ == "__main__":
    main()
